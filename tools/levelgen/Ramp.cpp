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
constexpr int kNearRepeatCells = 6;    // floor plans this close are near-repeats
constexpr int kNearRepeatSpan = 100;   // ... when their levels lie this close
constexpr int kFewestPushesFrom = 10;  // from this level on a level needs more than 6 pushes
constexpr int kReserveEvery = 16;      // spares kept back for refusals: one for every so many levels left

// The motif of a level at `Level` on the ramp, drawn with weights; the first levels use the motifs that
// work in a small room.
TMotif MotifFor(double Level, TRng& Rng)
{
    // compact, storage, row, ring, tworooms, hall, pillars, ongoals, maze, tiny
    static const std::vector<int> kEarly = {14, 14, 10, 6, 10, 12, 6, 10, 4, 14};
    static const std::vector<int> kLater = {10, 13, 9, 8, 12, 13, 9, 9, 9, 8};
    static const std::vector<int> kLast = {7, 15, 10, 10, 9, 16, 7, 7, 12, 7};
    return static_cast<TMotif>(PickWeighted(Rng, Level < 100                 ? kEarly
                                                 : Level < kLevelCount - 400 ? kLater
                                                                             : kLast));
}

// Boxes of a level at `Level` on the ramp: one, then two, three from level 40, and from level 100 three
// to five rising to six to eight; now and then one fewer or more, and in the last levels some of nine
// or ten in the motifs whose rooms stay narrow.
int BoxesFor(double Level, TMotif Motif, TRng& Rng)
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
    const double t = (Level - 100) / (kLevelCount - 100);
    const bool Narrow = Motif == TMotif::Storage || Motif == TMotif::Hall || Motif == TMotif::Maze ||
                        Motif == TMotif::Ring || Motif == TMotif::Row;
    if (Level >= kLevelCount - 400 && Motif == TMotif::Hall && Rng.Chance(1, 5)) {
        return Rng.Range(9, 10);
    }
    // The motifs of open rooms stay at fewer boxes (their rooms grow instead), the narrow ones take more.
    const double Base = Narrow ? 3.6 + 4.2 * t : Motif == TMotif::Tiny ? 3.5 + 2.5 * t : 3.5 + 2.8 * t;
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
    // The most each motif's rooms can take and still give starts (storage rooms, rings and pillar
    // halls of six boxes mostly gave none).
    const bool Five = Motif == TMotif::Tiny || Motif == TMotif::Storage || Motif == TMotif::Ring ||
                      Motif == TMotif::PillarHall;
    const int Most = Motif == TMotif::Hall                           ? 8
                     : Motif == TMotif::Maze || Motif == TMotif::Row ? 7
                     : Five                                          ? 5
                                                                     : 6;
    return std::clamp(Boxes, 3, Most);
}

// The floor a level aims at: from about 12 cells in the first levels to about 50 in the last, more for
// the motifs made of halls and corridors, far fewer for a tiny level, and drawn about that.
int FloorFor(double Level, TMotif Motif, int Boxes, TRng& Rng)
{
    const double t = (Level - 2) / (kLevelCount - 2);
    double Floor = 14 + 42 * std::pow(t, 0.6);
    switch (Motif) {
    case TMotif::Tiny:
        return Boxes + std::max(2, static_cast<int>(Floor / 4)) + Rng.Range(0, 2) + Boxes;
    case TMotif::Maze:
    case TMotif::Hall:
        Floor *= 1.2;
        break;
    case TMotif::PillarHall:
        Floor *= 1.1;
        break;
    default:
        break;
    }
    Floor *= 0.75 + Rng.Below(51) / 100.0;
    // No more floor than the reverse search can take for the boxes (narrow rooms need fewer positions).
    const bool Narrow = Motif == TMotif::Hall || Motif == TMotif::Maze || Motif == TMotif::Row;
    if (Narrow && Boxes >= 7) {
        // Halls and corridors keep few positions whatever the ways: room to travel instead.
        return std::clamp(static_cast<int>(Floor), Boxes * 5, 70);
    }
    int Most = Boxes * 3 + 5;
    while (Ways(Most + 1, Boxes) <= (Narrow ? 2.4e7 : 3e6) && Most < 90) {
        ++Most;
    }
    return std::clamp(static_cast<int>(Floor), Boxes * 3 + 5, Most);
}

