// Replays the stored solution of every level through the board's rules. Target: all 1776 in under 1 s.

#include "CollectionFile.h"
#include "Levels.h"
#include "SokoCore.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The stored solutions as directions; empty, with the reader's message in `error`, when the file cannot be
// read.
std::vector<std::vector<TDirection>> LoadMoves(std::string& error)
{
    std::vector<std::string> solutions;
    if (!ReadSolutions(ZELMOR_SOLUTIONS_FILE, LevelCount, solutions, error)) {
        return {};
    }
    std::vector<std::vector<TDirection>> moves(LevelCount);
    for (int n = 0; n < LevelCount; ++n) {
        for (char letter : solutions[n]) {
            moves[n].push_back(DirectionOfLetter(letter));
        }
    }
    return moves;
}

void BM_ReplayAllSolutions(benchmark::State& state)
{
    std::string error;
    const auto moves = LoadMoves(error);
    if (moves.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto core = std::make_unique<TSokoCore>();
    std::int64_t steps = 0;
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (int n = 0; n < LevelsInCollection(); ++n) {
            core->LoadLevel(Level(n));
            for (TDirection d : moves[n]) {
                core->Step(d);
            }
            solved += core->Solved() ? 1 : 0;
            steps += static_cast<std::int64_t>(moves[n].size());
        }
        benchmark::DoNotOptimize(solved);
    }
    if (solved != LevelsInCollection()) {
        state.SkipWithError("a solution did not solve its level");
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["levels"] = solved;
}
BENCHMARK(BM_ReplayAllSolutions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
