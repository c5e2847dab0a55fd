// The level generator: rooms stay in one piece and stand walls in their open halls, goals come out as
// asked, the complete reverse search gives every start its least pushes, a made level obeys every rule of
// the collection the same way each time for a seed, and the ramp puts levels in order and leaves out
// repeats.

#include "Generate.h"
#include "Goals.h"
#include "LevelMeasures.h"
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
    const auto first = std::find(p.floor.begin(), p.floor.end(), 1);
    if (first == p.floor.end()) {
        return false;
    }
    std::vector<bool> seen(p.floor.size(), false);
    std::vector<int> queue{static_cast<int>(first - p.floor.begin())};
    seen[queue[0]] = true;
    const int dx[4] = {0, 0, 1, -1};
    const int dy[4] = {-1, 1, 0, 0};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (int d = 0; d < 4; ++d) {
            const int x = queue[i] % p.w + dx[d];
            const int y = queue[i] / p.w + dy[d];
            if (p.At(x, y) && !seen[y * p.w + x]) {
                seen[y * p.w + x] = true;
                queue.push_back(y * p.w + x);
            }
        }
    }
    return static_cast<int>(queue.size()) == p.FloorCount();
}

bool HasOpenHall(const TPlan& p)
{
    for (int turn = 0; turn < 2; ++turn) {
        const int bw = turn ? 4 : 3;
        const int bh = turn ? 3 : 4;
        for (int y = 0; y + bh <= p.h; ++y) {
            for (int x = 0; x + bw <= p.w; ++x) {
                bool open = true;
                for (int dy = 0; dy < bh && open; ++dy) {
                    for (int dx = 0; dx < bw && open; ++dx) {
                        open = p.At(x + dx, y + dy);
                    }
                }
                if (open) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A level from a few rows drawn in the top left corner of the frame, walls everywhere else.
TPuzzle Drawn(const std::vector<std::string>& art)
{
    std::vector<std::string> rows(LevelRowCount, std::string(LevelColumns, '#'));
    for (std::size_t y = 0; y < art.size(); ++y) {
        rows[y + 1].replace(2, art[y].size(), art[y]);
    }
    TPuzzle p;
    EXPECT_TRUE(p.Parse(rows));
    return p;
}

int OptimalPushes(const TPuzzle& p)
{
    levelkit::TSolveLimits limits;
    limits.maxNodes = 2'000'000;
    const levelkit::TSolveResult r = levelkit::Solve(p, limits);
    return r.status == levelkit::TSolveResult::TStatus::Solved && r.optimal
               ? static_cast<int>(r.pushes.size())
               : -1;
}

// A weighted pick makes one draw of the total weight and never lands on a weight of 0; weights that add
// up to 0 give no pick and no draw, so the generator's later draws stay where they were.
TEST(Rooms, WeightedPickDrawsOnceFromTheTotal)
{
    TRng rng(7);
    TRng twin(7);
    const std::vector<int> weights = {0, 3, 0, 1};
    for (int i = 0; i < 200; ++i) {
        const int expected = twin.Below(4) < 3 ? 1 : 3;
        ASSERT_EQ(PickWeighted(rng, weights), expected);
    }
    EXPECT_EQ(PickWeighted(rng, {0, 0}), -1);
    EXPECT_EQ(PickWeighted(rng, {}), -1);
    EXPECT_EQ(rng.Next(), twin.Next());
}

// Every room is one piece without dead ends; walls stand in its open halls; a room asked to be symmetric
// is, but for the rare one whose largest part is not.
TEST(Rooms, StayInOnePieceWithWallsInTheirHalls)
{
    int rooms = 0, halls = 0, hallsLeftOpen = 0, symmetricAsked = 0, symmetric = 0;
    for (int style = 0; style < 2; ++style) {
        for (int symmetry = 0; symmetry < 4; ++symmetry) {
            for (int seed = 1; seed <= 25; ++seed) {
                TRoomRecipe recipe;
                recipe.w = 6 + seed % 4;
                recipe.h = 5 + seed % 3;
                recipe.style = static_cast<TRoomStyle>(style);
                recipe.walls = recipe.w * recipe.h / 9;
                recipe.symmetry = static_cast<TRoomSymmetry>(symmetry);
                for (bool breakHalls : {false, true}) {
                    recipe.breakHalls = breakHalls;
                    TRng rng(static_cast<std::uint64_t>(seed * 8 + symmetry * 2 + style));
                    const TPlan plan = BuildRoom(rng, recipe);
                    if (plan.FloorCount() == 0) {
                        continue;
                    }
                    ASSERT_TRUE(FloorJoined(plan));
                    for (int y = 0; y < plan.h; ++y) {
                        for (int x = 0; x < plan.w; ++x) {
                            const int around =
                                plan.At(x - 1, y) + plan.At(x + 1, y) + plan.At(x, y - 1) + plan.At(x, y + 1);
                            EXPECT_TRUE(!plan.At(x, y) || around >= 2) << "a dead end at " << x << "," << y;
                        }
                    }
                    ++rooms;
                    (breakHalls ? hallsLeftOpen : halls) += HasOpenHall(plan) ? 1 : 0;
                    if (symmetry != 0 && breakHalls) {
                        ++symmetricAsked;
                        symmetric += levelkit::SymmetricLayout(PlaceCentred(plan)) ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(halls * 2, rooms / 2) << "most rooms left alone keep an open hall";
    EXPECT_LT(hallsLeftOpen * 10, rooms / 2) << "few rooms keep one when walls are stood in them";
    EXPECT_GT(symmetric * 10, symmetricAsked * 8);
}

// Goals come out as many as asked, each where a box can be drawn off it, and seldom in solid blocks.
TEST(Goals, AsManyAsAskedWhereABoxCanLeave)
{
    int goals = 0, blocky = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        TRng rng(static_cast<std::uint64_t>(seed));
        TRoomRecipe recipe;
        recipe.w = 7;
        recipe.h = 6;
        const TPuzzle room = PlaceCentred(BuildRoom(rng, recipe));
        for (int count : {1, 3, 5}) {
            TPuzzle p = room;
            if (!PlaceGoals(rng, p, count, seed % 2 == 0)) {
                EXPECT_EQ(std::count(p.goal.begin(), p.goal.end(), true), 0);
                continue;
            }
            ASSERT_EQ(std::count(p.goal.begin(), p.goal.end(), true), count);
            for (int c = 0; c < LevelCellCount; ++c) {
                if (!p.goal[c]) {
                    continue;
                }
                ASSERT_FALSE(p.wall[c]);
                bool leaves = false;
                for (int d = 1; d <= 4; ++d) {
                    leaves = leaves || (!p.wall[c + kDelta[d]] && !p.wall[c + 2 * kDelta[d]]);
                }
                EXPECT_TRUE(leaves) << "a goal no box can leave at " << c;
            }
            goals += count;
            blocky += levelkit::BlockyGoals(p);
        }
    }
    EXPECT_GT(goals, 400);
    EXPECT_LT(blocky * 10, goals) << "fewer than one goal in ten with two goals beside it";
}

// Every start the reverse search offers needs exactly the pushes it says (the solver, itself checked
// against a plain breadth-first search, agrees), comes with its bound, and keeps the query's limits.
TEST(PullSearch, StartsComeWithTheirLeastPushes)
{
    std::vector<TPuzzle> rooms = {
        Drawn({"#######", "#@ .  #", "# # # #", "#  .  #", "#######"}),
        Drawn({"########", "#@     #", "# .#   #", "#   #. #", "#      #", "########"}),
        Drawn({"#######", "#@    #", "#  #  #", "# ..  #", "#     #", "#######"}),
    };
    for (int seed = 1; seed <= 6; ++seed) {
        TRng rng(static_cast<std::uint64_t>(seed));
        TRoomRecipe recipe;
        recipe.w = 6;
        recipe.h = 6;
        TPuzzle room = PlaceCentred(BuildRoom(rng, recipe));
        if (PlaceGoals(rng, room, 2 + seed % 2, true)) {
            rooms.push_back(room);
        }
    }
    ASSERT_GE(rooms.size(), 6u);
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        SCOPED_TRACE("room " + std::to_string(r));
        TStartQuery query;
        query.keep = 5;
        query.minPushes = 2;
        query.maxOnGoal = 1;
        TPullStats stats;
        const std::vector<TStart> starts = FindStarts(rooms[r], query, &stats);
        ASSERT_FALSE(starts.empty());
        EXPECT_TRUE(stats.complete);
        std::set<std::vector<int>> boxes;
        for (const TStart& s : starts) {
            EXPECT_TRUE(boxes.insert(s.start.boxes).second) << "two starts with the same boxes";
            EXPECT_EQ(OptimalPushes(s.start), s.pushes);
            EXPECT_GE(s.pushes, query.minPushes);
            EXPECT_LE(s.pushes, stats.depth);
            levelkit::TPushBound bound(s.start);
            EXPECT_EQ(bound.Pushes(s.start.boxes), s.bound);
            int onGoal = 0;
            for (int b : s.start.boxes) {
                onGoal += s.start.goal[b] ? 1 : 0;
            }
            EXPECT_EQ(onGoal, s.onGoal);
            EXPECT_LE(onGoal, query.maxOnGoal);
        }
        // Best first: by detour, then by pushes.
        for (std::size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GE(query.score(starts[i - 1]), query.score(starts[i]));
        }
        // Cut short, the search still knows the layers it finished: their starts are as exact.
        TStartQuery small = query;
        small.maxStates = stats.states / 3;
        TPullStats cut;
        for (const TStart& s : FindStarts(rooms[r], small, &cut)) {
            EXPECT_FALSE(cut.complete);
            EXPECT_LE(s.pushes, cut.depth);
            EXPECT_EQ(OptimalPushes(s.start), s.pushes);
        }
        EXPECT_LT(cut.depth, stats.depth);
    }
    // The farthest start of a corridor is known: the box three pushes from its goal, where the player
    // still has room behind it; and a room whose boxes cannot leave their goals offers no start.
    TStartQuery far;
    far.minPushes = 1;
    const std::vector<TStart> corridor = FindStarts(Drawn({"#######", "#@   .#", "#######"}), far, nullptr);
    ASSERT_FALSE(corridor.empty());
    EXPECT_EQ(corridor.front().pushes, 3);
    EXPECT_EQ(corridor.front().start.boxes, std::vector<int>{2 * LevelColumns + 4});
    EXPECT_TRUE(FindStarts(Drawn({"#####", "#.@.#", "#####"}), far, nullptr).empty());
}

TEST(Generator, SameSeedSameLevel)
{
    TAim aim;
    aim.boxes = 3;
    aim.side = 6;
    aim.states = 60;
    aim.minPushes = 7;
    aim.detour = 2;
    const TMade a = MakeLevel(7, aim);
    const TMade b = MakeLevel(7, aim);
    ASSERT_EQ(a.facts.boxes, 3);
    EXPECT_EQ(a.level.rows, b.level.rows);
    EXPECT_EQ(a.level.lurd, b.level.lurd);
    EXPECT_EQ(a.facts.states, b.facts.states);
    EXPECT_NE(MakeLevel(8, aim).level.rows, a.level.rows);
}

// Levels made for places along the ramp keep the rules of the collection and what their aim asks for;
// the stored solution is push-optimal and its facts are the level's own.
TEST(Generator, LevelsKeepTheRulesAndTheirAim)
{
    for (int index : {3, 60, 300, 900}) {
        SCOPED_TRACE("pool entry " + std::to_string(index));
        TRng rng(MixSeed(20261213, static_cast<std::uint64_t>(index)));
        const TAim aim = AimFor(index, rng);
        const TMade made = MakeLevel(rng.Next(), aim);
        ASSERT_EQ(made.facts.boxes, aim.boxes);
        const TLevel& level = made.level;
        ASSERT_EQ(level.rows.size(), static_cast<std::size_t>(LevelRowCount));
        TPuzzle p;
        std::string error;
        ASSERT_TRUE(p.Parse(level.rows, &error)) << error;
        EXPECT_EQ(p.boxes.size(), static_cast<std::size_t>(std::count(p.goal.begin(), p.goal.end(), true)));
        EXPECT_TRUE(std::any_of(p.boxes.begin(), p.boxes.end(), [&](int b) { return !p.goal[b]; }));
        for (int x = 0; x < LevelColumns; ++x) {
            for (int y = 0; y < LevelRowCount; ++y) {
                if (x <= 1 || x == LevelColumns - 1 || y == 0 || y == LevelRowCount - 1) {
                    EXPECT_TRUE(p.wall[y * LevelColumns + x]) << x << "," << y;
                }
            }
        }
        EXPECT_TRUE(PlaysOnBoard(level.rows, level.lurd));
        EXPECT_LE(levelkit::IdleBoxes(p, level.lurd), 1);
        EXPECT_EQ(OptimalPushes(p), made.facts.pushes);
        const TLevelFacts facts = FactsOf(p, level.lurd, made.facts.states);
        EXPECT_EQ(facts.pushes, made.facts.pushes);
        EXPECT_EQ(facts.moves, made.facts.moves);
        EXPECT_EQ(facts.bound, made.facts.bound);
        EXPECT_EQ(facts.straight, made.facts.straight);
        EXPECT_GE(facts.Detour(), aim.minDetour);
        EXPECT_GE(facts.pushes, aim.minPushes);
        EXPECT_GE(facts.pushes * 10, aim.boxes * aim.minPushesPerBoxTimes10);
        EXPECT_LE(facts.moves, aim.maxMoves);
        EXPECT_LE(facts.straight * 100, aim.maxStraightPercent * facts.moved);
        if (aim.symmetric) {
            EXPECT_TRUE(facts.symmetric);
        }
    }
}

TEST(Generator, FixedLevelsComeWithOptimalSolutions)
{
    const TMade one = FixedLevel(1);
    EXPECT_EQ(one.level.rows[11], "#### $  $          ..####");
    EXPECT_TRUE(PlaysOnBoard(one.level.rows, one.level.lurd));
    EXPECT_EQ(one.facts.pushes, 97);
    EXPECT_TRUE(PlaysOnBoard(FixedLevel(0).level.rows, FixedLevel(0).level.lurd));
}

// A made level for the ramp: a room of w x h floor with one box pushed along its top row.
TMade Room(int w, int h, int states, int pushes = 7)
{
    std::string inside(w + 2, ' ');
    inside.front() = inside.back() = '#';
    std::vector<std::string> art(h + 2, inside);
    art.front() = art.back() = std::string(w + 2, '#');
    art[1][1] = '@';
    art[1][2] = '$';
    art[1][w] = '.';
    TMade m;
    m.level.rows = Drawn(art).Rows();
    m.level.lurd = std::string(w - 2, 'R');
    m.facts.boxes = 1;
    m.facts.states = states;
    m.facts.pushes = pushes;
    m.facts.bound = pushes - 2;
    return m;
}

// The ramp puts levels in order of the solver's states and leaves out what may not stand: a repeat of
// any level, turned or mirrored; a floor plan within four cells of one of the 100 before it; from
// level 10 on, a level solved in six pushes or fewer; and, while spares last, the weaker of two
// neighbours.
TEST(Ramp, PutsLevelsInOrderAndLeavesOutRepeats)
{
    // Rooms whose floor plans differ in more than four cells from each other.
    std::vector<TMade> rooms;
    for (int i = 0; i < 12; ++i) {
        rooms.push_back(Room(4 + i, 2 + i, 1000 - 10 * i));
    }
    const std::vector<TMade> fixed = {FixedLevel(0), FixedLevel(1)};
    std::string report;
    auto statesOf = [](const std::vector<TMade>& levels) {
        std::vector<int> states;
        for (const TMade& m : levels) {
            states.push_back(m.facts.states);
        }
        return states;
    };

    // No spares: the pool in order of states; six pushes may do at level 2.
    std::vector<TMade> pool = rooms;
    pool.push_back(Room(16, 14, 1, 6));
    std::vector<TMade> placed = Assemble(pool, fixed, 5, report, 15);
    EXPECT_EQ(statesOf(placed),
              (std::vector<int>{1, 890, 900, 910, 920, 930, 940, 950, 960, 970, 980, 990, 1000}));

    // From level 10 on six pushes are too few: the pool runs out one level short.
    pool.back().facts.states = 5000;
    placed = Assemble(pool, fixed, 5, report, 15);
    EXPECT_EQ(placed.size(), 12u);
    EXPECT_NE(report.find("solved in 6 pushes or fewer"), std::string::npos) << report;

    // A mirrored copy and a room one pillar away from another: each is left out where it would stand
    // second (the copy before its original, the original of the near one after it).
    pool = rooms;
    TMade mirrored = rooms[5];
    for (auto& row : mirrored.level.rows) {
        std::reverse(row.begin(), row.end());
    }
    mirrored.facts.states = 945; // before the original at 950
    pool.push_back(mirrored);
    TMade pillar = Room(4 + 8, 2 + 8, 925); // just after the 12 x 10 room at 920
    pillar.level.rows[5][7] = '#';
    pool.push_back(pillar);
    placed = Assemble(pool, fixed, 5, report, 14);
    ASSERT_EQ(placed.size(), 12u) << report;
    EXPECT_EQ(statesOf(placed),
              (std::vector<int>{890, 900, 910, 920, 930, 940, 945, 960, 970, 980, 990, 1000}));
    EXPECT_NE(report.find("repeats a level"), std::string::npos) << report;
    EXPECT_NE(report.find("near-repeats level"), std::string::npos) << report;

    // Spares to give: the weaker puzzle (no detour) makes way for its neighbours.
    pool = {rooms[0], rooms[1], rooms[2], rooms[3], rooms[4]};
    pool[4].facts.bound = pool[4].facts.pushes;
    placed = Assemble(pool, fixed, 5, report, 4);
    EXPECT_EQ(statesOf(placed), (std::vector<int>{970, 980}));
    EXPECT_NE(report.find("weaker than a level beside it"), std::string::npos) << report;
}

} // namespace
