#include "CollectionFile.h"

#include <fstream>

namespace {

std::string At(const std::string& path, std::size_t lineNumber, const std::string& what)
{
    return path + ":" + std::to_string(lineNumber) + ": " + what;
}

} // namespace

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    lines.clear();
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return true;
}

bool ReadCollection(const std::string& path, std::vector<TLevelText>& levels, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines, error)) {
        return false;
    }
    levels.clear();
    std::size_t i = 0;
    while (i < lines.size()) {
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        const std::string expected = "; " + std::to_string(levels.size());
        if (lines[i] != expected) {
            error = At(path, i + 1, "expected \"" + expected + "\", found \"" + lines[i] + "\"");
            return false;
        }
        ++i;
        TLevelText level;
        for (int y = 0; y < LevelRowCount; ++y, ++i) {
            if (i >= lines.size()) {
                error = At(path, i, "level ends before its " + std::to_string(LevelRowCount) + "th row");
                return false;
            }
            const std::string& row = lines[i];
            if (row.size() != static_cast<std::size_t>(LevelColumns)) {
                error = At(path, i + 1,
                           "row of " + std::to_string(row.size()) + " characters, not " +
                               std::to_string(LevelColumns));
                return false;
            }
            if (row.find_first_not_of(LevelCharacters) != std::string::npos) {
                error = At(path, i + 1, "character outside \"" + std::string(LevelCharacters) + "\"");
                return false;
            }
            level.push_back(row);
        }
        if (i < lines.size() && !lines[i].empty()) {
            error = At(path, i + 1,
                       "a level has exactly " + std::to_string(LevelRowCount) + " rows, then an empty line");
            return false;
        }
        levels.push_back(std::move(level));
    }
    return true;
}

bool ReadSolutions(const std::string& path, std::size_t levelCount, std::vector<std::string>& solutions,
                   std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines, error)) {
        return false;
    }
    solutions.assign(levelCount, std::string());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            continue;
        }
        const auto colon = line.find(": ");
        int n = -1;
        try {
            n = std::stoi(line.substr(0, colon));
        } catch (...) {
            n = -1;
        }
        if (colon == std::string::npos || n < 0 || n > 100000) {
            error = At(path, i + 1, "expected \"N: LURD\"");
            return false;
        }
        if (solutions.size() <= static_cast<std::size_t>(n)) {
            solutions.resize(n + 1);
        }
        solutions[n] = line.substr(colon + 2);
    }
    return true;
}

void WriteCollection(std::ostream& out, const std::vector<TLevelText>& levels)
{
    for (std::size_t n = 0; n < levels.size(); ++n) {
        out << "; " << n << "\n";
        for (const auto& row : levels[n]) {
            out << row << "\n";
        }
        out << "\n";
    }
}

void WriteSolutions(std::ostream& out, const std::vector<std::string>& solutions)
{
    for (std::size_t n = 0; n < solutions.size(); ++n) {
        out << n << ": " << solutions[n] << "\n";
    }
}
