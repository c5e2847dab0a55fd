// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Solves the levels of a collection file on its own, without the generator's solutions, and writes one
// line per level: how it went, the pushes and moves found, the states searched and the time taken.
//
//   solve_levels LEVELS.xsb REPORT.txt [--seconds S] [--threads T] [--from N] [--to N]
//                [--solutions SOLUTIONS.txt]
//
// Each level gets at most S seconds (default 10) of processor time, counted per solving thread so that
// other work on the machine does not shorten it: a push-optimal A* for the first 70 % of them ("optimal"
// in the report), then a greedier weighted search with PI-corral pruning for the rest ("solved": a
// solution, not proven shortest). "gave-up" means neither finished in time. The last column counts the
// states of a second push-optimal search with the plain bound (every box to its nearest goal), a second
// measure of the level's difficulty that the generator's ordering does not use (-1 where the first search
// proved nothing). The report starts with a comment line giving the cap.
//
// With --solutions, every solution the solver found that needs fewer pushes (or as many pushes and fewer
// moves) than the stored one replaces it in that file, after a check that it solves the level.

#include "LevelFile.h"
#include "SokoSolver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

using namespace levelkit;

namespace {

// States the search with the plain bound may store; a level that needs more counts as this many.
constexpr long long kPlainCap = 2'000'000;

struct TOutcome
{
    std::string line;
    std::string lurd; // the solution found, if any
    bool done = false;
};

TOutcome SolveOne(int n, const TLevelText& Rows, double Seconds)
{
    TOutcome Outcome;
    TPuzzle Puzzle;
    std::string Error;
    std::ostringstream Out;
    Out << n << " ";
    if (!Puzzle.Parse(Rows, &Error)) {
        Out << "bad-level 0 0 0 0.000";
        Outcome.line = Out.str();
        return Outcome;
    }
    const double Start = ThreadSeconds();
    TSolveLimits Limits;
    Limits.maxNodes = 8'000'000;
    Limits.maxSeconds = Seconds * 0.7;
    TSolveResult Result = Solve(Puzzle, Limits);
    std::int64_t Nodes = Result.nodes;
    if (Result.status == TSolveResult::TStatus::GaveUp) {
        Limits.weight = 3;
        Limits.corrals = true;
        Limits.maxSeconds = std::max(0.01, Seconds - (ThreadSeconds() - Start));
        Result = Solve(Puzzle, Limits);
        Nodes += Result.nodes;
    }
    const double Spent = ThreadSeconds() - Start;
    const char* Status = "gave-up";
    if (Result.status == TSolveResult::TStatus::Solved) {
        const bool Checked = CheckLurd(Puzzle, Result.lurd);
        Status = Checked ? (Result.optimal ? "optimal" : "solved") : "wrong-solution";
        if (Checked) {
            Outcome.lurd = Result.lurd;
        }
    } else if (Result.status == TSolveResult::TStatus::Unsolvable) {
        Status = "unsolvable";
    }
    // The second measure of effort: the same push-optimal search with the plain bound, its states
    // counted up to a cap of its own, no clock.
    long long Plain = -1;
    if (Result.status == TSolveResult::TStatus::Solved && Result.optimal) {
        TSolveLimits PlainLimits;
        PlainLimits.maxNodes = kPlainCap;
        PlainLimits.plainBound = true;
        const TSolveResult p = Solve(Puzzle, PlainLimits);
        Plain = p.status == TSolveResult::TStatus::Solved ? p.nodes : kPlainCap;
    }
    char SecondsText[32];
    std::snprintf(SecondsText, sizeof SecondsText, "%.3f", Spent);
    Out << Status << " " << Result.pushes.size() << " " << Result.lurd.size() << " " << Nodes << " "
        << SecondsText << " " << Plain;
    Outcome.line = Out.str();
    return Outcome;
}

int Pushes(const std::string& Lurd)
{
    return static_cast<int>(std::count_if(Lurd.begin(), Lurd.end(), IsPushLetter));
}

// Replaces stored solutions by shorter ones of the solver and writes the file back (through a temporary
// file, so a failed write leaves the old one).
bool StoreShorter(const std::string& Path, const std::vector<TOutcome>& Outcomes, int& Replaced)
{
    std::vector<std::string> Stored;
    std::string Error;
    if (!ReadSolutions(Path, Outcomes.size(), Stored, Error)) {
        std::cerr << Error << "\n";
        return false;
    }
    Replaced = 0;
    for (std::size_t n = 0; n < Outcomes.size(); ++n) {
        const std::string& Found = Outcomes[n].lurd;
        if (Found.empty()) {
            continue;
        }
        // SolveOne keeps only a solution it has checked on the level.
        const std::string& Old = Stored[n];
        const int FoundPushes = Pushes(Found);
        const int OldPushes = Pushes(Old);
        if (Old.empty() || FoundPushes < OldPushes ||
            (FoundPushes == OldPushes && Found.size() < Old.size())) {
            Stored[n] = Found;
            ++Replaced;
        }
    }
    const auto Write = [&](std::ostream& Out) { WriteSolutions(Out, Stored); };
    if (!ReplaceFile(Path, Write, Error)) {
        std::cerr << Error << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr
            << "usage: solve_levels LEVELS.xsb REPORT.txt [--seconds S] [--threads T] [--from N] [--to N] "
               "[--solutions SOLUTIONS.txt]\n";
        return 2;
    }
    double Seconds = 10;
    int Threads = 1;
    int From = 0;
    int To = -1;
    std::string SolutionsPath;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string Opt = argv[i];
        if (Opt == "--seconds") {
            Seconds = std::stod(argv[i + 1]);
        } else if (Opt == "--threads") {
            Threads = std::max(1, std::stoi(argv[i + 1]));
        } else if (Opt == "--from") {
            From = std::stoi(argv[i + 1]);
        } else if (Opt == "--to") {
            To = std::stoi(argv[i + 1]);
        } else if (Opt == "--solutions") {
            SolutionsPath = argv[i + 1];
        } else {
            std::cerr << "unknown option " << Opt << "\n";
            return 2;
        }
    }
    std::vector<TLevelText> Levels;
    std::string Error;
    if (!ReadCollection(argv[1], Levels, Error)) {
        std::cerr << Error << "\n";
        return 1;
    }
    if (To < 0 || To >= static_cast<int>(Levels.size())) {
        To = static_cast<int>(Levels.size()) - 1;
    }
    std::ofstream Report(argv[2], std::ios::binary);
    if (!Report) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    Report << "# solve_levels: cap " << Seconds
           << " s per level (processor time); columns: level status pushes moves states seconds "
              "plain-states (of the push-optimal search with the plain bound, at most "
           << kPlainCap << ")\n";
    std::vector<TOutcome> Outcomes(Levels.size());
    std::atomic<int> Next{From};
    std::mutex Lock;
    int Written = From;
    auto Worker = [&] {
        for (int n = Next++; n <= To; n = Next++) {
            TOutcome Outcome = SolveOne(n, Levels[n], Seconds);
            Outcome.done = true;
            std::lock_guard<std::mutex> Guard(Lock);
            Outcomes[n] = std::move(Outcome);
            while (Written <= To && Outcomes[Written].done) {
                Report << Outcomes[Written].line << "\n" << std::flush;
                std::cerr << Outcomes[Written].line << "\n";
                ++Written;
            }
        }
    };
    std::vector<std::thread> Pool;
    for (int t = 0; t < Threads; ++t) {
        Pool.emplace_back(Worker);
    }
    for (auto& t : Pool) {
        t.join();
    }
    if (!SolutionsPath.empty()) {
        int Replaced = 0;
        if (!StoreShorter(SolutionsPath, Outcomes, Replaced)) {
            return 1;
        }
        std::cerr << "solve_levels: " << Replaced << " stored solutions replaced by shorter ones\n";
    }
    return 0;
}
