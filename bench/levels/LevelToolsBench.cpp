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
    const LevelRows rows = Level(n);
    levelkit::TPuzzle p;
    p.Parse(std::vector<std::string>(rows.begin(), rows.end()));
    return p;
}

// Push-optimal search on one level of the collection; reports the states it stored.
void BM_SolveOptimal(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const levelkit::TPuzzle p = FromCollection(n);
    levelkit::TSolveLimits limits;
    limits.maxNodes = 8'000'000;
    std::int64_t nodes = 0;
    bool solved = true;
    for (auto _ : state) {
        const levelkit::TSolveResult r = levelkit::Solve(p, limits);
        nodes = r.nodes;
        solved = solved && r.status == levelkit::TSolveResult::TStatus::Solved;
        benchmark::DoNotOptimize(r.pushes.data());
    }
    if (!solved) {
        state.SkipWithError("not solved within the cap");
    }
    state.counters["states"] = static_cast<double>(nodes);
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(nodes) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveOptimal)->Arg(1)->Arg(650)->Arg(1050)->Arg(1450)->Arg(1775)->Unit(benchmark::kMillisecond);

// Making one pool entry, from its rooms to its proven solution, at places along the ramp (entry i aims
// at about level 2 + 0.89 i).
void BM_MakePoolEntry(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        levelgen::TRng rng(levelgen::MixSeed(20261213, static_cast<std::uint64_t>(index)));
        const levelgen::TAim aim = levelgen::AimFor(index, rng);
        const levelgen::TMade made = levelgen::MakeLevel(rng.Next(), aim);
        benchmark::DoNotOptimize(made.level.lurd.data());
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
