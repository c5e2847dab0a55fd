// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
TPuzzle Drawn(const std::vector<std::string>& Art)
{
    std::vector<std::string> Rows(LevelRowCount, std::string(LevelColumns, '#'));
    for (std::size_t y = 0; y < Art.size(); ++y) {
        for (std::size_t x = 0; x < Art[y].size(); ++x) {
            Rows[y + 1][x + 2] = Art[y][x];
        }
    }
    TPuzzle p;
    std::string Error;
    EXPECT_TRUE(p.Parse(Rows, &Error)) << Error;
    return p;
}

TPuzzle FromCollection(int n)
{
    const LevelRows Rows = Level(n);
    TPuzzle p;
    p.Parse(std::vector<std::string>(Rows.begin(), Rows.end()));
    return p;
}

// Least pushes by breadth-first search over (boxes, cells the player can reach); -1 when unsolvable.
int BreadthFirstPushes(const TPuzzle& Start)
{
    using TState = std::pair<std::vector<int>, int>; // sorted boxes, smallest reachable cell
    auto Reach = [&](const std::vector<int>& Boxes, int From, std::vector<bool>& Seen) {
        Seen.assign(LevelCellCount, false);
        std::vector<int> Queue{From};
        Seen[From] = true;
        int Smallest = From;
        for (std::size_t i = 0; i < Queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Queue[i] + kDelta[d];
                if (!Start.wall[n] && !Seen[n] && std::find(Boxes.begin(), Boxes.end(), n) == Boxes.end()) {
                    Seen[n] = true;
                    Smallest = std::min(Smallest, n);
                    Queue.push_back(n);
                }
            }
        }
        return Smallest;
    };
    std::vector<bool> Seen;
    std::vector<int> Boxes = Start.boxes;
    std::sort(Boxes.begin(), Boxes.end());
    std::map<TState, int> Depth;
    std::queue<TState> Queue;
    const TState First{Boxes, Reach(Boxes, Start.player, Seen)};
    Depth[First] = 0;
    Queue.push(First);
    while (!Queue.empty()) {
        const TState State = Queue.front();
        Queue.pop();
        const int d0 = Depth[State];
        if (std::all_of(State.first.begin(), State.first.end(), [&](int b) { return Start.goal[b]; })) {
            return d0;
        }
        Reach(State.first, State.second, Seen);
        const std::vector<bool> Area = Seen;
        for (std::size_t i = 0; i < State.first.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int b = State.first[i];
                const int Stand = b - kDelta[d];
                const int Target = b + kDelta[d];
                if (!Area[Stand] || Start.wall[Target] ||
                    std::find(State.first.begin(), State.first.end(), Target) != State.first.end()) {
                    continue;
                }
                std::vector<int> Next = State.first;
                Next[i] = Target;
                std::sort(Next.begin(), Next.end());
                const TState Child{Next, Reach(Next, b, Seen)};
                if (Depth.emplace(Child, d0 + 1).second) {
                    Queue.push(Child);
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

// Corridor cells have floor on two opposite sides only; blocky goals have two goals or more beside them;
// goals side by side make one area.
TEST(LevelMeasures, CorridorCellsBlockyGoalsAndGoalAreas)
{
    struct TCase
    {
        std::vector<std::string> art;
        int corridor;
        int blocky;
        int areas;
    };
    const std::vector<TCase> Cases = {
        {{"#######", "#@$ $.#", "#    .#", "#######"}, 0, 0, 1},       // open floor, two goals side by side
        {{"#######", "#@ $ .#", "#######"}, 3, 0, 1},                  // a corridor: its ends are not
        {{"#####", "#@$.#", "#$..#", "#$  #", "#####"}, 0, 1, 1},      // an L of goals: its corner
        {{"######", "# @  #", "#$...#", "# $$ #", "######"}, 0, 1, 1}, // a row of three: the middle one
        {{"#####", "##@##", "# $ #", "## ##", "##.##", "#####"}, 1, 0, 1},  // a cross: only the lower arm
        {{"#######", "#.$@$.#", "#######"}, 3, 0, 2},                       // goals at both ends: two areas
        {{"#######", "#. $ .#", "# $@$ #", "#. $ .#", "#######"}, 0, 0, 4}, // goals in the corners only
        {{"######", "#.$$.#", "#.$$.#", "#  @ #", "######"}, 0, 0, 2},      // two columns of two
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.art[1] + "/" + c.art[2]);
        EXPECT_EQ(CorridorCells(Drawn(c.art)), c.corridor);
        EXPECT_EQ(BlockyGoals(Drawn(c.art)), c.blocky);
        EXPECT_EQ(GoalAreas(Drawn(c.art)), c.areas);
    }
    EXPECT_EQ(BlockyGoals(FromCollection(1)), 6); // a 2 x 3 block of goals: every one
    EXPECT_EQ(GoalAreas(FromCollection(1)), 1);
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
    const std::vector<TCase> Cases = {
        {{"#######", "#@$  .#", "#######"}, "RRR", 1, 1},
        {{"#######", "#@$  .#", "# $  .#", "#######"}, "RRRllldRRR", 2, 2},  // one after the other
        {{"#######", "#@$  .#", "# $  .#", "#######"}, "RRlldRRRluR", 2, 1}, // the first one interrupted
        {{"######", "#    #", "#@$  #", "#   .#", "######"}, "RRurD", 1, 0}, // one that turns
        {{"#######", "#*@$ .#", "#######"}, "RR", 1, 1}, // a box never moved is not counted
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.lurd);
        const TPuzzle p = Drawn(c.art);
        const TBoxMoves Moves = StraightBoxes(p, c.lurd);
        EXPECT_EQ(Moves.moved, c.moved);
        EXPECT_EQ(Moves.straight, c.straight);
    }
}

// Floor plans are compared cut to their floor, under every turn and mirror and every way of laying one
// over the other; counting stops past the limit.
TEST(LevelMeasures, FloorPlanDifference)
{
    const TPuzzle Room = Drawn({"#######", "#@$  .#", "# #   #", "#     #", "#######"});
    EXPECT_EQ(FloorPlanDifference(Room, Room, 4), 0);
    // Boxes, goals and player do not count, nor where the room stands in the frame.
    const TPuzzle Moved = Drawn({"########", "##     #", "##   #$#", "##.  @ #", "########"});
    EXPECT_EQ(FloorPlanDifference(Room, Moved, 4), 0); // the same room turned half round, one column in
    // One pillar more.
    EXPECT_EQ(FloorPlanDifference(Room, Drawn({"#######", "#@$ #.#", "# #   #", "#     #", "#######"}), 4),
              1);
    // One row more: five cells.
    const TPuzzle Taller = Drawn({"#######", "#@$  .#", "# #   #", "#     #", "#     #", "#######"});
    EXPECT_EQ(FloorPlanDifference(Room, Taller, 4), 5);
    EXPECT_EQ(FloorPlanDifference(Room, Taller, 9), 5);
    // A corner cut off on the far side: one cell, found by laying the plans so that they overlap best.
    const TPuzzle Cut = Drawn({"#######", "##$  .#", "#@#   #", "#     #", "#######"});
    EXPECT_EQ(FloorPlanDifference(Room, Cut, 4), 1);
    // A cell more on the left: the plans' boxes differ, laid one column apart they differ in that cell.
    const TPuzzle Wider = Drawn({"########", "##@$  .#", "## #   #", "#      #", "########"});
    EXPECT_EQ(FloorPlanDifference(Room, Wider, 4), 1);
    EXPECT_EQ(NearRepeatPairs({Room, Taller, Cut, Moved}, 2, 1),
              (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}}));
    EXPECT_EQ(NearRepeatPairs({Room, Taller, Cut, Moved}, 3, 1),
              (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {2, 3}}));
}

