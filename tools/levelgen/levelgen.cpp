// Generates the level collection: levels 0 and 1 as the game has always had them, and levels 2 to 1775
// made in compact rooms from the complete reverse search of each room, every stored solution proven
// push-optimal by the solver and checked on the board's own rules.
//
//   levelgen OUTDIR [--seed S] [--threads T]
//
// makes the pool of levels (the 1774 the collection needs and some spares, each aimed at its place on
// the ramp), puts them in order (Ramp.h) and writes OUTDIR/levels.xsb, OUTDIR/solutions.txt and
// OUTDIR/levelgen-log.txt. The same seed gives the same files byte for byte, whatever the number of
// threads: nothing depends on a clock. `levelgen --show I [I...] [--seed S]` prints pool entries as they
// would be made ("; I", the rows, "= " and the facts with the time taken) and writes nothing.

#include "Generate.h"
#include "LevelFile.h"
#include "Ramp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

using namespace levelgen;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261213;

TMade MakePoolEntry(std::uint64_t seed, int index)
{
    TRng rng(MixSeed(seed, static_cast<std::uint64_t>(index)));
    const TAim aim = AimFor(index, rng);
    return MakeLevel(rng.Next(), aim);
}

std::string FactsLine(const TMade& m)
{
    const TLevelFacts& f = m.facts;
    std::ostringstream out;
    out << "boxes " << f.boxes << " floor " << f.floor << " pushes " << f.pushes << " moves " << f.moves
        << " bound " << f.bound << " detour " << f.Detour() << " states " << f.states << " moved " << f.moved
        << " straight " << f.straight << " corridor " << f.corridor << " blocky " << f.blocky << " symmetric "
        << (f.symmetric ? 1 : 0) << " style " << m.style << " rooms " << m.roomsTried << " pulled "
        << m.pulled;
    return out.str();
}

int Show(int argc, char** argv)
{
    std::vector<int> shown;
    std::uint64_t seed = kDefaultSeed;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else {
            shown.push_back(std::stoi(argv[i]));
        }
    }
    for (int index : shown) {
        if (index < 0 || index >= PoolSize()) {
            std::cerr << "pool entries run from 0 to " << PoolSize() - 1 << "\n";
            return 2;
        }
        const auto started = std::chrono::steady_clock::now();
        const TMade made = MakePoolEntry(seed, index);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
        std::cout << "; " << index << "\n";
        for (const auto& row : made.level.rows) {
            std::cout << row << "\n";
        }
        std::cout << "= " << FactsLine(made) << " seconds " << spent.count() << "\n\n" << std::flush;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: levelgen OUTDIR [--seed S] [--threads T]\n"
                     "       levelgen --show I [I...] [--seed S]\n";
        return 2;
    }
    const std::string outDir = argv[1];
    if (outDir == "--show") {
        return Show(argc, argv);
    }
    std::uint64_t seed = kDefaultSeed;
    int threads = 2;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--seed") {
            seed = std::stoull(argv[i + 1]);
        } else if (opt == "--threads") {
            threads = std::max(1, std::stoi(argv[i + 1]));
        } else {
            std::cerr << "unknown option " << opt << "\n";
            return 2;
        }
    }
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    const auto started = std::chrono::steady_clock::now();

    // The pool is handed out from the top down, so the slow large levels do not all end up at the finish.
    std::vector<TMade> pool(PoolSize());
    std::atomic<int> next{PoolSize() - 1};
    std::atomic<int> done{0};
    auto worker = [&] {
        for (int i = next--; i >= 0; i = next--) {
            pool[i] = MakePoolEntry(seed, i);
            const int d = ++done;
            if (d % 100 == 0) {
                const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
                std::cerr << d << " of " << PoolSize() << " levels made, " << static_cast<int>(spent.count())
                          << " s\n";
            }
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(worker);
    }
    for (auto& t : workers) {
        t.join();
    }
    std::ostringstream poolLog;
    std::vector<TMade> usable;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].facts.boxes == 0) {
            poolLog << "pool entry " << i << ": no level found\n";
        } else {
            poolLog << "pool entry " << i << ": " << FactsLine(pool[i]) << "\n";
            usable.push_back(std::move(pool[i]));
        }
    }
    const std::vector<TMade> fixed = {FixedLevel(0), FixedLevel(1)};
    std::string report;
    const std::vector<TMade> placed = Assemble(std::move(usable), fixed, seed, report);
    if (placed.size() + fixed.size() != static_cast<std::size_t>(kLevelCount)) {
        std::cerr << poolLog.str() << report << "levelgen: the pool gave only "
                  << placed.size() + fixed.size() << " levels\n";
        return 1;
    }
    std::vector<TMade> levels = fixed;
    levels.insert(levels.end(), placed.begin(), placed.end());
    std::vector<TLevelText> rows;
    std::vector<std::string> lurds;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        if (!PlaysOnBoard(levels[n].level.rows, levels[n].level.lurd)) {
            std::cerr << "level " << n << ": its solution does not play\n";
            return 1;
        }
        rows.push_back(levels[n].level.rows);
        lurds.push_back(levels[n].level.lurd);
    }
    std::string error;
    const bool written =
        levelkit::ReplaceFile(
            outDir + "/levels.xsb", [&](std::ostream& out) { WriteCollection(out, rows); }, error) &&
        levelkit::ReplaceFile(
            outDir + "/solutions.txt", [&](std::ostream& out) { WriteSolutions(out, lurds); }, error) &&
        levelkit::ReplaceFile(
            outDir + "/levelgen-log.txt",
            [&](std::ostream& out) {
                out << "# levelgen seed " << seed
                    << ": per level its facts (pushes and moves of the stored "
                       "solution, solver states of its proof)\n";
                for (std::size_t n = 0; n < levels.size(); ++n) {
                    out << n << " " << FactsLine(levels[n]) << "\n";
                }
                out << "# the pool\n" << poolLog.str() << report;
            },
            error);
    if (!written) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    std::cerr << "levelgen: " << levels.size() << " levels in " << spent.count() << " s\n";
    return 0;
}
