// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Generates the level collection: levels 0 and 1 as the game has always had them, and levels 2 to 1775
// made in compact rooms from the complete reverse search of each room, every stored solution proven
// push-optimal by the solver and checked on the board's own rules.
//
//   levelgen OUTDIR [--seed S] [--threads T] [--sample K]
//
// makes the pool of levels (the 1774 the collection needs and some spares, each aimed at its place on
// the ramp), puts them in order (Ramp.h) and writes OUTDIR/levels.xsb, OUTDIR/solutions.txt and
// OUTDIR/levelgen-log.txt. The same seed gives the same files byte for byte, whatever the number of
// threads: nothing depends on a clock. `levelgen --show I [I...] [--seed S]` prints pool entries as they
// would be made ("; I", the rows, "= " and the facts with the time taken) and writes nothing; with
// `--sample K` only every K-th pool entry is made and their facts printed, nothing written (to try the
// ramp on a slice). Before putting the levels in order, every run writes the pool it made to
// OUTDIR/levelgen-pool.txt (facts, rows and solution of every entry); `--pool FILE` takes the pool from
// such a file instead of making it, so that a long run is never lost and the ordering can be tried
// again (the pool file is a working file, not committed).

#include "Generate.h"
#include "LevelFile.h"
#include "Ramp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

using namespace levelgen;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261227;

TMade MakePoolEntry(std::uint64_t Seed, int Index)
{
    TRng Rng(MixSeed(Seed, static_cast<std::uint64_t>(Index)));
    TAim Aim = AimFor(Index, Rng);
    // For trying motifs by hand: LEVELGEN_AIM="MOTIF BOXES FLOOR" replaces the entry's own.
    if (const char* Asked = std::getenv("LEVELGEN_AIM")) {
        std::istringstream In(Asked);
        std::string Motif;
        In >> Motif >> Aim.boxes >> Aim.floor;
        Aim.motif = MotifNamed(Motif);
        Aim.maxWays = 1e15;
        Aim.minPushesPerBoxTimes10 = std::min(Aim.minPushesPerBoxTimes10, 60);
    }
    TMade Made = MakeLevel(Rng.Next(), Aim);
    if (Made.facts.boxes == 0) {
        // For the log: what was asked for.
        Made.style = static_cast<int>(Aim.motif);
        Made.facts.floor = Aim.floor;
        Made.pulled = Aim.boxes;
    }
    return Made;
}

// The pool file: every made entry with its facts, rows and solution, so that a long run is never lost
// and the ordering can be run again on it (`--pool FILE`).
void WritePool(std::ostream& Out, const std::vector<TMade>& Pool);
bool ReadPool(const std::string& Path, std::vector<TMade>& Pool, std::string& Error);

std::string FactsLine(const TMade& m)
{
    const TLevelFacts& f = m.facts;
    std::ostringstream Out;
    Out << "boxes " << f.boxes << " floor " << f.floor << " pushes " << f.pushes << " moves " << f.moves
        << " bound " << f.bound << " detour " << f.Detour() << " states " << f.states << " moved " << f.moved
        << " straight " << f.straight << " corridor " << f.corridor << " blocky " << f.blocky << " areas "
        << f.goalAreas << " forced " << f.forced << " offbound " << f.offBound << " symmetric "
        << (f.symmetric ? 1 : 0) << " motif " << MotifName(static_cast<TMotif>(m.style % 10)) << " rooms "
        << m.roomsTried << " pulled " << m.pulled;
    return Out.str();
}

void WritePool(std::ostream& Out, const std::vector<TMade>& Pool)
{
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        const TMade& m = Pool[i];
        if (m.facts.boxes == 0) {
            continue;
        }
        Out << "entry " << i << " lesson " << m.lesson << " style " << m.style << "\n"
            << FactsLine(m) << "\n";
        for (const auto& Row : m.level.rows) {
            Out << Row << "\n";
        }
        Out << "lurd " << m.level.lurd << "\n";
    }
}