// Two levels share a layout key exactly when one is the other turned or mirrored.
TEST(LevelMeasures, LayoutKeys)
{
    const TPuzzle a = Drawn({"######", "#@$ .#", "#  # #", "######"});
    const TPuzzle Mirrored = Drawn({"######", "#. $@#", "# #  #", "######"});
    const TPuzzle Turned = Drawn({"####", "#@ #", "#$ #", "# ##", "#. #", "####"});
    const TPuzzle Other = Drawn({"######", "#@$. #", "#  # #", "######"});
    EXPECT_EQ(LayoutKey(a.Rows()), LayoutKey(Mirrored.Rows()));
    EXPECT_EQ(LayoutKey(a.Rows()), LayoutKey(Turned.Rows()));
    EXPECT_NE(LayoutKey(a.Rows()), LayoutKey(Other.Rows()));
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
    const TPuzzle Two = Drawn({"########", "#. $@$.#", "########"});
    EXPECT_EQ(IdleBoxes(Two, "RlLL"), 0); // walking back past the first box's old cell is not a push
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
    const fs::path Dir =
        fs::temp_directory_path() / ("level_kit_test-" + std::to_string(std::random_device{}()));
    fs::create_directories(Dir);
    const std::string Xsb = (Dir / "levels.xsb").string();
    const std::string Sol = (Dir / "solutions.txt").string();
    std::vector<TLevelText> Levels = {FromCollection(0).Rows(), FromCollection(1).Rows(),
                                      FromCollection(2).Rows()};
    const std::vector<std::string> Lurds = {"lURd", "", "L"};
    std::string Error;
    for (int Pass = 0; Pass < 2; ++Pass) { // the second pass replaces the files of the first
        Levels.resize(3 - Pass);
        const auto WriteLevels = [&](std::ostream& Out) { WriteCollection(Out, Levels); };
        const auto WriteLurds = [&](std::ostream& Out) { WriteSolutions(Out, Lurds); };
        ASSERT_TRUE(ReplaceFile(Xsb, WriteLevels, Error)) << Error;
        ASSERT_TRUE(ReplaceFile(Sol, WriteLurds, Error)) << Error;
        std::vector<TLevelText> ReadLevels;
        std::vector<std::string> ReadLurds;
        ASSERT_TRUE(ReadCollection(Xsb, ReadLevels, Error)) << Error;
        ASSERT_TRUE(ReadSolutions(Sol, Levels.size(), ReadLurds, Error)) << Error;
        EXPECT_EQ(ReadLevels, Levels);
        EXPECT_EQ(ReadLurds, Lurds);
        // Solutions come in at least as many entries as there are levels.
        ASSERT_TRUE(ReadSolutions(Sol, 5, ReadLurds, Error)) << Error;
        EXPECT_EQ(ReadLurds, (std::vector<std::string>{"lURd", "", "L", "", ""}));
        EXPECT_FALSE(fs::exists(Xsb + ".new"));
        EXPECT_FALSE(fs::exists(Sol + ".new"));
    }
    // The solver's report, with and without the column of the search with the plain bound, and the
    // generator's log, whose pool lines are not read.
    const std::string Report = (Dir / "report.txt").string();
    const auto WriteReport = [](std::ostream& Out) {
        Out << "# solve_levels: cap 10 s per level\n0 optimal 1 3 4 0.000 9\n2 gave-up 0 0 99 10.000\n";
    };
    ASSERT_TRUE(ReplaceFile(Report, WriteReport, Error)) << Error;
    std::vector<TSolverReportLine> Lines;
    std::string Cap;
    ASSERT_TRUE(ReadSolverReport(Report, 3, Lines, Cap, Error)) << Error;
    EXPECT_EQ(Cap, "10 s");
    EXPECT_EQ(Lines[0].plainStates, 9);
    EXPECT_FALSE(Lines[1].present);
    EXPECT_EQ(Lines[2].states, 99);
    EXPECT_EQ(Lines[2].plainStates, -1);
    const std::string Log = (Dir / "log.txt").string();
    const auto WriteLog = [](std::ostream& Out) {
        Out << "# levelgen seed 1\n0 boxes 1 forced 100 offbound 0 motif tiny rooms 1\n"
               "1 boxes 6 forced -1 offbound -1 motif compact\n# the pool\npool entry 0: boxes 9\n";
    };
    ASSERT_TRUE(ReplaceFile(Log, WriteLog, Error)) << Error;
    std::vector<TGeneratorLogLine> Made;
    ASSERT_TRUE(ReadGeneratorLog(Log, 3, Made, Error)) << Error;
    EXPECT_EQ(Made[0].motif, "tiny");
    EXPECT_EQ(Made[0].forced, 100);
    EXPECT_EQ(Made[0].offBound, 0);
    EXPECT_EQ(Made[1].forced, -1);
    EXPECT_FALSE(Made[2].present);
    const auto WriteBadLog = [](std::ostream& Out) { Out << "0 boxes 1 forced many motif tiny\n"; };
    ASSERT_TRUE(ReplaceFile(Log, WriteBadLog, Error)) << Error;
    EXPECT_FALSE(ReadGeneratorLog(Log, 3, Made, Error));
    EXPECT_NE(Error.find(":1:"), std::string::npos) << Error;
    const std::string Missing = (Dir / "no-such-folder" / "levels.xsb").string();
    const auto WriteLetter = [](std::ostream& Out) { Out << "x"; };
    EXPECT_FALSE(ReplaceFile(Missing, WriteLetter, Error));
    EXPECT_EQ(Error, Missing + ".new: cannot write");
    fs::remove_all(Dir);
}

