// The level tools' core: the measures the collection is judged by, and the push solver, whose push-optimal
// answers are checked against a plain breadth-first search over pushes written here on its own.

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "Levels.h"
#include "SokoSolver.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace levelkit;

namespace {

// A level from a few rows drawn in the top left corner of the frame, walls everywhere else.
TPuzzle Drawn(const std::vector<std::string>& art)
{
    std::vector<std::string> rows(LevelRowCount, std::string(LevelColumns, '#'));
    for (std::size_t y = 0; y < art.size(); ++y) {
        for (std::size_t x = 0; x < art[y].size(); ++x) {
            rows[y + 1][x + 2] = art[y][x];
        }
    }
    TPuzzle p;
    std::string error;
    EXPECT_TRUE(p.Parse(rows, &error)) << error;
    return p;
}

TPuzzle FromCollection(int n)
{
    const LevelRows level = Level(n);
    TPuzzle p;
    p.Parse(std::vector<std::string>(level.begin(), level.end()));
    return p;
}

// Least pushes by breadth-first search over (boxes, cells the player can reach); -1 when unsolvable.
int BreadthFirstPushes(const TPuzzle& start)
{
    using TState = std::pair<std::vector<int>, int>; // sorted boxes, smallest reachable cell
    auto reach = [&](const std::vector<int>& boxes, int from, std::vector<bool>& seen) {
        seen.assign(LevelCellCount, false);
        std::vector<int> queue{from};
        seen[from] = true;
        int smallest = from;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = queue[i] + kDelta[d];
                if (!start.wall[n] && !seen[n] && std::find(boxes.begin(), boxes.end(), n) == boxes.end()) {
                    seen[n] = true;
                    smallest = std::min(smallest, n);
                    queue.push_back(n);
                }
            }
        }
        return smallest;
    };
    std::vector<bool> seen;
    std::vector<int> boxes = start.boxes;
    std::sort(boxes.begin(), boxes.end());
    std::map<TState, int> depth;
    std::queue<TState> queue;
    const TState first{boxes, reach(boxes, start.player, seen)};
    depth[first] = 0;
    queue.push(first);
    while (!queue.empty()) {
        const TState state = queue.front();
        queue.pop();
        const int d0 = depth[state];
        if (std::all_of(state.first.begin(), state.first.end(), [&](int b) { return start.goal[b]; })) {
            return d0;
        }
        reach(state.first, state.second, seen);
        const std::vector<bool> area = seen;
        for (std::size_t i = 0; i < state.first.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int b = state.first[i];
                const int stand = b - kDelta[d];
                const int target = b + kDelta[d];
                if (!area[stand] || start.wall[target] ||
                    std::find(state.first.begin(), state.first.end(), target) != state.first.end()) {
                    continue;
                }
                std::vector<int> next = state.first;
                next[i] = target;
                std::sort(next.begin(), next.end());
                const TState child{next, reach(next, b, seen)};
                if (depth.emplace(child, d0 + 1).second) {
                    queue.push(child);
                }
            }
        }
    }
    return -1;
}

// Small levels where the order of the pushes matters: packing a storage area, boxes that freeze on their
// goals, a box that must leave its goal and come back, rooms joined by a one-way door.
const std::vector<std::vector<std::string>> kFixtures = {
    {"#######", "#...  #", "#.$$$ #", "#  $@ #", "#     #", "#######"},
    {"########", "#..   @#", "#..$$  #", "###$ $ #", "  #    #", "  ######"},
    {"######", "#*  .#", "#  $ #", "# $@ #", "#.   #", "######"},
    {"#######", "#  .  #", "# #$# #", "# $.$ #", "# #.# #", "#  @  #", "#######"},
    {"  #####", "###   #", "#.. $ #", "#..$$ #", "# #@$ #", "#     #", "#######"},
    {"  ####  ", "###  ###", "#  $.  #", "# $*.$ #", "#  .@  #", "########"},
};

// Corridor cells have floor on two opposite sides only; blocky goals have two goals or more beside them.
TEST(LevelMeasures, CorridorCellsAndBlockyGoals)
{
    struct TCase
    {
        std::vector<std::string> art;
        int corridor;
        int blocky;
    };
    const std::vector<TCase> cases = {
        {{"#######", "#@$ $.#", "#    .#", "#######"}, 0, 0},           // open floor, two goals side by side
        {{"#######", "#@ $ .#", "#######"}, 3, 0},                      // a corridor: its ends are not
        {{"#####", "#@$.#", "#$..#", "#$  #", "#####"}, 0, 1},          // an L of goals: its corner
        {{"######", "# @  #", "#$...#", "# $$ #", "######"}, 0, 1},     // a row of three: the middle one
        {{"#####", "##@##", "# $ #", "## ##", "##.##", "#####"}, 1, 0}, // a cross: only the lower arm
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.art[1] + "/" + c.art[2]);
        EXPECT_EQ(CorridorCells(Drawn(c.art)), c.corridor);
        EXPECT_EQ(BlockyGoals(Drawn(c.art)), c.blocky);
    }
    EXPECT_EQ(BlockyGoals(FromCollection(1)), 6); // a 2 x 3 block of goals: every one
}

