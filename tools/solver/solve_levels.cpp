// Solves the levels of a collection file on its own, without the generator's solutions, and writes one
// line per level: how it went, the pushes and moves found, the states searched and the time taken.
//
//   solve_levels LEVELS.xsb REPORT.txt [--seconds S] [--threads T] [--from N] [--to N]
//
// Each level gets at most S seconds (default 10): a push-optimal A* for the first tenth ("optimal" in the
// report), then a greedier weighted search for the rest ("solved"). The report starts with a comment line
// giving the cap.

#include "LevelFile.h"
#include "SokoSolver.h"

#include <atomic>
#include <chrono>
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
    bool done = false;
};

std::string SolveOne(int n, const TLevelText& rows, double seconds)
{
    TPuzzle puzzle;
    std::string error;
    std::ostringstream out;
    out << n << " ";
    if (!puzzle.Parse(rows, &error)) {
        out << "bad-level 0 0 0 0.000";
        return out.str();
    }
    const auto start = std::chrono::steady_clock::now();
    TSolveLimits limits;
    limits.maxNodes = 3'000'000;
    limits.maxSeconds = seconds / 10;
    TSolveResult result = Solve(puzzle, limits);
    std::int64_t nodes = result.nodes;
    if (result.status == TSolveResult::TStatus::GaveUp) {
        limits.weight = 4;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        limits.maxSeconds = std::max(0.01, seconds - spent.count());
        result = Solve(puzzle, limits);
        nodes += result.nodes;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const char* status = "gave-up";
    if (result.status == TSolveResult::TStatus::Solved) {
        status = CheckLurd(puzzle, result.lurd) ? (result.optimal ? "optimal" : "solved") : "wrong-solution";
    } else if (result.status == TSolveResult::TStatus::Unsolvable) {
        status = "unsolvable";
    }
    char seconds_text[32];
    std::snprintf(seconds_text, sizeof seconds_text, "%.3f", spent.count());
    out << status << " " << result.pushes.size() << " " << result.lurd.size() << " " << nodes << " "
        << seconds_text;
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr
            << "usage: solve_levels LEVELS.xsb REPORT.txt [--seconds S] [--threads T] [--from N] [--to N]\n";
        return 2;
    }
    double seconds = 10;
    int threads = 1;
    int from = 0;
    int to = -1;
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
           << " s per level; columns: level status pushes moves states seconds\n";
    std::vector<TOutcome> outcomes(levels.size());
    std::atomic<int> next{from};
    std::mutex lock;
    int written = from;
    auto worker = [&] {
        for (int n = next++; n <= to; n = next++) {
            std::string line = SolveOne(n, levels[n], seconds);
            std::lock_guard<std::mutex> guard(lock);
            outcomes[n] = {line, true};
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
    return 0;
}
