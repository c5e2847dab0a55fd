// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the stored solution of every level through the board's rules. Target: all 1776 in under 1 s.

#include "CollectionFile.h"
#include "Levels.h"
#include "SokoCore.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The stored solutions as directions; empty, with the reader's message in `Error`, when the file cannot be
// read.
std::vector<std::vector<TDirection>> LoadMoves(std::string& Error)
{
    std::vector<std::string> Solutions;
    if (!ReadSolutions(ZELMOR_SOLUTIONS_FILE, LevelCount, Solutions, Error)) {
        return {};
    }
    std::vector<std::vector<TDirection>> Moves(LevelCount);
    for (int n = 0; n < LevelCount; ++n) {
        for (char Letter : Solutions[n]) {
            Moves[n].push_back(DirectionOfLetter(Letter));
        }
    }
    return Moves;
}

void BM_ReplayAllSolutions(benchmark::State& State)
{
    std::string Error;
    const auto Moves = LoadMoves(Error);
    if (Moves.empty()) {
        State.SkipWithError(Error.c_str());
        return;
    }
    auto Core = std::make_unique<TSokoCore>();
    std::int64_t Steps = 0;
    int Solved = 0;
    for (auto _ : State) {
        Solved = 0;
        for (int n = 0; n < LevelCount; ++n) {
            Core->LoadLevel(Level(n));
            for (TDirection d : Moves[n]) {
                Core->Step(d);
            }
            Solved += Core->Solved() ? 1 : 0;
            Steps += static_cast<std::int64_t>(Moves[n].size());
        }
        benchmark::DoNotOptimize(Solved);
    }
    if (Solved != LevelCount) {
        State.SkipWithError("a solution did not solve its level");
    }
    State.counters["steps/s"] = benchmark::Counter(static_cast<double>(Steps), benchmark::Counter::kIsRate);
    State.counters["levels"] = Solved;
}
BENCHMARK(BM_ReplayAllSolutions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
