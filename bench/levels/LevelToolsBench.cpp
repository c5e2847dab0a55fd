// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level tools: the push solver on levels of the compiled-in collection, and the generator making one
// level for a place on the ramp.
//
// Targets: regenerating the collection (the pool of levels for 2 to 1775 with its spares, and the
// solver's grading) takes under 60 minutes on 2 cores, that is under about 3.5 s of one core per pool
// entry on average over the ramp; the solver proves every level push-optimal within 10 s.

#include "Generate.h"
#include "Levels.h"
#include "Ramp.h"
#include "SokoSolver.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

levelkit::TPuzzle FromCollection(int n)
{
    const LevelRows Rows = Level(n);
    levelkit::TPuzzle p;
    p.Parse(std::vector<std::string>(Rows.begin(), Rows.end()));
    return p;
}

// Push-optimal search on one level of the collection; reports the states it stored.
void BM_SolveOptimal(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    const levelkit::TPuzzle p = FromCollection(n);
    levelkit::TSolveLimits Limits;
    Limits.maxNodes = 8'000'000;
    std::int64_t Nodes = 0;
    bool Solved = true;
    for (auto _ : State) {
        const levelkit::TSolveResult r = levelkit::Solve(p, Limits);
        Nodes = r.nodes;
        Solved = Solved && r.status == levelkit::TSolveResult::TStatus::Solved;
        benchmark::DoNotOptimize(r.pushes.data());
    }
    if (!Solved) {
        State.SkipWithError("not solved within the cap");
    }
    State.counters["states"] = static_cast<double>(Nodes);
    State.counters["states/s"] =
        benchmark::Counter(static_cast<double>(Nodes) * State.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveOptimal)->Arg(1)->Arg(650)->Arg(1050)->Arg(1450)->Arg(1775)->Unit(benchmark::kMillisecond);

// Making one pool entry, from its rooms to its proven solution, at places along the ramp (entries 0 to 28
// are the lessons, levels 2 to 30; entry i from 29 on aims at about level 31 + 0.875 (i - 29)).
void BM_MakePoolEntry(benchmark::State& State)
{
    const int Index = static_cast<int>(State.range(0));
    for (auto _ : State) {
        levelgen::TRng Rng(levelgen::MixSeed(20261227, static_cast<std::uint64_t>(Index)));
        const levelgen::TAim Aim = levelgen::AimFor(Index, Rng);
        const levelgen::TMade Made = levelgen::MakeLevel(Rng.Next(), Aim);
        benchmark::DoNotOptimize(Made.level.lurd.data());
    }
}
BENCHMARK(BM_MakePoolEntry)
    ->Arg(150)
    ->Arg(650)
    ->Arg(1050)
    ->Arg(1450)
    ->Arg(1750)
    ->Arg(1990)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
