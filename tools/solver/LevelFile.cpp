// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LevelFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelkit {

// Fills `Lines` with one entry per level and may update `Cap` along the way; on a malformed line
// it returns false at once, leaving the entries of lines already read in place.
bool ReadSolverReport(const std::string& Path, std::size_t LevelCount, std::vector<TSolverReportLine>& Lines,
                      std::string& Cap, std::string& Error)
{
    std::vector<std::string> Text;
    if (!ReadTextLines(Path, Text, Error)) {
        return false;
    }
    // Every level starts absent, so levels without a line in the report keep the default entry
    // with `present` false.
    Lines.assign(LevelCount, TSolverReportLine());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const std::string& Line = Text[i];
        // Each comment line that contains "cap " sets `Cap` from the two words after it, so the
        // last such line wins. For example, "# limit cap 10 s" gives "10 s".
        if (Line.rfind("#", 0) == 0) {
            const auto at = Line.find("cap ");
            if (at != std::string::npos) {
                std::istringstream Words(Line.substr(at + 4));
                std::string Value, Unit;
                Words >> Value >> Unit;
                Cap = Value + " " + Unit;
            }
            continue;
        }
        if (Line.empty()) {
            continue;
        }
        std::istringstream Fields(Line);
        long long n = -1;
        TSolverReportLine Entry;
        // The first six fields are required and the level number must not be negative. The message
        // counts lines from 1.
        if (!(Fields >> n >> Entry.status >> Entry.pushes >> Entry.moves >> Entry.states >> Entry.seconds) ||
            n < 0) {
            Error =
                Path + ":" + std::to_string(i + 1) + ": expected \"N status pushes moves states seconds\"";
            return false;
        }
        // The seventh field is optional. A failed extraction stores 0 in the field, so -1 is set
        // again to mark it as not given.
        if (!(Fields >> Entry.plainStates)) {
            Entry.plainStates = -1;
        }
        // Level numbers at or past `LevelCount` are skipped without error. A number seen twice
        // keeps its later line.
        if (static_cast<std::size_t>(n) < LevelCount) {
            Entry.present = true;
            Lines[n] = Entry;
        }
    }
    return true;
}

bool ReadGeneratorLog(const std::string& Path, std::size_t LevelCount, std::vector<TGeneratorLogLine>& Lines,
                      std::string& Error)
{
    std::vector<std::string> Text;
    if (!ReadTextLines(Path, Text, Error)) {
        return false;
    }
    Lines.assign(LevelCount, TGeneratorLogLine());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const std::string& Line = Text[i];
        // The pool's section ends the read, so none of its lines are checked or stored.
        if (Line.rfind("# the pool", 0) == 0) {
            break;
        }
        if (Line.empty() || Line[0] == '#') {
            continue;
        }
        std::istringstream Words(Line);
        long long n = -1;
        if (!(Words >> n) || n < 0) {
            Error = Path + ":" + std::to_string(i + 1) + ": expected a level number";
            return false;
        }
        TGeneratorLogLine Entry;
        std::string Key, Value;
        // Only a whole word that is a number passes. "60" gives 60, while "60%" fails because
        // characters remain after the number.
        auto Number = [](const std::string& Text, int& Out) {
            std::istringstream In(Text);
            return static_cast<bool>(In >> Out) && In.peek() == std::char_traits<char>::eof();
        };
        bool Good = true;
        // The words after the level number are read as key and value pairs. For example, "3 boxes
        // 4 forced 60 motif ring" gives forced 60 and motif "ring", and the pair for "boxes" is
        // ignored.
        while (Good && Words >> Key >> Value) {
            if (Key == "motif") {
                Entry.motif = Value;
            } else if (Key == "forced") {
                Good = Number(Value, Entry.forced);
            } else if (Key == "offbound") {
                Good = Number(Value, Entry.offBound);
            }
        }
        if (!Good) {
            Error = Path + ":" + std::to_string(i + 1) + ": a forced share that is not a whole number";
            return false;
        }
        if (Entry.motif.empty()) {
            Error = Path + ":" + std::to_string(i + 1) + ": no motif named";
            return false;
        }
        if (static_cast<std::size_t>(n) < LevelCount) {
            Entry.present = true;
            Lines[n] = Entry;
        }
    }
    return true;
}

bool ReplaceFile(const std::string& Path, const std::function<void(std::ostream&)>& Write, std::string& Error)
{
    const std::string Temp = Path + ".new";
    {
        std::ofstream Out(Temp, std::ios::binary);
        Write(Out);
        if (!Out) {
            Error = Temp + ": cannot write";
            return false;
        }
    }
    std::error_code Failed;
    // On failure this reports through `Failed` instead of throwing, and the ".new" file is left
    // behind.
    std::filesystem::rename(Temp, Path, Failed);
    if (Failed) {
        Error = Path + ": cannot replace: " + Failed.message();
        return false;
    }
    return true;
}

} // namespace levelkit
