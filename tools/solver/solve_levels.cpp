// Solves the levels of a collection file on its own, without the generator's solutions, and writes one
// line per level: how it went, the pushes and moves found, the states searched and the time taken.
//
//   solve_levels LEVELS.xsb REPORT.txt [--seconds S] [--threads T] [--from N] [--to N]
//                [--solutions SOLUTIONS.txt]
//
// Each level gets at most S seconds (default 10) of processor time, counted per solving thread so that
// other work on the machine does not shorten it: a push-optimal A* for the first 70 % of them ("optimal"
// in the report), then a greedier weighted search with PI-corral pruning for the rest ("solved": a
// solution, not proven shortest). "gave-up" means neither finished in time. The report starts with a
// comment line giving the cap.
//
// With --solutions, every solution the solver found that needs fewer pushes (or as many pushes and fewer
// moves) than the stored one replaces it in that file, after a check that it solves the level.

#include "LevelFile.h"
#include "SokoSolver.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

using namespace levelkit;

namespace {

struct TOutcome
{
    std::string line;
    std::string lurd; // the solution found, if any
    bool done = false;
};

TOutcome SolveOne(int n, const TLevelText& rows, double seconds)
{
    TOutcome outcome;
    TPuzzle puzzle;
    std::string error;
    std::ostringstream out;
    out << n << " ";
    if (!puzzle.Parse(rows, &error)) {
        out << "bad-level 0 0 0 0.000";
        outcome.line = out.str();
        return outcome;
    }
    const double start = ThreadSeconds();
    TSolveLimits limits;
    limits.maxNodes = 8'000'000;
    limits.maxSeconds = seconds * 0.7;
    TSolveResult result = Solve(puzzle, limits);
    std::int64_t nodes = result.nodes;
    if (result.status == TSolveResult::TStatus::GaveUp) {
        limits.weight = 3;
        limits.corrals = true;
        limits.maxSeconds = std::max(0.01, seconds - (ThreadSeconds() - start));
        result = Solve(puzzle, limits);
        nodes += result.nodes;
    }
    const double spent = ThreadSeconds() - start;
    const char* status = "gave-up";
    if (result.status == TSolveResult::TStatus::Solved) {
        const bool checked = CheckLurd(puzzle, result.lurd);
        status = checked ? (result.optimal ? "optimal" : "solved") : "wrong-solution";
        if (checked) {
            outcome.lurd = result.lurd;
        }
    } else if (result.status == TSolveResult::TStatus::Unsolvable) {
        status = "unsolvable";
    }
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%.3f", spent);
    out << status << " " << result.pushes.size() << " " << result.lurd.size() << " " << nodes << " "
        << secondsText;
    outcome.line = out.str();
    return outcome;
}

int Pushes(const std::string& lurd)
{
    int pushes = 0;
    for (char c : lurd) {
        pushes += (c >= 'A' && c <= 'Z') ? 1 : 0;
    }
    return pushes;
}

// Replaces stored solutions by shorter ones of the solver and writes the file back (through a temporary
// file, so a failed write leaves the old one).
bool StoreShorter(const std::string& path, const std::vector<TOutcome>& outcomes, int& replaced)
{
    std::vector<std::string> stored;
    std::string error;
    if (!ReadSolutions(path, outcomes.size(), stored, error)) {
        std::cerr << error << "\n";
        return false;
    }
    replaced = 0;
    for (std::size_t n = 0; n < outcomes.size(); ++n) {
        const std::string& found = outcomes[n].lurd;
        if (found.empty()) {
            continue;
        }
        // SolveOne keeps only a solution it has checked on the level.
        const std::string& old = stored[n];
        const int foundPushes = Pushes(found);
        const int oldPushes = Pushes(old);
        if (old.empty() || foundPushes < oldPushes ||
            (foundPushes == oldPushes && found.size() < old.size())) {
            stored[n] = found;
            ++replaced;
        }
    }
    const auto write = [&](std::ostream& out) { WriteSolutions(out, stored); };
    if (!ReplaceFile(path, write, error)) {
        std::cerr << error << "\n";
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
    double seconds = 10;
    int threads = 1;
    int from = 0;
    int to = -1;
    std::string solutionsPath;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--seconds") {
            seconds = std::stod(argv[i + 1]);
        } else if (opt == "--threads") {
            threads = std::max(1, std::stoi(argv[i + 1]));
        } else if (opt == "--from") {
            from = std::stoi(argv[i + 1]);
        } else if (opt == "--to") {
            to = std::stoi(argv[i + 1]);
        } else if (opt == "--solutions") {
            solutionsPath = argv[i + 1];
        } else {
            std::cerr << "unknown option " << opt << "\n";
            return 2;
        }
    }
    std::vector<TLevelText> levels;
    std::string error;
    if (!ReadCollection(argv[1], levels, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (to < 0 || to >= static_cast<int>(levels.size())) {
        to = static_cast<int>(levels.size()) - 1;
    }
    std::ofstream report(argv[2], std::ios::binary);
    if (!report) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    report << "# solve_levels: cap " << seconds
           << " s per level (processor time); columns: level status pushes moves states seconds\n";
    std::vector<TOutcome> outcomes(levels.size());
    std::atomic<int> next{from};
    std::mutex lock;
    int written = from;
    auto worker = [&] {
        for (int n = next++; n <= to; n = next++) {
            TOutcome outcome = SolveOne(n, levels[n], seconds);
            outcome.done = true;
            std::lock_guard<std::mutex> guard(lock);
            outcomes[n] = std::move(outcome);
            while (written <= to && outcomes[written].done) {
                report << outcomes[written].line << "\n" << std::flush;
                std::cerr << outcomes[written].line << "\n";
                ++written;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    if (!solutionsPath.empty()) {
        int replaced = 0;
        if (!StoreShorter(solutionsPath, outcomes, replaced)) {
            return 1;
        }
        std::cerr << "solve_levels: " << replaced << " stored solutions replaced by shorter ones\n";
    }
    return 0;
}
