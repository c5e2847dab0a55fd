// The level tools: the push solver on levels of the compiled-in collection, and the generator making one
// level of a band.
//
// Targets: regenerating the collection (levels 2 to 1775) takes under 60 minutes on 2 cores, that is
// under about 4 s of one core per level on average over the bands; the solver proves every level up
// to 1199 push-optimal within 10 s.

#include "Generate.h"
#include "Levels.h"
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
BENCHMARK(BM_SolveOptimal)->Arg(1)->Arg(650)->Arg(1050)->Arg(1150)->Unit(benchmark::kMillisecond);

// Making one level, from its room to its checked solution.
void BM_GenerateLevel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const levelgen::TLevel level = levelgen::GenerateLevel(n, 20261213, 0);
        benchmark::DoNotOptimize(level.lurd.data());
    }
}
BENCHMARK(BM_GenerateLevel)
    ->Arg(150)
    ->Arg(650)
    ->Arg(1050)
    ->Arg(1150)
    ->Arg(1450)
    ->Arg(1750)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
