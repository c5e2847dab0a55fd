// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level generator: rooms stay in one piece and stand walls in their open halls, every motif builds
// the room its name promises with as many goals as boxes, the complete reverse search gives every start
// and every position its least pushes and measures how forced a solution is, a made level obeys every
// rule of the collection the same way each time for a seed, and the ramp puts levels in order, the
// lessons first, and leaves out repeats.

#include "Generate.h"
#include "LevelMeasures.h"
#include "Motifs.h"
#include "PullSearch.h"
#include "Ramp.h"
#include "Rooms.h"
#include "SokoSolver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace levelgen;
using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

bool FloorJoined(const TPlan& p)
{
    const auto First = std::find(p.floor.begin(), p.floor.end(), 1);
    if (First == p.floor.end()) {
        return false;
    }
    std::vector<bool> Seen(p.floor.size(), false);
    std::vector<int> Queue{static_cast<int>(First - p.floor.begin())};
    Seen[Queue[0]] = true;
    const int dx[4] = {0, 0, 1, -1};
    const int dy[4] = {-1, 1, 0, 0};
    for (std::size_t i = 0; i < Queue.size(); ++i) {
        for (int d = 0; d < 4; ++d) {
            const int x = Queue[i] % p.w + dx[d];
            const int y = Queue[i] / p.w + dy[d];
            if (p.At(x, y) && !Seen[y * p.w + x]) {
                Seen[y * p.w + x] = true;
                Queue.push_back(y * p.w + x);
            }
        }
    }
    return static_cast<int>(Queue.size()) == p.FloorCount();
}

