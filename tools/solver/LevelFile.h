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
// ...), the pushes and moves of its solution, the states it stored and the seconds it took, and the
// states of the search with the plain bound.
struct TSolverReportLine
{
    bool present = false;
    std::string status;
    int pushes = 0;
    int moves = 0;
    long long states = 0;
    double seconds = 0;
    long long plainStates = -1; // of the search with the plain bound, when the report gives it
    bool Solved() const { return status == "optimal" || status == "solved"; }
};

// Reads a solver report into `LevelCount` entries (levels without a line stay absent); `Cap` gets the
// cap named by the last comment line that names one ("# ... cap 10 s"), or stays as it was.
bool ReadSolverReport(const std::string& Path, std::size_t LevelCount, std::vector<TSolverReportLine>& Lines,
                      std::string& Cap, std::string& Error);

// What the generator's log (levelgen-log.txt) says of one level: the motif it was made from and how
// forced its stored solution is (the share of positions with exactly one optimal push, and of pushes that
// do not lower the lower bound, in whole per cent; -1 where not measured).
struct TGeneratorLogLine
{
    bool present = false;
    std::string motif;
    int forced = -1;
    int offBound = -1;
};

// Reads the per-level lines of a generator log ("N boxes ... forced F offbound O ... motif NAME ...")
// into `LevelCount` entries; the pool's lines after "# the pool" are not read.
bool ReadGeneratorLog(const std::string& Path, std::size_t LevelCount, std::vector<TGeneratorLogLine>& Lines,
                      std::string& Error);

// Writes the file at `Path` anew: `Write` fills "PATH.new" (binary), which then takes the old file's
// place, so a failed write leaves the old file as it was. Returns false with a message on failure.
bool ReplaceFile(const std::string& Path, const std::function<void(std::ostream&)>& Write,
                 std::string& Error);

} // namespace levelkit
