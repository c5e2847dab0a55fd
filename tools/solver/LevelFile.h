// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The level tools' own files beside the collection's (CollectionFile.h): the solver's report, and writing
// a file anew without losing the old one on a failed write.

#include "CollectionFile.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace levelkit {

// One level's line of the solver's report (solve_levels): how it went ("optimal", "solved", "gave-up",
// ...), the pushes and moves of its solution, the states it stored and the seconds it took.
struct TSolverReportLine
{
    bool present = false;
    std::string status;
    int pushes = 0;
    int moves = 0;
    long long states = 0;
    double seconds = 0;
    bool Solved() const { return status == "optimal" || status == "solved"; }
};

// Reads a solver report into `LevelCount` entries (levels without a line stay absent); `Cap` gets the
// cap named by the last comment line that names one ("# ... cap 10 s"), or stays as it was.
bool ReadSolverReport(const std::string& Path, std::size_t LevelCount, std::vector<TSolverReportLine>& Lines,
                      std::string& Cap, std::string& Error);

// Writes the file at `Path` anew: `Write` fills "PATH.new" (binary), which then takes the old file's
// place, so a failed write leaves the old file as it was. Returns false with a message on failure.
bool ReplaceFile(const std::string& Path, const std::function<void(std::ostream&)>& Write,
                 std::string& Error);

} // namespace levelkit
