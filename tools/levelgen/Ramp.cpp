// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Ramp.h"

#include "LevelMeasures.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace levelgen {

namespace {

constexpr int kMade = kLevelCount - 2; // levels 2 to 1775
constexpr int kNearRepeatCells = 4;    // floor plans this close are near-repeats
constexpr int kNearRepeatSpan = 100;   // ... when their levels lie this close
constexpr int kFewestPushesFrom = 10;  // from this level on a level needs more than 6 pushes
constexpr int kReserveEvery = 16;      // spares kept back for refusals: one for every so many levels left

// Boxes of a level at `Level` on the ramp: one, then two, three from level 40, and from level 100 four,
// rising to six; now and then one fewer or more.
int BoxesFor(double Level, TRng& Rng)
{
    if (Level < 5) {
        return 1;
    }
    if (Level < 10) {
        return Rng.Chance(1, 3) ? 1 : 2;
    }
    if (Level < 40) {
        return Rng.Chance(1, 4) ? 3 : 2;
    }
    if (Level < 100) {
        return Rng.Chance(1, 5) ? 4 : Rng.Chance(1, 6) ? 2 : 3;
    }
    const double Base = 4.0 + 2.5 * (Level - 100) / (kLevelCount - 100);
    int Boxes = static_cast<int>(Base + Rng.Below(100) / 100.0);
    switch (Rng.Below(6)) {
    case 0:
        --Boxes;
        break;
    case 1:
        ++Boxes;
        break;
    default:
        break;
    }
    return std::clamp(Boxes, 4, 6);
}

// The detour a level's start is chosen for (pushes beyond its lower bound): none in the first levels,
// then two to four, and from level 100 rising from four to fourteen.
int DetourFor(double Level)
{
    if (Level < 10) {
        return 0;
    }
    if (Level < 100) {
        return 2 + static_cast<int>(2 * (Level - 10) / 90);
    }
    const int d = 4 + static_cast<int>(10 * (Level - 100) / (kLevelCount - 100));
    return d & ~1; // detours come in even numbers of pushes
}

// Whether two made levels are too alike to stand within kNearRepeatSpan of each other.
bool NearRepeat(const levelkit::TPuzzle& a, const levelkit::TPuzzle& b)
{
    return levelkit::FloorPlanDifference(a, b, kNearRepeatCells) <= kNearRepeatCells;
}

levelkit::TPuzzle PuzzleOf(const TMade& Made)
{
    levelkit::TPuzzle p;
    p.Parse(Made.level.rows);
    return p;
}

} // namespace

int PoolSize()
{
    return kMade + kMade / kSpareEvery;
}

