#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace levelkit {

using TLevelText = std::vector<std::string>; // 20 rows of 25 characters

// Reads a collection file: for each level a line "; N" (N counting from 0), 20 rows and an empty line.
// Returns false with a message naming the line on any departure from that form.
bool ReadCollection(const std::string& path, std::vector<TLevelText>& levels, std::string& error);

// Reads "N: LURD" lines into at least `levelCount` entries; solutions[N] is the text after ": " (levels
// without a line stay empty).
bool ReadSolutions(const std::string& path, std::size_t levelCount, std::vector<std::string>& solutions,
                   std::string& error);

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

// Reads a solver report into `levelCount` entries (levels without a line stay absent); `cap` gets the
// cap its first comment line names ("10 s"), or stays as it was.
bool ReadSolverReport(const std::string& path, std::size_t levelCount, std::vector<TSolverReportLine>& lines,
                      std::string& cap, std::string& error);

// Writes levels in the form ReadCollection reads (open `out` in binary mode, so lines end in "\n" only).
void WriteCollection(std::ostream& out, const std::vector<TLevelText>& levels);

// Writes one line "N: LURD" per entry, N counting from 0, in the form ReadSolutions reads.
void WriteSolutions(std::ostream& out, const std::vector<std::string>& solutions);

// Writes the file at `path` anew: `write` fills "PATH.new" (binary), which then takes the old file's
// place, so a failed write leaves the old file as it was. Returns false with a message on failure.
bool ReplaceFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                 std::string& error);

} // namespace levelkit