// A layout is symmetric when 95 % of its floor lands on floor mirrored or turned; a square room may also
// be turned a quarter.
TEST(LevelMeasures, SymmetricLayouts)
{
    // Mirrored left to right, twice; turned half round; a ring round a pillar.
    EXPECT_TRUE(SymmetricLayout(Drawn({"#######", "#@$ $.#", "# #.# #", "#     #", "#######"})));
    EXPECT_TRUE(SymmetricLayout(Drawn({"#####", "# @ #", "#$# #", "# $ #", "#. .#", "#####"})));
    EXPECT_TRUE(SymmetricLayout(Drawn({"######", "## @ #", "#$#. #", "# .#$#", "#   ##", "######"})));
    EXPECT_TRUE(SymmetricLayout(Drawn({"#####", "#@$ #", "# #.#", "#   #", "#####"})));
    // A square room with two cells out of place, which no mirror or turn (a quarter turn included) mends.
    EXPECT_FALSE(SymmetricLayout(Drawn({"######", "#@$ .#", "# #  #", "#    #", "##   #", "######"})));
    EXPECT_FALSE(SymmetricLayout(FromCollection(1)));
    // One floor cell out of place in 27 is still symmetric (more than 95 % lands on floor), one in 7 is not.
    EXPECT_TRUE(SymmetricLayout(
        Drawn({"#########", "#@$   $.#", "#  #   .#", "#       #", "#       #", "#########"})));
    EXPECT_FALSE(SymmetricLayout(Drawn({"######", "#@$$.#", "#  .##", "######"})));
}

// A straight box is pushed one way only, in one run: a box pushed twice with another box pushed in
// between is not, nor is a box that turns.
TEST(LevelMeasures, StraightBoxes)
{
    struct TCase
    {
        std::vector<std::string> art;
        std::string lurd;
        int moved;
        int straight;
    };
    const std::vector<TCase> cases = {
        {{"#######", "#@$  .#", "#######"}, "RRR", 1, 1},
        {{"#######", "#@$  .#", "# $  .#", "#######"}, "RRRllldRRR", 2, 2},  // one after the other
        {{"#######", "#@$  .#", "# $  .#", "#######"}, "RRlldRRRluR", 2, 1}, // the first one interrupted
        {{"######", "#    #", "#@$  #", "#   .#", "######"}, "RRurD", 1, 0}, // one that turns
        {{"#######", "#*@$ .#", "#######"}, "RR", 1, 1}, // a box never moved is not counted
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.lurd);
        const TPuzzle p = Drawn(c.art);
        const TBoxMoves moves = StraightBoxes(p, c.lurd);
        EXPECT_EQ(moves.moved, c.moved);
        EXPECT_EQ(moves.straight, c.straight);
    }
}

// Floor plans are compared cut to their floor, under every turn and mirror and every way of laying one
// over the other; counting stops past the limit.
TEST(LevelMeasures, FloorPlanDifference)
{
    const TPuzzle room = Drawn({"#######", "#@$  .#", "# #   #", "#     #", "#######"});
    EXPECT_EQ(FloorPlanDifference(room, room, 4), 0);
    // Boxes, goals and player do not count, nor where the room stands in the frame.
    const TPuzzle moved = Drawn({"########", "##     #", "##   #$#", "##.  @ #", "########"});
    EXPECT_EQ(FloorPlanDifference(room, moved, 4), 0); // the same room turned half round, one column in
    // One pillar more.
    EXPECT_EQ(FloorPlanDifference(room, Drawn({"#######", "#@$ #.#", "# #   #", "#     #", "#######"}), 4),
              1);
    // One row more: five cells.
    const TPuzzle taller = Drawn({"#######", "#@$  .#", "# #   #", "#     #", "#     #", "#######"});
    EXPECT_EQ(FloorPlanDifference(room, taller, 4), 5);
    EXPECT_EQ(FloorPlanDifference(room, taller, 9), 5);
    // A corner cut off on the far side: one cell, found by laying the plans so that they overlap best.
    const TPuzzle cut = Drawn({"#######", "##$  .#", "#@#   #", "#     #", "#######"});
    EXPECT_EQ(FloorPlanDifference(room, cut, 4), 1);
    // A cell more on the left: the plans' boxes differ, laid one column apart they differ in that cell.
    const TPuzzle wider = Drawn({"########", "##@$  .#", "## #   #", "#      #", "########"});
    EXPECT_EQ(FloorPlanDifference(room, wider, 4), 1);
    EXPECT_EQ(NearRepeatPairs({room, taller, cut, moved}, 2, 1),
              (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}}));
    EXPECT_EQ(NearRepeatPairs({room, taller, cut, moved}, 3, 1),
              (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {2, 3}}));
}

