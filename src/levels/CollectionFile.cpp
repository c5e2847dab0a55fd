// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CollectionFile.h"

#include <fstream>

namespace {

std::string At(const std::string& Path, std::size_t LineNumber, const std::string& What)
{
    return Path + ":" + std::to_string(LineNumber) + ": " + What;
}

} // namespace

// Binary mode keeps a CR at each line end, and the loop strips it, so CR LF and LF files give the
// same lines. Lines is cleared only once the file has opened. std::getline also yields a last line
// that has no line end, and a file ending in a line end gives no extra empty line.
bool ReadTextLines(const std::string& Path, std::vector<std::string>& Lines, std::string& Error)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in) {
        Error = Path + ": cannot open";
        return false;
    }
    Lines.clear();
    for (std::string Line; std::getline(in, Line);) {
        if (!Line.empty() && Line.back() == '\r') {
            Line.pop_back();
        }
        Lines.push_back(Line);
    }
    return true;
}

// One index walks the lines. Any number of empty lines before a level are skipped, then come its
// header, its 20 rows and a check of the line after them. A level is appended only when all of
// that passed, so on failure Levels holds the levels before the bad one.
bool ReadCollection(const std::string& Path, std::vector<TLevelText>& Levels, std::string& Error)
{
    std::vector<std::string> Lines;
    if (!ReadTextLines(Path, Lines, Error)) {
        return false;
    }
    Levels.clear();
    std::size_t i = 0;
    while (i < Lines.size()) {
        if (Lines[i].empty()) {
            ++i;
            continue;
        }
        // The header must carry the count of levels read so far, so levels are numbered from 0
        // with no gaps: the third level needs exactly "; 2", and "; 3" or ";2" stops the read.
        const std::string Expected = "; " + std::to_string(Levels.size());
        if (Lines[i] != Expected) {
            Error = At(Path, i + 1, "expected \"" + Expected + "\", found \"" + Lines[i] + "\"");
            return false;
        }
        ++i;
        TLevelText Level;
        for (int y = 0; y < LevelRowCount; ++y, ++i) {
            // Here i equals the number of lines, so the message names the file's last line.
            if (i >= Lines.size()) {
                Error = At(Path, i, "level ends before its " + std::to_string(LevelRowCount) + "th row");
                return false;
            }
            const std::string& Row = Lines[i];
            // Rows are neither padded nor cut: a row of 24 or 26 characters is an error.
            if (Row.size() != static_cast<std::size_t>(LevelColumns)) {
                Error = At(Path, i + 1,
                           "row of " + std::to_string(Row.size()) + " characters, not " +
                               std::to_string(LevelColumns));
                return false;
            }
            if (Row.find_first_not_of(LevelCharacters) != std::string::npos) {
                Error = At(Path, i + 1, "character outside \"" + std::string(LevelCharacters) + "\"");
                return false;
            }
            Level.push_back(Row);
        }
        // After the 20th row the file may end or go on with an empty line, so a missing empty line
        // is accepted only after the last level.
        if (i < Lines.size() && !Lines[i].empty()) {
            Error = At(Path, i + 1,
                       "a level has exactly " + std::to_string(LevelRowCount) + " rows, then an empty line");
            return false;
        }
        Levels.push_back(std::move(Level));
    }
    return true;
}

bool ReadSolutions(const std::string& Path, std::size_t LevelCount, std::vector<std::string>& Solutions,
                   std::string& Error)
{
    std::vector<std::string> Lines;
    if (!ReadTextLines(Path, Lines, Error)) {
        return false;
    }
    Solutions.assign(LevelCount, std::string());
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::string& Line = Lines[i];
        if (Line.empty()) {
            continue;
        }
        // "N: moves": the level number in plain decimal digits, then the moves in the letters of the table.
        const std::size_t Digits = Line.find_first_not_of("0123456789");
        // Numbered needs one to six digits followed by ": ", which also keeps std::stoi within
        // int. For example, "12: uRd" gives n 12 and moves "uRd", while "12:uRd", "x: u" or a bare
        // "12" leave n at -1 and fail.
        const bool Numbered =
            Digits > 0 && Digits != std::string::npos && Digits <= 6 && Line.compare(Digits, 2, ": ") == 0;
        const int n = Numbered ? std::stoi(Line.substr(0, Digits)) : -1;
        if (n < 0 || n > 100000) {
            Error = At(Path, i + 1, "expected \"N: LURD\"");
            return false;
        }
        const std::string Moves = Line.substr(Digits + 2);
        for (const char Letter : Moves) {
            if (DirectionOfLetter(Letter) == drNone) {
                Error = At(Path, i + 1, std::string("'") + Letter + "' is not a move letter");
                return false;
            }
        }
        // A number past LevelCount grows the vector, leaving empty entries in between, and a
        // repeated number keeps its last line.
        if (Solutions.size() <= static_cast<std::size_t>(n)) {
            Solutions.resize(n + 1);
        }
        Solutions[n] = Moves;
    }
    return true;
}

bool ReadCollectionAndSolutions(const std::string& LevelsPath, const std::string& SolutionsPath,
                                std::vector<TLevelText>& Levels, std::vector<std::string>& Solutions,
                                std::string& Error)
{
    // The && stops after a failed collection, so the solutions file is not read and Error keeps
    // the collection's message.
    return ReadCollection(LevelsPath, Levels, Error) &&
           ReadSolutions(SolutionsPath, Levels.size(), Solutions, Error);
}

void WriteCollection(std::ostream& Out, const std::vector<TLevelText>& Levels)
{
    for (std::size_t n = 0; n < Levels.size(); ++n) {
        Out << "; " << n << "\n";
        for (const auto& Row : Levels[n]) {
            Out << Row << "\n";
        }
        Out << "\n";
    }
}

void WriteSolutions(std::ostream& Out, const std::vector<std::string>& Solutions)
{
    // An empty entry is written as "N: ", which ReadSolutions reads back as an empty solution.
    for (std::size_t n = 0; n < Solutions.size(); ++n) {
        Out << n << ": " << Solutions[n] << "\n";
    }
}