bool HasOpenHall(const TPlan& p)
{
    for (int Turn = 0; Turn < 2; ++Turn) {
        const int bw = Turn ? 4 : 3;
        const int bh = Turn ? 3 : 4;
        for (int y = 0; y + bh <= p.h; ++y) {
            for (int x = 0; x + bw <= p.w; ++x) {
                bool Open = true;
                for (int dy = 0; dy < bh && Open; ++dy) {
                    for (int dx = 0; dx < bw && Open; ++dx) {
                        Open = p.At(x + dx, y + dy);
                    }
                }
                if (Open) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A level from a few rows drawn in the top left corner of the frame, walls everywhere else.
TPuzzle Drawn(const std::vector<std::string>& Art)
{
    std::vector<std::string> Rows(LevelRowCount, std::string(LevelColumns, '#'));
    for (std::size_t y = 0; y < Art.size(); ++y) {
        Rows[y + 1].replace(2, Art[y].size(), Art[y]);
    }
    TPuzzle p;
    EXPECT_TRUE(p.Parse(Rows));
    return p;
}

int OptimalPushes(const TPuzzle& p)
{
    levelkit::TSolveLimits Limits;
    Limits.maxNodes = 2'000'000;
    const levelkit::TSolveResult r = levelkit::Solve(p, Limits);
    return r.status == levelkit::TSolveResult::TStatus::Solved && r.optimal
               ? static_cast<int>(r.pushes.size())
               : -1;
}

// A weighted pick makes one draw of the total weight and never lands on a weight of 0; weights that add
// up to 0 give no pick and no draw, so the generator's later draws stay where they were.
TEST(Rooms, WeightedPickDrawsOnceFromTheTotal)
{
    TRng Rng(7);
    TRng Twin(7);
    const std::vector<int> Weights = {0, 3, 0, 1};
    for (int i = 0; i < 200; ++i) {
        const int Expected = Twin.Below(4) < 3 ? 1 : 3;
        ASSERT_EQ(PickWeighted(Rng, Weights), Expected);
    }
    EXPECT_EQ(PickWeighted(Rng, {0, 0}), -1);
    EXPECT_EQ(PickWeighted(Rng, {}), -1);
    EXPECT_EQ(Rng.Next(), Twin.Next());
}

// Every room is one piece without dead ends; walls stand in its open halls; a room asked to be symmetric
// is, but for the rare one whose largest part is not.
TEST(Rooms, StayInOnePieceWithWallsInTheirHalls)
{
    int Rooms = 0, Halls = 0, HallsLeftOpen = 0, SymmetricAsked = 0, Symmetric = 0;
    for (int Style = 0; Style < 2; ++Style) {
        for (int Symmetry = 0; Symmetry < 4; ++Symmetry) {
            for (int Seed = 1; Seed <= 25; ++Seed) {
                TRoomRecipe Recipe;
                Recipe.w = 6 + Seed % 4;
                Recipe.h = 5 + Seed % 3;
                Recipe.style = static_cast<TRoomStyle>(Style);
                Recipe.walls = Recipe.w * Recipe.h / 9;
                Recipe.symmetry = static_cast<TRoomSymmetry>(Symmetry);
                for (bool BreakHalls : {false, true}) {
                    Recipe.breakHalls = BreakHalls;
                    TRng Rng(static_cast<std::uint64_t>(Seed * 8 + Symmetry * 2 + Style));
                    const TPlan Plan = BuildRoom(Rng, Recipe);
                    if (Plan.FloorCount() == 0) {
                        continue;
                    }
                    ASSERT_TRUE(FloorJoined(Plan));
                    for (int y = 0; y < Plan.h; ++y) {
                        for (int x = 0; x < Plan.w; ++x) {
                            const int Around =
                                Plan.At(x - 1, y) + Plan.At(x + 1, y) + Plan.At(x, y - 1) + Plan.At(x, y + 1);
                            EXPECT_TRUE(!Plan.At(x, y) || Around >= 2) << "a dead end at " << x << "," << y;
                        }
                    }
                    ++Rooms;
                    (BreakHalls ? HallsLeftOpen : Halls) += HasOpenHall(Plan) ? 1 : 0;
                    if (Symmetry != 0 && BreakHalls) {
                        ++SymmetricAsked;
                        Symmetric += levelkit::SymmetricLayout(PlaceCentred(Plan)) ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(Halls * 2, Rooms / 2) << "most rooms left alone keep an open hall";
    EXPECT_LT(HallsLeftOpen * 10, Rooms / 2) << "few rooms keep one when walls are stood in them";
    EXPECT_GT(Symmetric * 10, SymmetricAsked * 8);
}

// Whether some floor cell, walled up, parts the floor so that every goal lies on one side and every one
// of `Places` on the other: a single door between them.
bool OneDoorBetween(const TPuzzle& p, const std::vector<int>& Places)
{
    for (int Door = 0; Door < LevelCellCount; ++Door) {
        if (p.wall[Door] || p.goal[Door]) {
            continue;
        }
        TPuzzle Shut = p;
        Shut.wall[Door] = true;
        int From = -1;
        for (int c = 0; c < LevelCellCount && From < 0; ++c) {
            From = p.goal[c] ? c : -1;
        }
        std::vector<bool> Seen(LevelCellCount, false);
        std::vector<int> Queue{From};
        Seen[From] = true;
        for (std::size_t i = 0; i < Queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Queue[i] + kDelta[d];
                if (!Shut.wall[n] && !Seen[n]) {
                    Seen[n] = true;
                    Queue.push_back(n);
                }
            }
        }
        bool Parted = true;
        for (int c = 0; c < LevelCellCount && Parted; ++c) {
            Parted = !p.goal[c] || Seen[c];
        }
        for (int c : Places) {
            Parted = Parted && !Seen[c] && c != Door;
        }
        if (Parted) {
            return true;
        }
    }
    return false;
}

// Every motif builds rooms in one piece within the frame, with as many goals as boxes on floor, and the
// room its name promises: the storage room's goals side by side behind one door, a straight row of
// goals, a ring of goals round a pillar, two rooms with the goals and the boxes' places on either side of
// one door, a hall at least half again as long as wide (or bent into an L), a pillar standing alone, a
// maze with a fifth of its floor or more in corridor, a tiny room, and boxes asked to start on goals.
TEST(Motifs, EachBuildsTheRoomItsNamePromises)
{
    for (int m = 0; m < kMotifCount; ++m) {
        const TMotif Motif = static_cast<TMotif>(m);
        SCOPED_TRACE(MotifName(Motif));
        EXPECT_EQ(MotifNamed(MotifName(Motif)), Motif);
        int Built = 0;
        for (int Seed = 1; Seed <= 40; ++Seed) {
            TRng Rng(static_cast<std::uint64_t>(Seed * 31 + m));
            const int Boxes = 3 + Seed % 3;
            const int Floor = Motif == TMotif::Tiny ? 12 : 24 + Seed % 4 * 6;
            TMotifRoom Made;
            if (!BuildMotifRoom(Rng, Motif, Boxes, Floor, false, Made)) {
                continue;
            }
            ++Built;
            const TPuzzle& p = Made.room;
            ASSERT_EQ(std::count(p.goal.begin(), p.goal.end(), true), Boxes);
            const levelkit::TExtent e = levelkit::ExtentOf(p);
            ASSERT_GE(e.x0, 2);
            ASSERT_GE(e.y0, 1);
            ASSERT_LE(e.x0 + e.width, LevelColumns - 1);
            ASSERT_LE(e.y0 + e.height, LevelRowCount - 1);
            std::vector<bool> Seen(LevelCellCount, false);
            int First = 0;
            while (p.wall[First]) {
                ++First;
            }
            std::vector<int> Queue{First};
            Seen[First] = true;
            for (std::size_t i = 0; i < Queue.size(); ++i) {
                for (int d = 1; d <= 4; ++d) {
                    const int n = Queue[i] + kDelta[d];
                    if (!p.wall[n] && !Seen[n]) {
                        Seen[n] = true;
                        Queue.push_back(n);
                    }
                }
            }
            ASSERT_EQ(static_cast<int>(Queue.size()), e.floor) << "the floor in one piece";
            std::vector<int> Goals;
            for (int c = 0; c < LevelCellCount; ++c) {
                if (p.goal[c]) {
                    ASSERT_FALSE(p.wall[c]);
                    Goals.push_back(c);
                }
            }
            switch (Motif) {
            case TMotif::Storage:
                EXPECT_EQ(levelkit::GoalAreas(p), 1);
                EXPECT_TRUE(OneDoorBetween(p, Made.boxPlaces));
                break;
            case TMotif::Row: {
                bool SameRow = true, SameColumn = true;
                for (int g : Goals) {
                    SameRow = SameRow && g / LevelColumns == Goals[0] / LevelColumns;
                    SameColumn = SameColumn && g % LevelColumns == Goals[0] % LevelColumns;
                }
                EXPECT_TRUE(SameRow || SameColumn);
                break;
            }
            case TMotif::Ring: {
                EXPECT_EQ(levelkit::GoalAreas(p), 1);
                // A pillar: a wall cell inside the floor's box that touches every goal's 3 x 3 block
                // or lies within two cells of it.
                bool Pillar = false;
                for (int c = 0; c < LevelCellCount && !Pillar; ++c) {
                    if (!p.wall[c] || c % LevelColumns <= e.x0 || c % LevelColumns >= e.x0 + e.width - 1 ||
                        c / LevelColumns <= e.y0 || c / LevelColumns >= e.y0 + e.height - 1) {
                        continue;
                    }
                    Pillar = std::all_of(Goals.begin(), Goals.end(), [&](int g) {
                        return std::abs(g % LevelColumns - c % LevelColumns) <= 2 &&
                               std::abs(g / LevelColumns - c / LevelColumns) <= 2;
                    });
                }
                EXPECT_TRUE(Pillar);
                break;
            }
            case TMotif::TwoRooms:
                EXPECT_TRUE(OneDoorBetween(p, Made.boxPlaces));
                break;
            case TMotif::Hall: {
                // Long, or an L: then its box is mostly wall.
                const int Longer = std::max(e.width, e.height);
                const int Shorter = std::min(e.width, e.height);
                EXPECT_TRUE(2 * Longer >= 3 * Shorter || 5 * e.floor <= 3 * e.width * e.height)
                    << e.width << " x " << e.height << ", floor " << e.floor;
                break;
            }
            case TMotif::PillarHall: {
                int Alone = 0;
                for (int c = 0; c < LevelCellCount; ++c) {
                    int Floor4 = 0;
                    for (int d = 1;
                         d <= 4 && p.wall[c] && c + kDelta[d] >= 0 && c + kDelta[d] < LevelCellCount; ++d) {
                        Floor4 += p.wall[c + kDelta[d]] ? 0 : 1;
                    }
                    Alone += p.wall[c] && Floor4 == 4 ? 1 : 0;
                }
                EXPECT_GE(Alone, 1);
                break;
            }
            case TMotif::Maze:
                EXPECT_GE(levelkit::CorridorCells(p) * 5, e.floor);
                break;
            case TMotif::Tiny:
                EXPECT_LE(e.floor, 2 * Floor);
                break;
            case TMotif::OnGoals:
                EXPECT_GE(Made.minOnGoal, 1);
                EXPECT_GE(Made.maxOnGoal, Made.minOnGoal);
                break;
            case TMotif::Compact:
            case TMotif::Count:
                break;
            }
        }
        EXPECT_GE(Built, 10);
    }
}

// Every start the reverse search offers needs exactly the pushes it says (the solver, itself checked
// against a plain breadth-first search, agrees), comes with its bound, and keeps the query's limits.
TEST(PullSearch, StartsComeWithTheirLeastPushes)
{
    std::vector<TPuzzle> Rooms = {
        Drawn({"#######", "#@ .  #", "# # # #", "#  .  #", "#######"}),
        Drawn({"########", "#@     #", "# .#   #", "#   #. #", "#      #", "########"}),
        Drawn({"#######", "#@    #", "#  #  #", "# ..  #", "#     #", "#######"}),
    };
    for (int Seed = 1; Seed <= 6; ++Seed) {
        TRng Rng(static_cast<std::uint64_t>(Seed));
        TMotifRoom Made;
        if (BuildMotifRoom(Rng, TMotif::Compact, 2 + Seed % 2, 20, false, Made)) {
            Rooms.push_back(Made.room);
        }
    }
    ASSERT_GE(Rooms.size(), 6u);
    for (std::size_t r = 0; r < Rooms.size(); ++r) {
        SCOPED_TRACE("room " + std::to_string(r));
        TStartQuery Query;
        Query.keep = 5;
        Query.minPushes = 2;
        Query.maxOnGoal = 1;
        TPullStats Stats;
        const std::vector<TStart> Starts = FindStarts(Rooms[r], Query, &Stats);
        ASSERT_FALSE(Starts.empty());
        EXPECT_TRUE(Stats.complete);
        std::set<std::vector<int>> Boxes;
        for (const TStart& s : Starts) {
            EXPECT_TRUE(Boxes.insert(s.start.boxes).second) << "two starts with the same boxes";
            EXPECT_EQ(OptimalPushes(s.start), s.pushes);
            EXPECT_GE(s.pushes, Query.minPushes);
            EXPECT_LE(s.pushes, Stats.depth);
            levelkit::TPushBound Bound(s.start);
            EXPECT_EQ(Bound.Pushes(s.start.boxes), s.bound);
            int OnGoal = 0;
            for (int b : s.start.boxes) {
                OnGoal += s.start.goal[b] ? 1 : 0;
            }
            EXPECT_EQ(OnGoal, s.onGoal);
            EXPECT_LE(OnGoal, Query.maxOnGoal);
        }
        // Best first: by detour, then by pushes.
        for (std::size_t i = 1; i < Starts.size(); ++i) {
            EXPECT_GE(Query.score(Starts[i - 1]), Query.score(Starts[i]));
        }
        // Cut short, the search still knows the layers it finished: their starts are as exact.
        TStartQuery Small = Query;
        Small.maxStates = Stats.states / 3;
        TPullStats Cut;
        for (const TStart& s : FindStarts(Rooms[r], Small, &Cut)) {
            EXPECT_FALSE(Cut.complete);
            EXPECT_LE(s.pushes, Cut.depth);
            EXPECT_EQ(OptimalPushes(s.start), s.pushes);
        }
        EXPECT_LT(Cut.depth, Stats.depth);
    }
    // The farthest start of a corridor is known: the box three pushes from its goal, where the player
    // still has room behind it; and a room whose boxes cannot leave their goals offers no start.
    TStartQuery Far;
    Far.minPushes = 1;
    const std::vector<TStart> Corridor = FindStarts(Drawn({"#######", "#@   .#", "#######"}), Far, nullptr);
    ASSERT_FALSE(Corridor.empty());
    EXPECT_EQ(Corridor.front().pushes, 3);
    EXPECT_EQ(Corridor.front().start.boxes, std::vector<int>{2 * LevelColumns + 4});
    EXPECT_TRUE(FindStarts(Drawn({"#####", "#.@.#", "#####"}), Far, nullptr).empty());
}

// The kept search knows the least pushes of every position it found (the solver agrees) and none of a
// position that cannot be solved; along a solution it tells how many positions allow exactly one optimal
// push and how many pushes do not lower the bound, as counting with the solver does.
TEST(PullSearch, KnowsEveryPositionAndHowForcedASolutionIs)
{
    // Rooms with their goals; the starts are the reverse search's farthest ones.
    const std::vector<std::vector<std::string>> Arts = {
        {"#######", "#@  . #", "#  #  #", "# .   #", "#######"},
        {"########", "#@     #", "# .#   #", "#   #. #", "#      #", "########"},
        {"######", "#.  ##", "#   @#", "#.   #", "######"},
    };
    for (const auto& Art : Arts) {
        SCOPED_TRACE(Art[1]);
        const TPuzzle Room = Drawn(Art);
        const TReverseSpace Space(Room, 1'000'000);
        ASSERT_TRUE(Space.Stats().complete);
        TStartQuery Query;
        Query.maxOnGoal = 0;
        const std::vector<TStart> Starts = Space.Starts(Query);
        ASSERT_FALSE(Starts.empty());
        const TPuzzle& Start = Starts.front().start;
        levelkit::TSolveLimits Limits;
        const levelkit::TSolveResult Solved = levelkit::Solve(Start, Limits);
        ASSERT_TRUE(Solved.optimal);
        EXPECT_EQ(Space.Pushes(Start.boxes, Start.player), static_cast<int>(Solved.pushes.size()));
        // Counted with the solver: before each push, the pushes after which the rest still takes one
        // push fewer; and whether the push lowers the bound.
        TPuzzle p = Start;
        levelkit::TPushBound Bound(Start);
        int OnlyOne = 0, NotLowering = 0;
        for (const levelkit::TPush& Push : Solved.pushes) {
            const int Left = OptimalPushes(p);
            int Optimal = 0;
            for (std::size_t k = 0; k < p.boxes.size(); ++k) {
                for (int d = 1; d <= 4; ++d) {
                    const int b = p.boxes[k];
                    if (p.wall[b + kDelta[d]] || p.IsBox(b + kDelta[d]) || p.wall[b - kDelta[d]] ||
                        p.IsBox(b - kDelta[d]) || levelkit::PushesToLurd(p, {{b, d}}).empty()) {
                        continue;
                    }
                    TPuzzle After = p;
                    After.boxes[k] = b + kDelta[d];
                    std::sort(After.boxes.begin(), After.boxes.end());
                    After.player = b;
                    const bool Done = std::all_of(After.boxes.begin(), After.boxes.end(),
                                                  [&](int c) { return After.goal[c]; });
                    const int Rest = Done ? 0 : OptimalPushes(After);
                    EXPECT_EQ(Space.Pushes(After.boxes, After.player), Rest);
                    Optimal += Rest == Left - 1 ? 1 : 0;
                }
            }
            OnlyOne += Optimal == 1 ? 1 : 0;
            const int Before = Bound.Pushes(p.boxes);
            *std::find(p.boxes.begin(), p.boxes.end(), Push.box) = Push.box + kDelta[Push.dir];
            std::sort(p.boxes.begin(), p.boxes.end());
            p.player = Push.box;
            NotLowering += Bound.Pushes(p.boxes) >= Before ? 1 : 0;
        }
        const TForcedShares Shares = ForcedShares(Space, Start, Solved.pushes);
        const double n = static_cast<double>(Solved.pushes.size());
        EXPECT_DOUBLE_EQ(Shares.onlyOne, 100.0 * OnlyOne / n);
        EXPECT_DOUBLE_EQ(Shares.notLowering, 100.0 * NotLowering / n);
    }
}

TEST(Generator, SameSeedSameLevel)
{
    TAim Aim;
    Aim.boxes = 3;
    Aim.floor = 22;
    Aim.states = 60;
    Aim.minPushes = 7;
    Aim.detour = 2;
    const TMade a = MakeLevel(7, Aim);
    const TMade b = MakeLevel(7, Aim);
    ASSERT_EQ(a.facts.boxes, 3);
    EXPECT_EQ(a.level.rows, b.level.rows);
    EXPECT_EQ(a.level.lurd, b.level.lurd);
    EXPECT_EQ(a.facts.states, b.facts.states);
    EXPECT_NE(MakeLevel(8, Aim).level.rows, a.level.rows);
}

// Levels made for places along the ramp keep the rules of the collection and what their aim asks for;
// the stored solution is push-optimal and its facts are the level's own.
TEST(Generator, LevelsKeepTheRulesAndTheirAim)
{
    for (int Index : {3, 60, 300, 900}) {
        SCOPED_TRACE("pool entry " + std::to_string(Index));
        TRng Rng(MixSeed(20261227, static_cast<std::uint64_t>(Index)));
        const TAim Aim = AimFor(Index, Rng);
        const TMade Made = MakeLevel(Rng.Next(), Aim);
        ASSERT_EQ(Made.facts.boxes, Aim.boxes);
        const TLevel& Level = Made.level;
        ASSERT_EQ(Level.rows.size(), static_cast<std::size_t>(LevelRowCount));
        TPuzzle p;
        std::string Error;
        ASSERT_TRUE(p.Parse(Level.rows, &Error)) << Error;
        EXPECT_EQ(p.boxes.size(), static_cast<std::size_t>(std::count(p.goal.begin(), p.goal.end(), true)));
        EXPECT_TRUE(std::any_of(p.boxes.begin(), p.boxes.end(), [&](int b) { return !p.goal[b]; }));
        for (int x = 0; x < LevelColumns; ++x) {
            for (int y = 0; y < LevelRowCount; ++y) {
                if (x <= 1 || x == LevelColumns - 1 || y == 0 || y == LevelRowCount - 1) {
                    EXPECT_TRUE(p.wall[y * LevelColumns + x]) << x << "," << y;
                }
            }
        }
        EXPECT_TRUE(PlaysOnBoard(Level.rows, Level.lurd));
        EXPECT_LE(levelkit::IdleBoxes(p, Level.lurd), 1);
        EXPECT_EQ(OptimalPushes(p), Made.facts.pushes);
        const TLevelFacts Facts = FactsOf(p, Level.lurd, Made.facts.states);
        EXPECT_EQ(Facts.pushes, Made.facts.pushes);
        EXPECT_EQ(Facts.moves, Made.facts.moves);
        EXPECT_EQ(Facts.bound, Made.facts.bound);
        EXPECT_EQ(Facts.straight, Made.facts.straight);
        EXPECT_GE(Facts.Detour(), Aim.minDetour);
        EXPECT_GE(Facts.pushes, Aim.minPushes);
        EXPECT_GE(Facts.pushes * 10, Aim.boxes * Aim.minPushesPerBoxTimes10);
        EXPECT_LE(Facts.moves, Aim.maxMoves);
        EXPECT_LE(Facts.straight * 100, Aim.maxStraightPercent * Facts.moved);
        if (Aim.symmetric) {
            EXPECT_TRUE(Facts.symmetric);
        }
    }
}

TEST(Generator, FixedLevelsComeWithOptimalSolutions)
{
    const TMade One = FixedLevel(1);
    EXPECT_EQ(One.level.rows[11], "#### $  $          ..####");
    EXPECT_TRUE(PlaysOnBoard(One.level.rows, One.level.lurd));
    EXPECT_EQ(One.facts.pushes, 97);
    EXPECT_TRUE(PlaysOnBoard(FixedLevel(0).level.rows, FixedLevel(0).level.lurd));
}

// A made level for the ramp: a room of w x h floor with one box pushed along its top row.
TMade Room(int w, int h, int States, int Pushes = 7)
{
    std::string Inside(w + 2, ' ');
    Inside.front() = Inside.back() = '#';
    std::vector<std::string> Art(h + 2, Inside);
    Art.front() = Art.back() = std::string(w + 2, '#');
    Art[1][1] = '@';
    Art[1][2] = '$';
    Art[1][w] = '.';
    TMade m;
    m.level.rows = Drawn(Art).Rows();
    m.level.lurd = std::string(w - 2, 'R');
    m.facts.boxes = 1;
    m.facts.states = States;
    m.facts.pushes = Pushes;
    m.facts.bound = Pushes - 2;
    return m;
}

// The ramp puts levels in order of the solver's states and leaves out what may not stand: a repeat of
// any level, turned or mirrored; a floor plan within four cells of one of the 100 before it; from
// level 10 on, a level solved in six pushes or fewer; and, while spares last, the weaker of two
// neighbours.
TEST(Ramp, PutsLevelsInOrderAndLeavesOutRepeats)
{
    // Rooms whose floor plans differ in more than four cells from each other.
    std::vector<TMade> Rooms;
    for (int i = 0; i < 12; ++i) {
        Rooms.push_back(Room(4 + i, 2 + i, 1000 - 10 * i));
    }
    const std::vector<TMade> Fixed = {FixedLevel(0), FixedLevel(1)};
    std::string Report;
    auto StatesOf = [](const std::vector<TMade>& Levels) {
        std::vector<int> States;
        for (const TMade& m : Levels) {
            States.push_back(m.facts.states);
        }
        return States;
    };

    // No spares: the pool in order of states; six pushes may do at level 2.
    std::vector<TMade> Pool = Rooms;
    Pool.push_back(Room(16, 14, 1, 6));
    std::vector<TMade> Placed = Assemble(Pool, Fixed, 5, Report, 15);
    EXPECT_EQ(StatesOf(Placed),
              (std::vector<int>{1, 890, 900, 910, 920, 930, 940, 950, 960, 970, 980, 990, 1000}));

    // From level 10 on six pushes are too few: the pool runs out one level short.
    Pool.back().facts.states = 5000;
    Placed = Assemble(Pool, Fixed, 5, Report, 15);
    EXPECT_EQ(Placed.size(), 12u);
    EXPECT_NE(Report.find("solved in 6 pushes or fewer"), std::string::npos) << Report;

    // A mirrored copy and a room one pillar away from another: each is left out where it would stand
    // second (the copy before its original, the original of the near one after it).
    Pool = Rooms;
    TMade Mirrored = Rooms[5];
    for (auto& Row : Mirrored.level.rows) {
        std::reverse(Row.begin(), Row.end());
    }
    Mirrored.facts.states = 945; // before the original at 950
    Pool.push_back(Mirrored);
    TMade Pillar = Room(4 + 8, 2 + 8, 925); // just after the 12 x 10 room at 920
    Pillar.level.rows[5][7] = '#';
    Pool.push_back(Pillar);
    Placed = Assemble(Pool, Fixed, 5, Report, 14);
    ASSERT_EQ(Placed.size(), 12u) << Report;
    EXPECT_EQ(StatesOf(Placed),
              (std::vector<int>{890, 900, 910, 920, 930, 940, 945, 960, 970, 980, 990, 1000}));
    EXPECT_NE(Report.find("repeats a level"), std::string::npos) << Report;
    EXPECT_NE(Report.find("near-repeats level"), std::string::npos) << Report;

    // Spares to give: the weaker puzzle (no detour) makes way for its neighbours.
    Pool = {Rooms[0], Rooms[1], Rooms[2], Rooms[3], Rooms[4]};
    Pool[4].facts.bound = Pool[4].facts.pushes;
    Placed = Assemble(Pool, Fixed, 5, Report, 4);
    EXPECT_EQ(StatesOf(Placed), (std::vector<int>{970, 980}));
    EXPECT_NE(Report.find("weaker than a level beside it"), std::string::npos) << Report;
}

} // namespace
