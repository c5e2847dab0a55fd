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

// Boxes of a level at `level` on the ramp: one, then two, three from level 40, and from level 100 four,
// rising to six; now and then one fewer or more.
int BoxesFor(double level, TRng& rng)
{
    if (level < 5) {
        return 1;
    }
    if (level < 10) {
        return rng.Chance(1, 3) ? 1 : 2;
    }
    if (level < 40) {
        return rng.Chance(1, 4) ? 3 : 2;
    }
    if (level < 100) {
        return rng.Chance(1, 5) ? 4 : rng.Chance(1, 6) ? 2 : 3;
    }
    const double base = 4.0 + 2.5 * (level - 100) / (kLevelCount - 100);
    int boxes = static_cast<int>(base + rng.Below(100) / 100.0);
    switch (rng.Below(6)) {
    case 0:
        --boxes;
        break;
    case 1:
        ++boxes;
        break;
    default:
        break;
    }
    return std::clamp(boxes, 4, 6);
}

// The detour a level's start is chosen for (pushes beyond its lower bound): none in the first levels,
// then two to four, and from level 100 rising from four to fourteen.
int DetourFor(double level)
{
    if (level < 10) {
        return 0;
    }
    if (level < 100) {
        return 2 + static_cast<int>(2 * (level - 10) / 90);
    }
    const int d = 4 + static_cast<int>(10 * (level - 100) / (kLevelCount - 100));
    return d & ~1; // detours come in even numbers of pushes
}

// Whether two made levels are too alike to stand within kNearRepeatSpan of each other.
bool NearRepeat(const levelkit::TPuzzle& a, const levelkit::TPuzzle& b)
{
    return levelkit::FloorPlanDifference(a, b, kNearRepeatCells) <= kNearRepeatCells;
}

levelkit::TPuzzle PuzzleOf(const TMade& made)
{
    levelkit::TPuzzle p;
    p.Parse(made.level.rows);
    return p;
}

} // namespace

int PoolSize()
{
    return kMade + kMade / kSpareEvery;
}

double StatesOnRamp(double level)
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
        if (level <= kMarks[i].level || i + 1 == std::size(kMarks)) {
            const TMark& a = kMarks[i - 1];
            const TMark& b = kMarks[i];
            const double t = std::clamp((level - a.level) / (b.level - a.level), 0.0, 1.0);
            return a.states * std::pow(b.states / a.states, t);
        }
    }
    return kMarks[0].states;
}

