// Replays the stored solution of every level through the board's rules. Target: all 1776 in under 1 s.

#include "Levels.h"
#include "SokoCore.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<TDirection>> LoadMoves()
{
    std::vector<std::vector<TDirection>> moves(LevelCount);
    std::ifstream in(ZELMOR_SOLUTIONS_FILE);
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) {
            continue;
        }
        const int n = std::stoi(line.substr(0, colon));
        if (n < 0 || n >= LevelCount) {
            continue;
        }
        for (char c : line.substr(colon + 2)) {
            const char l = static_cast<char>(c | 0x20);
            moves[n].push_back(l == 'u' ? drUp : l == 'd' ? drDown : l == 'r' ? drRight : drLeft);
        }
    }
    return moves;
}

void BM_ReplayAllSolutions(benchmark::State& state)
{
    const auto moves = LoadMoves();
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