// Two levels share a layout key exactly when one is the other turned or mirrored.
TEST(LevelMeasures, LayoutKeys)
{
    const TPuzzle a = Drawn({"######", "#@$ .#", "#  # #", "######"});
    const TPuzzle mirrored = Drawn({"######", "#. $@#", "# #  #", "######"});
    const TPuzzle turned = Drawn({"####", "#@ #", "#$ #", "# ##", "#. #", "####"});
    const TPuzzle other = Drawn({"######", "#@$. #", "#  # #", "######"});
    EXPECT_EQ(LayoutKey(a.Rows()), LayoutKey(mirrored.Rows()));
    EXPECT_EQ(LayoutKey(a.Rows()), LayoutKey(turned.Rows()));
    EXPECT_NE(LayoutKey(a.Rows()), LayoutKey(other.Rows()));
}

TEST(LevelMeasures, RankCorrelation)
{
    EXPECT_DOUBLE_EQ(RankCorrelation({1, 2, 3, 4}, {10, 20, 40, 80}), 1.0);
    EXPECT_DOUBLE_EQ(RankCorrelation({1, 2, 3, 4}, {8, 4, 2, 1}), -1.0);
    EXPECT_DOUBLE_EQ(RankCorrelation({1, 2, 3, 4, 5}, {1, 3, 2, 5, 4}), 0.8);
    // Ties share their rank: (1, 2, 3) against (1, 1.5, 1.5) in ranks.
    EXPECT_NEAR(RankCorrelation({1, 2, 3}, {5, 7, 7}), 0.866, 0.001);
}

TEST(LevelMeasures, IdleBoxesCountBoxesNeverPushed)
{
    const TPuzzle p = Drawn({"#######", "#*@$ .#", "#######"});
    EXPECT_EQ(IdleBoxes(p, "RR"), 1); // the box already on its goal never moves
    EXPECT_EQ(IdleBoxes(p, ""), 2);   // nothing played
    const TPuzzle two = Drawn({"########", "#. $@$.#", "########"});
    EXPECT_EQ(IdleBoxes(two, "RlLL"), 0); // walking back past the first box's old cell is not a push
}

TEST(LevelMeasures, Extent)
{
    const TPuzzle p = Drawn({"#######", "#@ $ .#", "#######"});
    // The level and its text give the same box.
    for (const TExtent& e : {ExtentOf(p), ExtentOf(p.Rows())}) {
        EXPECT_EQ(e.floor, 5);
        EXPECT_EQ(e.x0, 3);
        EXPECT_EQ(e.y0, 2);
        EXPECT_EQ(e.width, 5);
        EXPECT_EQ(e.height, 1);
    }
}