bool ReadPool(const std::string& Path, std::vector<TMade>& Pool, std::string& Error)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        Error = Path + ": cannot read";
        return false;
    }
    std::string Line;
    int LineNumber = 0;
    auto Next = [&](std::string& Out) {
        ++LineNumber;
        return static_cast<bool>(std::getline(In, Out));
    };
    while (Next(Line)) {
        std::istringstream Head(Line);
        std::string Word;
        std::size_t Index = 0;
        TMade m;
        if (!(Head >> Word >> Index) || Word != "entry" || !(Head >> Word >> m.lesson >> Word >> m.style)) {
            Error = Path + ":" + std::to_string(LineNumber) + ": expected \"entry I lesson L style S\"";
            return false;
        }
        std::string Facts;
        if (!Next(Facts)) {
            Error = Path + ": ends early";
            return false;
        }
        std::istringstream Words(Facts);
        std::string Key, Value;
        while (Words >> Key >> Value) {
            TLevelFacts& f = m.facts;
            const auto Number = [&] { return std::stoll(Value); };
            if (Key == "boxes")
                f.boxes = static_cast<int>(Number());
            else if (Key == "floor")
                f.floor = static_cast<int>(Number());
            else if (Key == "pushes")
                f.pushes = static_cast<int>(Number());
            else if (Key == "moves")
                f.moves = static_cast<int>(Number());
            else if (Key == "bound")
                f.bound = static_cast<int>(Number());
            else if (Key == "states")
                f.states = static_cast<int>(Number());
            else if (Key == "moved")
                f.moved = static_cast<int>(Number());
            else if (Key == "straight")
                f.straight = static_cast<int>(Number());
            else if (Key == "corridor")
                f.corridor = static_cast<int>(Number());
            else if (Key == "blocky")
                f.blocky = static_cast<int>(Number());
            else if (Key == "areas")
                f.goalAreas = static_cast<int>(Number());
            else if (Key == "forced")
                f.forced = static_cast<int>(Number());
            else if (Key == "offbound")
                f.offBound = static_cast<int>(Number());
            else if (Key == "symmetric")
                f.symmetric = Number() != 0;
            else if (Key == "rooms")
                m.roomsTried = static_cast<int>(Number());
            else if (Key == "pulled")
                m.pulled = Number();
        }
        m.level.rows.resize(LevelRowCount);
        for (auto& Row : m.level.rows) {
            if (!Next(Row)) {
                Error = Path + ": ends early";
                return false;
            }
        }
        if (!Next(Line) || Line.rfind("lurd ", 0) != 0) {
            Error = Path + ":" + std::to_string(LineNumber) + ": expected \"lurd ...\"";
            return false;
        }
        m.level.lurd = Line.substr(5);
        if (Index >= Pool.size()) {
            Pool.resize(Index + 1);
        }
        Pool[Index] = std::move(m);
    }
    return true;
}