double StatesOnRamp(double Level)
{
    // Geometric between the marks: a handful of states for the first levels, 400 at level 100 (so that
    // the band from there needs more than 250 at its median, as a well-known human-made collection
    // does), 40 000 at the last.
    struct TMark
    {
        double level, states;
    };
    static constexpr TMark kMarks[] = {{2, 3}, {10, 15}, {100, 400}, {150, 550}, {kLevelCount - 1, 40'000}};
    for (std::size_t i = 1; i < std::size(kMarks); ++i) {
        if (Level <= kMarks[i].level || i + 1 == std::size(kMarks)) {
            const TMark& a = kMarks[i - 1];
            const TMark& b = kMarks[i];
            const double t = std::clamp((Level - a.level) / (b.level - a.level), 0.0, 1.0);
            return a.states * std::pow(b.states / a.states, t);
        }
    }
    return kMarks[0].states;
}

TAim AimFor(int Index, TRng& Rng)
{
    const double Level = 2 + (Index + 0.5) * kMade / PoolSize();
    TAim Aim;
    Aim.boxes = BoxesFor(Level, Rng);
    // About eight cells of floor a box (fewer in the first levels, and for six boxes, whose rooms would
    // be too large to search), the room's box a little larger.
    int Floor = Aim.boxes <= 2 ? Rng.Range(10, 16) : Aim.boxes * (Level < 100 ? 7 : 8) + Rng.Range(-3, 3);
    if (Aim.boxes >= 6) {
        Floor = Rng.Range(33, 38);
    }
    Aim.side = static_cast<int>(std::lround(std::sqrt(Floor / 0.7)));
    Aim.states = StatesOnRamp(Level);
    Aim.detour = DetourFor(Level);
    Aim.minDetour = Level < 30 ? 0 : 2;
    Aim.minPushes = Level < kFewestPushesFrom ? 1 : 7;
    Aim.minPushesPerBoxTimes10 = Level >= 250 ? 62 : Level >= 100 ? 45 : 0;
    Aim.maxStraightPercent = Level >= 100 ? 20 : 50;
    Aim.maxMoves = Level >= 1500 ? 600 : 800;
    Aim.symmetric = Level >= 10 && Rng.Chance(1, 10);
    Aim.rooms = 3;
    Aim.maxSolverStates =
        std::clamp(static_cast<std::int64_t>(40 * Aim.states), std::int64_t{20'000}, std::int64_t{1'500'000});
    return Aim;
}

double PuzzleWorth(const TLevelFacts& f)
{
    double Worth = f.Detour() > 0 ? 2 : -10;
    Worth -= f.moved > 0 ? 6.0 * f.straight / f.moved : 0;
    Worth += std::min(8.0, static_cast<double>(f.pushes) / std::max(1, f.boxes)) / 4;
    Worth -= f.floor > 0 ? 3.0 * f.corridor / f.floor : 0;
    Worth -= f.boxes > 0 ? 2.0 * f.blocky / f.boxes : 0;
    Worth += f.symmetric ? 3 : 0;
    return Worth;
}

std::vector<TMade> Assemble(std::vector<TMade> Pool, const std::vector<TMade>& Fixed, std::uint64_t Seed,
                            std::string& Report, int Count)
{
    std::ostringstream Log;
    // Pool entries keep their place among equals, so the order does not depend on the sort.
    std::stable_sort(Pool.begin(), Pool.end(),
                     [](const TMade& a, const TMade& b) { return a.facts.states < b.facts.states; });
    std::vector<TMade> Placed = Fixed;
    std::vector<levelkit::TPuzzle> puzzles;
    std::set<std::string> keys;
    for (const TMade& m : Fixed) {
        puzzles.push_back(PuzzleOf(m));
        keys.insert(levelkit::LayoutKey(m.level.rows));
    }
    // Why a level cannot stand next: empty when it can.
    auto Refusal = [&](const TMade& m, const levelkit::TPuzzle& p) -> std::string {
        const int n = static_cast<int>(Placed.size());
        if (n >= kFewestPushesFrom && m.facts.pushes <= 6) {
            return "solved in 6 pushes or fewer";
        }
        if (keys.count(levelkit::LayoutKey(m.level.rows))) {
            return "repeats a level";
        }
        for (int k = std::max(0, n - kNearRepeatSpan); k < n; ++k) {
            if (NearRepeat(p, puzzles[k])) {
                return "near-repeats level " + std::to_string(k);
            }
        }
        return {};
    };
    std::vector<bool> Used(Pool.size(), false);
    std::vector<levelkit::TPuzzle> PoolPuzzles;
    for (const TMade& m : Pool) {
        PoolPuzzles.push_back(PuzzleOf(m));
    }
    int Spare = static_cast<int>(Pool.size() + Fixed.size()) - Count;
    std::size_t Front = 0;
    while (static_cast<int>(Placed.size()) < Count) {
        while (Front < Pool.size() && Used[Front]) {
            ++Front;
        }
        if (Front >= Pool.size()) {
            break;
        }
        // The best puzzle among the next few that may stand here; one that may not is left out for good.
        const int Window = 1 + std::clamp(Spare, 0, 4);
        int Best = -1;
        int Seen = 0;
        for (std::size_t i = Front; i < Pool.size() && (Seen < Window || Best < 0); ++i) {
            if (Used[i]) {
                continue;
            }
            ++Seen;
            const std::string Why = Refusal(Pool[i], PoolPuzzles[i]);
            if (!Why.empty()) {
                Log << "left out (" << Why << "): states " << Pool[i].facts.states << "\n";
                Used[i] = true;
                --Spare;
                continue;
            }
            if (Best < 0 || PuzzleWorth(Pool[i].facts) > PuzzleWorth(Pool[Best].facts)) {
                Best = static_cast<int>(i);
            }
        }
        if (Best < 0) {
            break;
        }
        Used[Best] = true;
        // While spares last, the front entry passed over makes way: the weaker puzzles fall out as
        // the ramp moves past them. Some spares are kept back for the levels that will be refused
        // further on.
        std::size_t Left = 0;
        for (std::size_t i = Front; i < Pool.size(); ++i) {
            Left += Used[i] ? 0 : 1;
        }
        const int Reserve = static_cast<int>(Left / kReserveEvery) + 1;
        if (Spare > Reserve && static_cast<std::size_t>(Best) != Front && !Used[Front]) {
            Used[Front] = true;
            --Spare;
            Log << "left out (weaker than a level beside it): states " << Pool[Front].facts.states << "\n";
        }
        keys.insert(levelkit::LayoutKey(Pool[Best].level.rows));
        puzzles.push_back(PoolPuzzles[Best]);
        Placed.push_back(std::move(Pool[Best]));
    }

    // Breathers and hurdles: from level 100 on, each level may trade places with one up to six places
    // away in its band; a band whose new order would bring near-repeats together keeps the old one.
    TRng Rng(MixSeed(Seed, 0xB4EA7));
    for (int Band = 1; Band * 100 < static_cast<int>(Placed.size()); ++Band) {
        const int first = Band * 100;
        const int last = std::min(static_cast<int>(Placed.size()), first + 100);
        std::vector<std::pair<int, int>> Order; // key, old place
        for (int n = first; n < last; ++n) {
            Order.push_back({(n - first) * 4 + Rng.Range(-24, 24), n});
        }
        std::stable_sort(Order.begin(), Order.end());
        std::vector<int> From(Order.size());
        for (std::size_t i = 0; i < Order.size(); ++i) {
            From[i] = Order[i].second;
        }
        auto Apply = [&](const std::vector<int>& Sources) {
            std::vector<TMade> Made;
            std::vector<levelkit::TPuzzle> Shown;
            for (int i : Sources) {
                Made.push_back(std::move(Placed[i]));
                Shown.push_back(puzzles[i]);
            }
            for (int n = first; n < last; ++n) {
                Placed[n] = std::move(Made[n - first]);
                puzzles[n] = Shown[n - first];
            }
        };
        Apply(From);
        bool Clash = false;
        const int End = std::min(static_cast<int>(Placed.size()), last + kNearRepeatSpan);
        for (int n = first; n < End && !Clash; ++n) {
            for (int k = std::max(0, n - kNearRepeatSpan); k < std::min(n, last) && !Clash; ++k) {
                Clash = (k >= first || n < last) && NearRepeat(puzzles[n], puzzles[k]);
            }
        }
        if (Clash) {
            // Put the band back: `Back[i]` is where the level now at first + i came from.
            std::vector<int> Back(From.size());
            for (std::size_t i = 0; i < From.size(); ++i) {
                Back[From[i] - first] = first + static_cast<int>(i);
            }
            Apply(Back);
            Log << "band " << Band << " keeps its order\n";
        }
    }
    Log << "levels placed " << Placed.size() << ", spares left over " << std::max(0, Spare) << "\n";
    Report = Log.str();
    Placed.erase(Placed.begin(), Placed.begin() + static_cast<std::ptrdiff_t>(Fixed.size()));
    return Placed;
}

} // namespace levelgen
