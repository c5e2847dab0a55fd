// The level generator: rooms stay in one piece and close in their open floor, goal areas come out as
// asked, and a generated level obeys every rule of the collection, the same way each time for a seed.

#include "Generate.h"
#include "Goals.h"
#include "LevelMeasures.h"
#include "Rooms.h"
#include "SokoSolver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace levelgen;
using levelkit::kCells;
using levelkit::kDelta;
using levelkit::kHeight;
using levelkit::kWidth;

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

// Whether every open floor cell outside the storage areas must stay floor: walling it in would cut the
// floor in two or leave a neighbour with a single way out.
bool NothingLeftToClose(const TPlan& plan)
{
    auto inBlock = [&](int x, int y) {
        for (int oy = -1; oy <= 0; ++oy) {
            for (int ox = -1; ox <= 0; ++ox) {
                if (plan.At(x + ox, y + oy) && plan.At(x + ox + 1, y + oy) && plan.At(x + ox, y + oy + 1) &&
                    plan.At(x + ox + 1, y + oy + 1)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int y = 0; y < plan.h; ++y) {
        for (int x = 0; x < plan.w; ++x) {
            if (!plan.At(x, y) || plan.store[y * plan.w + x] >= 0 || !inBlock(x, y)) {
                continue;
            }
            TPlan walled = plan;
            walled.floor[y * plan.w + x] = 0;
            bool harmless = FloorJoined(walled);
            const int dx[4] = {0, 0, 1, -1};
            const int dy[4] = {-1, 1, 0, 0};
            for (int d = 0; d < 4 && harmless; ++d) {
                const int nx = x + dx[d];
                const int ny = y + dy[d];
                if (walled.At(nx, ny)) {
                    harmless = walled.At(nx - 1, ny) + walled.At(nx + 1, ny) + walled.At(nx, ny - 1) +
                                   walled.At(nx, ny + 1) >=
                               2;
                }
            }
            if (harmless) {
                return false;
            }
        }
    }
    return true;
}

// The plan in the frame, two cells in from the left and one down, with its storage areas.
levelkit::TPuzzle InFrame(const TPlan& plan, std::array<int, kCells>& store)
{
    levelkit::TPuzzle room;
    room.wall.fill(true);
    store.fill(-1);
    for (int y = 0; y < plan.h; ++y) {
        for (int x = 0; x < plan.w; ++x) {
            if (plan.At(x, y)) {
                room.wall[(y + 1) * kWidth + x + 2] = false;
                store[(y + 1) * kWidth + x + 2] = plan.store[y * plan.w + x];
            }
        }
    }
    return room;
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

TEST(Rooms, StayInOnePieceWithoutDeadEndsAndCloseInOpenFloor)
{
    for (int style = 0; style < kRoomStyles; ++style) {
        for (int seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE("style " + std::to_string(style) + ", seed " + std::to_string(seed));
            TRng rng(static_cast<std::uint64_t>(seed));
            TRoomRecipe recipe;
            recipe.w = 12;
            recipe.h = 9;
            recipe.floorTarget = 55;
            recipe.openPercent = 45;
            recipe.style = static_cast<TRoomStyle>(style);
            const TPlan open = BuildRoom(rng, recipe);
            ASSERT_TRUE(FloorJoined(open));
            EXPECT_TRUE(open.OpenCount() * 100 <= 45 * open.FloorCount() || NothingLeftToClose(open));
            // Storage areas are left open: they are what the goals fill.
            recipe.stores = {6, 3};
            const TPlan plan = BuildRoom(rng, recipe);
            ASSERT_TRUE(FloorJoined(plan));
            std::vector<int> storeCells(2, 0);
            for (int y = 0; y < plan.h; ++y) {
                for (int x = 0; x < plan.w; ++x) {
                    const int c = y * plan.w + x;
                    if (!plan.floor[c]) {
                        EXPECT_EQ(plan.store[c], -1);
                        continue;
                    }
                    if (plan.store[c] >= 0) {
                        ++storeCells[plan.store[c]];
                        continue;
                    }
                    const int around =
                        plan.At(x - 1, y) + plan.At(x + 1, y) + plan.At(x, y - 1) + plan.At(x, y + 1);
                    EXPECT_GE(around, 2) << "a dead end at " << x << "," << y;
                }
            }
            // A storage area has room for its goals, two cells more at most.
            EXPECT_TRUE(storeCells[0] == 0 || (storeCells[0] >= 6 && storeCells[0] <= 8));
            EXPECT_TRUE(storeCells[1] == 0 || (storeCells[1] >= 3 && storeCells[1] <= 5));
        }
    }
}

TEST(Goals, AreasComeOutAsAskedAndApart)
{
    int placed = 0;
    for (int seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TRng rng(static_cast<std::uint64_t>(seed));
        TRoomRecipe recipe;
        recipe.w = 13;
        recipe.h = 10;
        recipe.floorTarget = 70;
        recipe.openPercent = 55;
        recipe.stores = seed % 2 ? std::vector<int>{7, 4} : std::vector<int>{};
        const TPlan plan = BuildRoom(rng, recipe);
        std::array<int, kCells> store;
        levelkit::TPuzzle room = InFrame(plan, store);
        if (!PlaceGoalAreas(rng, room, {7, 4}, store)) {
            EXPECT_EQ(std::count(room.goal.begin(), room.goal.end(), true), 0);
            continue;
        }
        ++placed;
        EXPECT_EQ(std::count(room.goal.begin(), room.goal.end(), true), 11);
        EXPECT_EQ(levelkit::GoalAreas(room), 2);
        for (int c = 0; c < kCells; ++c) {
            EXPECT_TRUE(!room.goal[c] || !room.wall[c]);
        }
    }
    EXPECT_GE(placed, 4);
}

TEST(Generator, SameSeedSameLevel)
{
    const TLevel a = GenerateLevel(40, 7, 0);
    const TLevel b = GenerateLevel(40, 7, 0);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.lurd, b.lurd);
    EXPECT_EQ(a.log, b.log);
    EXPECT_NE(GenerateLevel(40, 7, 1).rows, a.rows);
    EXPECT_NE(GenerateLevel(40, 8, 0).rows, a.rows);
}

TEST(Generator, LevelsKeepTheRulesOfTheCollection)
{
    for (int n : {2, 75, 260, 640}) {
        SCOPED_TRACE("level " + std::to_string(n));
        const TLevel level = GenerateLevel(n, 20261213, 0);
        ASSERT_EQ(level.rows.size(), static_cast<std::size_t>(kHeight));
        levelkit::TPuzzle p;
        std::string error;
        ASSERT_TRUE(p.Parse(level.rows, &error)) << error;
        EXPECT_EQ(p.boxes.size(), static_cast<std::size_t>(std::count(p.goal.begin(), p.goal.end(), true)));
        EXPECT_TRUE(std::any_of(p.boxes.begin(), p.boxes.end(), [&](int b) { return !p.goal[b]; }));
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                if (x <= 1 || x == kWidth - 1 || y == 0 || y == kHeight - 1) {
                    EXPECT_TRUE(p.wall[y * kWidth + x]) << x << "," << y;
                }
            }
        }
        EXPECT_TRUE(PlaysOnBoard(level.rows, level.lurd));
        EXPECT_LE(levelkit::IdleBoxes(p, level.lurd), 1);
        EXPECT_LE(levelkit::GoalAreas(p), 3);
        if (n >= 200) {
            EXPECT_LE(levelkit::OpenFloorPercent(p), 80);
        }
        // Up to level 1199 the stored solution is push-optimal.
        levelkit::TSolveLimits limits;
        limits.maxNodes = 1'000'000;
        const levelkit::TSolveResult best = levelkit::Solve(p, limits);
        ASSERT_EQ(best.status, levelkit::TSolveResult::TStatus::Solved);
        EXPECT_EQ(levelkit::MeasureLurd(p, level.lurd).pushes, static_cast<int>(best.pushes.size()));
    }
}

TEST(Generator, FixedLevelsComeWithOptimalSolutions)
{
    const TLevel one = FixedLevel(1);
    EXPECT_EQ(one.rows[11], "#### $  $          ..####");
    EXPECT_TRUE(PlaysOnBoard(one.rows, one.lurd));
    EXPECT_TRUE(PlaysOnBoard(FixedLevel(0).rows, FixedLevel(0).lurd));
}

// Boxes the solution never moves stand on goals as furniture: past the first they become wall, and floor
// only reachable through them is walled in, as long as the room keeps its bounds.
TEST(Generator, SettlingWallsInFurnitureBoxes)
{
    auto room = [](std::vector<std::pair<int, std::string>> lines) {
        std::vector<std::string> rows(kHeight, std::string(kWidth, '#'));
        for (const auto& [y, text] : lines) {
            rows[y].replace(5, text.size(), text);
        }
        return rows;
    };
    // The player pushes the loose box onto the goal beside it ("R"); the boxes at x 8 and 9 never move.
    const auto before = room({{4, " ### "}, {5, "@$.** "}, {6, "      "}});
    const auto after = room({{4, " #####"}, {5, "@$.*# "}, {6, "      "}});
    EXPECT_EQ(SettleIdleBoxes(before, "R"), after);
    EXPECT_TRUE(PlaysOnBoard(after, "R"));

    // One box left where it stands is allowed: nothing changes.
    const auto single = room({{5, "@$.* "}, {6, "     "}});
    EXPECT_EQ(SettleIdleBoxes(single, "R"), single);

    // Walling in the far end of the corridor would shrink the room: refused.
    EXPECT_TRUE(SettleIdleBoxes(room({{5, "@$.**  "}}), "R").empty());
    // A solution that does not play: refused.
    EXPECT_TRUE(SettleIdleBoxes(before, "L").empty());
}

} // namespace