TEST(Solver, OptimalPushesMatchABreadthFirstSearch)
{
    std::vector<std::pair<std::string, TPuzzle>> Levels;
    for (std::size_t i = 0; i < kFixtures.size(); ++i) {
        Levels.push_back({"fixture " + std::to_string(i), Drawn(kFixtures[i])});
    }
    // Small levels of the collection, up to three boxes.
    for (int n = 2; n < LevelCount && Levels.size() < kFixtures.size() + 40; n += 7) {
        const TPuzzle p = FromCollection(n);
        if (p.boxes.size() <= 3) {
            Levels.push_back({"level " + std::to_string(n), p});
        }
    }
    for (const auto& [name, p] : Levels) {
        SCOPED_TRACE(name);
        const int Expected = BreadthFirstPushes(p);
        ASSERT_GT(Expected, 0);
        TSolveLimits Limits;
        Limits.maxNodes = 1'000'000;
        const TSolveResult r = Solve(p, Limits);
        ASSERT_EQ(r.status, TSolveResult::TStatus::Solved);
        EXPECT_TRUE(r.optimal);
        EXPECT_EQ(static_cast<int>(r.pushes.size()), Expected);
        EXPECT_TRUE(CheckLurd(p, r.lurd));
        EXPECT_EQ(MeasureLurd(p, r.lurd).pushes, Expected);
        // With the plain bound the search is as optimal.
        TSolveLimits Plain = Limits;
        Plain.plainBound = true;
        const TSolveResult q = Solve(p, Plain);
        ASSERT_EQ(q.status, TSolveResult::TStatus::Solved);
        EXPECT_TRUE(q.optimal);
        EXPECT_EQ(static_cast<int>(q.pushes.size()), Expected);
        EXPECT_TRUE(CheckLurd(p, q.lurd));
        // The greedy search with corral pruning finds a solution too, never a shorter one, and does not
        // call it optimal.
        Limits.weight = 3;
        Limits.corrals = true;
        const TSolveResult Greedy = Solve(p, Limits);
        ASSERT_EQ(Greedy.status, TSolveResult::TStatus::Solved);
        EXPECT_FALSE(Greedy.optimal);
        EXPECT_GE(static_cast<int>(Greedy.pushes.size()), Expected);
        EXPECT_TRUE(CheckLurd(p, Greedy.lurd));
    }
}