int Show(int Argc, char** Argv)
{
    std::vector<int> Shown;
    std::uint64_t Seed = kDefaultSeed;
    for (int i = 2; i < Argc; ++i) {
        if (std::string(Argv[i]) == "--seed" && i + 1 < Argc) {
            Seed = std::stoull(Argv[++i]);
        } else {
            Shown.push_back(std::stoi(Argv[i]));
        }
    }
    for (int Index : Shown) {
        if (Index < 0 || Index >= PoolSize()) {
            std::cerr << "pool entries run from 0 to " << PoolSize() - 1 << "\n";
            return 2;
        }
        const auto Started = std::chrono::steady_clock::now();
        const TMade Made = MakePoolEntry(Seed, Index);
        const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Started;
        std::cout << "; " << Index << "\n";
        for (const auto& Row : Made.level.rows) {
            std::cout << Row << "\n";
        }
        std::cout << "= " << FactsLine(Made) << " seconds " << Spent.count() << "\n\n" << std::flush;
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
    const std::string OutDir = argv[1];
    if (OutDir == "--show") {
        return Show(argc, argv);
    }
    std::uint64_t Seed = kDefaultSeed;
    int Threads = 2;
    int Every = 0;
    std::string PoolFile;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string Opt = argv[i];
        if (Opt == "--seed") {
            Seed = std::stoull(argv[i + 1]);
        } else if (Opt == "--threads") {
            Threads = std::max(1, std::stoi(argv[i + 1]));
        } else if (Opt == "--sample") {
            Every = std::max(1, std::stoi(argv[i + 1]));
        } else if (Opt == "--pool") {
            PoolFile = argv[i + 1];
        } else {
            std::cerr << "unknown option " << Opt << "\n";
            return 2;
        }
    }
    std::error_code Made;
    std::filesystem::create_directories(OutDir, Made);
    const auto Started = std::chrono::steady_clock::now();

    // The pool is handed out from the top down, so the slow large levels do not all end up at the finish.
    std::vector<TMade> Pool(PoolSize());
    std::atomic<int> Next{PoolSize() - 1};
    std::atomic<int> Done{0};
    auto Worker = [&] {
        for (int i = Next--; i >= 0; i = Next--) {
            if (Every > 0 && i % Every != 0) {
                continue;
            }
            Pool[i] = MakePoolEntry(Seed, i);
            const int d = ++Done;
            if (d % 100 == 0) {
                const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Started;
                std::cerr << d << " of " << PoolSize() << " levels made, " << static_cast<int>(Spent.count())
                          << " s\n";
            }
        }
    };
    if (!PoolFile.empty()) {
        std::string Error;
        if (!ReadPool(PoolFile, Pool, Error)) {
            std::cerr << Error << "\n";
            return 1;
        }
        Pool.resize(std::max<std::size_t>(Pool.size(), static_cast<std::size_t>(PoolSize())));
    } else {
        std::vector<std::thread> Workers;
        for (int t = 0; t < Threads; ++t) {
            Workers.emplace_back(Worker);
        }
        for (auto& t : Workers) {
            t.join();
        }
        {
            std::string Error;
            if (!levelkit::ReplaceFile(
                    OutDir + "/levelgen-pool.txt", [&](std::ostream& Out) { WritePool(Out, Pool); }, Error)) {
                std::cerr << Error << "\n";
                return 1;
            }
        }
    }
    std::ostringstream PoolLog;
    std::vector<TMade> Usable;
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        if (Pool[i].facts.boxes == 0) {
            PoolLog << "pool entry " << i << ": no level found (motif "
                    << MotifName(static_cast<TMotif>(Pool[i].style)) << ", " << Pool[i].pulled
                    << " boxes, floor " << Pool[i].facts.floor << ", " << Pool[i].roomsTried << " rooms)\n";
        } else {
            PoolLog << "pool entry " << i << ": " << FactsLine(Pool[i]) << "\n";
            Usable.push_back(std::move(Pool[i]));
        }
    }
    if (Every > 0) {
        // A sample of the pool, to try the ramp: its entries' facts, nothing written.
        const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Started;
        std::cout << PoolLog.str() << "sample of every " << Every << "th entry: " << Spent.count() << " s\n";
        return 0;
    }
    std::vector<TMade> Fixed = {FixedLevel(0), FixedLevel(1)};
    for (TMade& m : Fixed) {
        MeasureForced(m);
    }
    std::string Report;
    const std::vector<TMade> Placed = Assemble(std::move(Usable), Fixed, Seed, Report);
    if (Placed.size() + Fixed.size() != static_cast<std::size_t>(kLevelCount)) {
        std::cerr << PoolLog.str() << Report << "levelgen: the pool gave only "
                  << Placed.size() + Fixed.size() << " levels\n";
        return 1;
    }
    std::vector<TMade> Levels = Fixed;
    Levels.insert(Levels.end(), Placed.begin(), Placed.end());
    std::vector<TLevelText> Rows;
    std::vector<std::string> Lurds;
    for (std::size_t n = 0; n < Levels.size(); ++n) {
        if (!PlaysOnBoard(Levels[n].level.rows, Levels[n].level.lurd)) {
            std::cerr << "level " << n << ": its solution does not play\n";
            return 1;
        }
        Rows.push_back(Levels[n].level.rows);
        Lurds.push_back(Levels[n].level.lurd);
    }
    std::string Error;
    const bool Written =
        levelkit::ReplaceFile(
            OutDir + "/levels.xsb", [&](std::ostream& Out) { WriteCollection(Out, Rows); }, Error) &&
        levelkit::ReplaceFile(
            OutDir + "/solutions.txt", [&](std::ostream& Out) { WriteSolutions(Out, Lurds); }, Error) &&
        levelkit::ReplaceFile(
            OutDir + "/levelgen-log.txt",
            [&](std::ostream& Out) {
                Out << "# levelgen seed " << Seed
                    << ": per level its facts (pushes and moves of the stored "
                       "solution, solver states of its proof)\n";
                for (std::size_t n = 0; n < Levels.size(); ++n) {
                    Out << n << " " << FactsLine(Levels[n]) << "\n";
                }
                Out << "# the pool\n" << PoolLog.str() << Report;
            },
            Error);
    if (!Written) {
        std::cerr << Error << "\n";
        return 1;
    }
    const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Started;
    std::cerr << "levelgen: " << Levels.size() << " levels in " << Spent.count() << " s\n";
    return 0;
}