// The collection files as the tools write them read back as they were written (the solutions in at
// least as many entries as there are levels); writing a file anew leaves no temporary file behind, and a
// file that cannot be written is named.
TEST(LevelFile, WrittenFilesReadBack)
{
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("level_kit_test-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string xsb = (dir / "levels.xsb").string();
    const std::string sol = (dir / "solutions.txt").string();
    std::vector<TLevelText> levels = {FromCollection(0).Rows(), FromCollection(1).Rows(),
                                      FromCollection(2).Rows()};
    const std::vector<std::string> lurds = {"lURd", "", "L"};
    std::string error;
    for (int pass = 0; pass < 2; ++pass) { // the second pass replaces the files of the first
        levels.resize(3 - pass);
        const auto writeLevels = [&](std::ostream& out) { WriteCollection(out, levels); };
        const auto writeLurds = [&](std::ostream& out) { WriteSolutions(out, lurds); };
        ASSERT_TRUE(ReplaceFile(xsb, writeLevels, error)) << error;
        ASSERT_TRUE(ReplaceFile(sol, writeLurds, error)) << error;
        std::vector<TLevelText> readLevels;
        std::vector<std::string> readLurds;
        ASSERT_TRUE(ReadCollection(xsb, readLevels, error)) << error;
        ASSERT_TRUE(ReadSolutions(sol, levels.size(), readLurds, error)) << error;
        EXPECT_EQ(readLevels, levels);
        EXPECT_EQ(readLurds, lurds);
        // Solutions come in at least as many entries as there are levels.
        ASSERT_TRUE(ReadSolutions(sol, 5, readLurds, error)) << error;
        EXPECT_EQ(readLurds, (std::vector<std::string>{"lURd", "", "L", "", ""}));
        EXPECT_FALSE(fs::exists(xsb + ".new"));
        EXPECT_FALSE(fs::exists(sol + ".new"));
    }
    const std::string missing = (dir / "no-such-folder" / "levels.xsb").string();
    const auto writeLetter = [](std::ostream& out) { out << "x"; };
    EXPECT_FALSE(ReplaceFile(missing, writeLetter, error));
    EXPECT_EQ(error, missing + ".new: cannot write");
    fs::remove_all(dir);
}

TEST(Solver, OptimalPushesMatchABreadthFirstSearch)
{
    std::vector<std::pair<std::string, TPuzzle>> levels;
    for (std::size_t i = 0; i < kFixtures.size(); ++i) {
        levels.push_back({"fixture " + std::to_string(i), Drawn(kFixtures[i])});
    }
    // Small levels of the collection, up to three boxes.
    for (int n = 2; n < LevelsInCollection() && levels.size() < kFixtures.size() + 40; n += 7) {
        const TPuzzle p = FromCollection(n);
        if (p.boxes.size() <= 3) {
            levels.push_back({"level " + std::to_string(n), p});
        }
    }
    for (const auto& [name, p] : levels) {
        SCOPED_TRACE(name);
        const int expected = BreadthFirstPushes(p);
        ASSERT_GT(expected, 0);
        TSolveLimits limits;
        limits.maxNodes = 1'000'000;
        const TSolveResult r = Solve(p, limits);
        ASSERT_EQ(r.status, TSolveResult::TStatus::Solved);
        EXPECT_TRUE(r.optimal);
        EXPECT_EQ(static_cast<int>(r.pushes.size()), expected);
        EXPECT_TRUE(CheckLurd(p, r.lurd));
        EXPECT_EQ(MeasureLurd(p, r.lurd).pushes, expected);
        // The greedy search with corral pruning finds a solution too, never a shorter one, and does not
        // call it optimal.
        limits.weight = 3;
        limits.corrals = true;
        const TSolveResult greedy = Solve(p, limits);
        ASSERT_EQ(greedy.status, TSolveResult::TStatus::Solved);
        EXPECT_FALSE(greedy.optimal);
        EXPECT_GE(static_cast<int>(greedy.pushes.size()), expected);
        EXPECT_TRUE(CheckLurd(p, greedy.lurd));
    }
}

TEST(Solver, TheFirstLevelNeeds97Pushes)
{
    TSolveLimits limits;
    limits.maxNodes = 2'000'000;
    const TSolveResult r = Solve(FromCollection(1), limits);
    ASSERT_EQ(r.status, TSolveResult::TStatus::Solved);
    EXPECT_TRUE(r.optimal);
    EXPECT_EQ(r.pushes.size(), 97u);
}

TEST(Solver, ReportsUnsolvableAndGivesUpAtItsCap)
{
    // A box in a corner off its goal.
    const TPuzzle cornered = Drawn({"######", "#$  .#", "#  @ #", "######"});
    TSolveLimits limits;
    EXPECT_EQ(Solve(cornered, limits).status, TSolveResult::TStatus::Unsolvable);
    // Boxes against a wall, with their goals off that wall.
    EXPECT_EQ(Solve(Drawn({"#######", "# $$  #", "#  @..#", "#######"}), limits).status,
              TSolveResult::TStatus::Unsolvable);
    limits.maxNodes = 5;
    EXPECT_EQ(Solve(Drawn(kFixtures[1]), limits).status, TSolveResult::TStatus::GaveUp);
}

TEST(Solver, PushBoundIsTheMatchingOfBoxesToGoals)
{
    const TPuzzle p = Drawn({"########", "#.  $ @#", "#.$    #", "########"});
    TPushBound bound(p);
    // Box at distance 3 and box at distance 1 from the goals, each pushed alone.
    EXPECT_EQ(bound.Pushes(p.boxes), 4);
    // A box in a corner reaches no goal.
    std::vector<int> cornered = p.boxes;
    cornered[0] = 3 * LevelColumns + 8;
    EXPECT_EQ(bound.Pushes(cornered), -1);
    EXPECT_EQ(bound.Pushes({p.boxes[0]}), -1); // fewer boxes than goals
}

} // namespace