TEST(Solver, TheFirstLevelNeeds97Pushes)
{
    TSolveLimits Limits;
    Limits.maxNodes = 2'000'000;
    const TSolveResult r = Solve(FromCollection(1), Limits);
    ASSERT_EQ(r.status, TSolveResult::TStatus::Solved);
    EXPECT_TRUE(r.optimal);
    EXPECT_EQ(r.pushes.size(), 97u);
}

TEST(Solver, ReportsUnsolvableAndGivesUpAtItsCap)
{
    // A box in a corner off its goal.
    const TPuzzle Cornered = Drawn({"######", "#$  .#", "#  @ #", "######"});
    TSolveLimits Limits;
    EXPECT_EQ(Solve(Cornered, Limits).status, TSolveResult::TStatus::Unsolvable);
    // Boxes against a wall, with their goals off that wall.
    EXPECT_EQ(Solve(Drawn({"#######", "# $$  #", "#  @..#", "#######"}), Limits).status,
              TSolveResult::TStatus::Unsolvable);
    Limits.maxNodes = 5;
    EXPECT_EQ(Solve(Drawn(kFixtures[1]), Limits).status, TSolveResult::TStatus::GaveUp);
}

TEST(Solver, PushBoundIsTheMatchingOfBoxesToGoals)
{
    const TPuzzle p = Drawn({"########", "#.  $ @#", "#.$    #", "########"});
    TPushBound Bound(p);
    // Box at distance 3 and box at distance 1 from the goals, each pushed alone.
    EXPECT_EQ(Bound.Pushes(p.boxes), 4);
    // A box in a corner reaches no goal.
    std::vector<int> Cornered = p.boxes;
    Cornered[0] = 3 * LevelColumns + 8;
    EXPECT_EQ(Bound.Pushes(Cornered), -1);
    EXPECT_EQ(Bound.Pushes({p.boxes[0]}), -1); // fewer boxes than goals
}

} // namespace