// The detour a level's start is chosen for (pushes beyond its lower bound): none in the first levels,
// then two to four, and from level 100 rising from four to sixteen.
int DetourFor(double Level)
{
    if (Level < 10) {
        return 0;
    }
    if (Level < 100) {
        return 2 + static_cast<int>(2 * (Level - 10) / 90);
    }
    const int d = 4 + static_cast<int>(12 * (Level - 100) / (kLevelCount - 100));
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

namespace {

// The lessons: levels 2 to 30, each made for one idea, in the order a beginner meets them.
struct TLesson
{
    const char* idea;
    TMotif motif;
    int boxes;
    int floor;
    int detour;    // aimed at, and at least this much from 7 on
    int maxPushes; // a short level stays short
    bool trap;     // a wrong push at the start loses the level
};

const TLesson kLessons[] = {
    {"one push puts the box on its goal", TMotif::Tiny, 1, 6, 0, 3, false},
    {"walk round the box to push it another way", TMotif::Compact, 1, 12, 0, 8, false},
    {"a box pushed into a corner stays there for good", TMotif::Compact, 1, 14, 0, 10, true},
    {"a box pushed against a wall can only slide along it", TMotif::Hall, 1, 14, 0, 12, true},
    {"two boxes, two goals", TMotif::Compact, 2, 14, 0, 14, false},
    {"one box stands in the other's way", TMotif::Compact, 2, 14, 2, 16, false},
    {"a storage room: the far goal is filled first", TMotif::Storage, 2, 16, 0, 16, false},
    {"a box starts on a goal and must leave it", TMotif::OnGoals, 2, 15, 2, 16, false},
    {"a box parked out of the way lets the other past", TMotif::Hall, 2, 16, 2, 20, false},
    {"two rooms and one door", TMotif::TwoRooms, 2, 18, 2, 20, false},
    {"a row of goals beside a shelf", TMotif::Row, 2, 18, 2, 20, false},
    {"a ring of goals round a pillar", TMotif::Ring, 2, 20, 2, 20, false},
    {"pillars to push round", TMotif::PillarHall, 2, 18, 2, 20, false},
    {"a maze of corridors", TMotif::Maze, 2, 22, 2, 24, false},
    {"very few cells: every step counts", TMotif::Tiny, 2, 11, 0, 16, false},
    {"three boxes", TMotif::Compact, 3, 18, 2, 24, false},
    {"a wrong first push loses", TMotif::Compact, 2, 16, 2, 24, true},
    {"a storage room of three, filled from the back", TMotif::Storage, 3, 19, 2, 26, false},
    {"two boxes start on goals, both must move", TMotif::OnGoals, 3, 18, 2, 26, false},
    {"an L-shaped hall", TMotif::Hall, 3, 20, 2, 28, false},
    {"a row of three goals", TMotif::Row, 3, 20, 2, 28, false},
    {"the ring again, three boxes", TMotif::Ring, 3, 22, 2, 28, false},
    {"two rooms: bring the boxes through the door in turn", TMotif::TwoRooms, 3, 20, 4, 30, false},
    {"a longer detour", TMotif::Compact, 3, 20, 6, 32, false},
    {"pillars and three boxes", TMotif::PillarHall, 3, 20, 4, 32, false},
    {"a maze with three boxes", TMotif::Maze, 3, 20, 4, 34, false},
    {"a crowded little room", TMotif::Tiny, 3, 12, 2, 30, false},
    {"boxes on goals in the way of the others", TMotif::OnGoals, 3, 20, 4, 34, false},
    {"a storage room behind a passage", TMotif::Storage, 3, 21, 4, 36, false},
};
constexpr int kLessonCount = static_cast<int>(std::size(kLessons));
static_assert(kLessonCount == 29, "the lessons are levels 2 to 30");

// Levels of the ramp: 31 to 1775.
constexpr int kRampMade = kLevelCount - 31;

} // namespace

const char* LessonIdea(int Level)
{
    return Level >= 2 && Level < 2 + kLessonCount ? kLessons[Level - 2].idea : nullptr;
}

int PoolSize()
{
    return kLessonCount + kRampMade + kRampMade / kSpareEvery;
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
    TAim Aim;
    if (Index < kLessonCount) {
        const TLesson& l = kLessons[Index];
        const int Level = Index + 2;
        Aim.lesson = Level;
        Aim.motif = l.motif;
        Aim.boxes = l.boxes;
        Aim.floor = l.floor;
        Aim.states = StatesOnRamp(Level);
        Aim.detour = l.detour;
        Aim.minDetour = Level >= 7 ? l.detour : 0;
        Aim.minPushes = Level < kFewestPushesFrom ? 1 : 7;
        Aim.maxPushes = l.maxPushes;
        Aim.trap = l.trap;
        // The box of "walk round" turns; the boxes of a lesson all move, unless it is about leaving goals.
        Aim.maxStraightPercent = Level == 3 ? 0 : 100;
        Aim.maxOnGoal = l.motif == TMotif::OnGoals ? -1 : 0;
        Aim.maxCorridorPercent = l.motif == TMotif::Maze ? 70 : 40;
        Aim.rooms = 4;
        Aim.maxPulled = 100'000;
        Aim.maxSolverStates = 20'000;
        return Aim;
    }
    const double Level = 31 + (Index - kLessonCount + 0.5) * kRampMade / (PoolSize() - kLessonCount);
    Aim.motif = MotifFor(Level, Rng);
    Aim.boxes = BoxesFor(Level, Aim.motif, Rng);
    Aim.floor = FloorFor(Level, Aim.motif, Aim.boxes, Rng);
    Aim.states = StatesOnRamp(Level);
    Aim.detour = DetourFor(Level);
    Aim.minDetour = Level < 30 ? 0 : 2;
    Aim.minPushes = Level < kFewestPushesFrom ? 1 : 7;
    Aim.minPushesPerBoxTimes10 = Level >= 1150 ? 78 : Level >= 250 ? 62 : Level >= 100 ? 45 : 0;
    if (Aim.motif == TMotif::Tiny || Aim.boxes >= 7) {
        // A crowded room or one of many boxes asks for fewer pushes a box.
        Aim.minPushesPerBoxTimes10 =
            std::min(Aim.minPushesPerBoxTimes10, Aim.motif == TMotif::Tiny ? 42 : 58);
    }
    Aim.maxStraightPercent = Level >= 100 ? 20 : 50;
    Aim.maxMoves = Level >= 1500 ? 600 : 800;
    Aim.symmetric =
        Level >= 10 && Rng.Chance(1, 5) &&
        (Aim.motif == TMotif::Compact || Aim.motif == TMotif::OnGoals || Aim.motif == TMotif::Tiny);
    Aim.maxCorridorPercent = Aim.motif == TMotif::Maze ? 70 : Aim.motif == TMotif::Hall ? 30 : 22;
    Aim.minCorridorPercent = Aim.motif == TMotif::Tiny || Aim.symmetric ? 0 : 8;
    Aim.rooms = Level < 100 ? 2 : 1;
    Aim.maxPulled = Level < 100 ? 150'000 : 350'000;
    const bool Narrow = Aim.motif == TMotif::Hall || Aim.motif == TMotif::Maze || Aim.motif == TMotif::Row;
    Aim.maxWays = Narrow && Aim.boxes >= 7 ? 1e15 : Narrow || Aim.motif == TMotif::Storage ? 3e7 : 4e6;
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
    // The lessons come first, in their order, right after the fixed levels.
    std::vector<TMade> Placed = Fixed;
    std::stable_sort(Pool.begin(), Pool.end(), [](const TMade& a, const TMade& b) {
        return (a.lesson > 0) != (b.lesson > 0) ? a.lesson > 0 : a.lesson < b.lesson;
    });
    std::size_t Lessons = 0;
    while (Lessons < Pool.size() && Pool[Lessons].lesson > 0) {
        if (Pool[Lessons].lesson != static_cast<int>(Placed.size())) {
            Log << "lesson for level " << Pool[Lessons].lesson << " placed at level " << Placed.size()
                << "\n";
        }
        Placed.push_back(std::move(Pool[Lessons]));
        ++Lessons;
    }
    Pool.erase(Pool.begin(), Pool.begin() + static_cast<std::ptrdiff_t>(Lessons));
    // Pool entries keep their place among equals, so the order does not depend on the sort.
    std::stable_sort(Pool.begin(), Pool.end(),
                     [](const TMade& a, const TMade& b) { return a.facts.states < b.facts.states; });
    std::vector<levelkit::TPuzzle> puzzles;
    std::set<std::string> keys;
    for (const TMade& m : Placed) {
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
    int Spare = static_cast<int>(Pool.size() + Placed.size()) - Count;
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