TAim AimFor(int index, TRng& rng)
{
    const double level = 2 + (index + 0.5) * kMade / PoolSize();
    TAim aim;
    aim.boxes = BoxesFor(level, rng);
    // About eight cells of floor a box (fewer in the first levels, and for six boxes, whose rooms would
    // be too large to search), the room's box a little larger.
    int floor = aim.boxes <= 2 ? rng.Range(10, 16) : aim.boxes * (level < 100 ? 7 : 8) + rng.Range(-3, 3);
    if (aim.boxes >= 6) {
        floor = rng.Range(33, 38);
    }
    aim.side = static_cast<int>(std::lround(std::sqrt(floor / 0.7)));
    aim.states = StatesOnRamp(level);
    aim.detour = DetourFor(level);
    aim.minDetour = level < 30 ? 0 : 2;
    aim.minPushes = level < kFewestPushesFrom ? 1 : 7;
    aim.minPushesPerBoxTimes10 = level >= 250 ? 62 : level >= 100 ? 45 : 0;
    aim.maxStraightPercent = level >= 100 ? 20 : 50;
    aim.maxMoves = level >= 1500 ? 600 : 800;
    aim.symmetric = level >= 10 && rng.Chance(1, 10);
    aim.rooms = 3;
    aim.maxSolverStates =
        std::clamp(static_cast<std::int64_t>(40 * aim.states), std::int64_t{20'000}, std::int64_t{1'500'000});
    return aim;
}

double PuzzleWorth(const TLevelFacts& f)
{
    double worth = f.Detour() > 0 ? 2 : -10;
    worth -= f.moved > 0 ? 6.0 * f.straight / f.moved : 0;
    worth += std::min(8.0, static_cast<double>(f.pushes) / std::max(1, f.boxes)) / 4;
    worth -= f.floor > 0 ? 3.0 * f.corridor / f.floor : 0;
    worth -= f.boxes > 0 ? 2.0 * f.blocky / f.boxes : 0;
    worth += f.symmetric ? 3 : 0;
    return worth;
}

std::vector<TMade> Assemble(std::vector<TMade> pool, const std::vector<TMade>& fixed, std::uint64_t seed,
                            std::string& report, int count)
{
    std::ostringstream log;
    // Pool entries keep their place among equals, so the order does not depend on the sort.
    std::stable_sort(pool.begin(), pool.end(),
                     [](const TMade& a, const TMade& b) { return a.facts.states < b.facts.states; });
    std::vector<TMade> placed = fixed;
    std::vector<levelkit::TPuzzle> puzzles;
    std::set<std::string> keys;
    for (const TMade& m : fixed) {
        puzzles.push_back(PuzzleOf(m));
        keys.insert(levelkit::LayoutKey(m.level.rows));
    }
    // Why a level cannot stand next: empty when it can.
    auto refusal = [&](const TMade& m, const levelkit::TPuzzle& p) -> std::string {
        const int n = static_cast<int>(placed.size());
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
    std::vector<bool> used(pool.size(), false);
    std::vector<levelkit::TPuzzle> poolPuzzles;
    for (const TMade& m : pool) {
        poolPuzzles.push_back(PuzzleOf(m));
    }
    int spare = static_cast<int>(pool.size() + fixed.size()) - count;
    std::size_t front = 0;
    while (static_cast<int>(placed.size()) < count) {
        while (front < pool.size() && used[front]) {
            ++front;
        }
        if (front >= pool.size()) {
            break;
        }
        // The best puzzle among the next few that may stand here; one that may not is left out for good.
        const int window = 1 + std::clamp(spare, 0, 4);
        int best = -1;
        int seen = 0;
        for (std::size_t i = front; i < pool.size() && (seen < window || best < 0); ++i) {
            if (used[i]) {
                continue;
            }
            ++seen;
            const std::string why = refusal(pool[i], poolPuzzles[i]);
            if (!why.empty()) {
                log << "left out (" << why << "): states " << pool[i].facts.states << "\n";
                used[i] = true;
                --spare;
                continue;
            }
            if (best < 0 || PuzzleWorth(pool[i].facts) > PuzzleWorth(pool[best].facts)) {
                best = static_cast<int>(i);
            }
        }
        if (best < 0) {
            break;
        }
        used[best] = true;
        // While spares last, the front entry passed over makes way: the weaker puzzles fall out as
        // the ramp moves past them. Some spares are kept back for the levels that will be refused
        // further on.
        std::size_t left = 0;
        for (std::size_t i = front; i < pool.size(); ++i) {
            left += used[i] ? 0 : 1;
        }
        const int reserve = static_cast<int>(left / kReserveEvery) + 1;
        if (spare > reserve && static_cast<std::size_t>(best) != front && !used[front]) {
            used[front] = true;
            --spare;
            log << "left out (weaker than a level beside it): states " << pool[front].facts.states << "\n";
        }
        keys.insert(levelkit::LayoutKey(pool[best].level.rows));
        puzzles.push_back(poolPuzzles[best]);
        placed.push_back(std::move(pool[best]));
    }

    // Breathers and hurdles: from level 100 on, each level may trade places with one up to six places
    // away in its band; a band whose new order would bring near-repeats together keeps the old one.
    TRng rng(MixSeed(seed, 0xB4EA7));
    for (int band = 1; band * 100 < static_cast<int>(placed.size()); ++band) {
        const int first = band * 100;
        const int last = std::min(static_cast<int>(placed.size()), first + 100);
        std::vector<std::pair<int, int>> order; // key, old place
        for (int n = first; n < last; ++n) {
            order.push_back({(n - first) * 4 + rng.Range(-24, 24), n});
        }
        std::stable_sort(order.begin(), order.end());
        std::vector<int> from(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            from[i] = order[i].second;
        }
        auto apply = [&](const std::vector<int>& sources) {
            std::vector<TMade> made;
            std::vector<levelkit::TPuzzle> shown;
            for (int i : sources) {
                made.push_back(std::move(placed[i]));
                shown.push_back(puzzles[i]);
            }
            for (int n = first; n < last; ++n) {
                placed[n] = std::move(made[n - first]);
                puzzles[n] = shown[n - first];
            }
        };
        apply(from);
        bool clash = false;
        const int end = std::min(static_cast<int>(placed.size()), last + kNearRepeatSpan);
        for (int n = first; n < end && !clash; ++n) {
            for (int k = std::max(0, n - kNearRepeatSpan); k < std::min(n, last) && !clash; ++k) {
                clash = (k >= first || n < last) && NearRepeat(puzzles[n], puzzles[k]);
            }
        }
        if (clash) {
            // Put the band back: `back[i]` is where the level now at first + i came from.
            std::vector<int> back(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) {
                back[from[i] - first] = first + static_cast<int>(i);
            }
            apply(back);
            log << "band " << band << " keeps its order\n";
        }
    }
    log << "levels placed " << placed.size() << ", spares left over " << std::max(0, spare) << "\n";
    report = log.str();
    placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(fixed.size()));
    return placed;
}

} // namespace levelgen
