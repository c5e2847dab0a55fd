// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history store and the saved position of the board's rules. How the game uses the history (a slot per
// key, undo, the count set back by a new level) is tested with the game, in tests/game/HistoryTest.cpp.

#include "BoardFixture.h"

namespace {

struct Snapshot
{
    TSokoCore::TCells cells;
    int x, y, boxesOnGoals;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TSokoCore& Core)
{
    return {Core.Cells(), Core.PlayerX(), Core.PlayerY(), Core.BoxesOnGoals()};
}

Snapshot AsLoaded(const TTestLevel& Level)
{
    TSokoCore Fresh;
    Fresh.LoadLevel(Level.Rows());
    return Take(Fresh);
}

// A room with boxes to push around and too few reachable goals to win by chance.
const TTestLevel kRoom({
    "                 ",
    "  $    $     $   ",
    "        ##       ",
    "   $   ##   $    ",
    "      @    *     ",
    "   .          $  ",
    "                 ",
    "  $    ##    $   ",
    "  ..*..##        ",
});

// The store on its own: a slot never recorded holds the empty board with the player at
// (0, 0), in every new board, and a copied board keeps a history of its own.
TEST(HistoryStore, NeverRecordedSlotsAreEmptyAndCopiesKeepTheirOwn)
{
    for (int Round = 0; Round < 2; ++Round) { // the second board may reuse the first one's memory
        TSokoCore Board;
        Board.LoadLevel(kRoom.Rows());
        Board.RecordHistory(7);
        Board.RestoreHistory(500);
        EXPECT_EQ(Take(Board), (Snapshot{TSokoCore::TCells{}, 0, 0, 0})) << "round " << Round;
        Board.LoadLevel(kRoom.Rows());
        Board.RecordHistory(TSokoCore::TopSlot);
    }

    TSokoCore Original;
    Original.LoadLevel(kRoom.Rows());
    Original.RecordHistory(1);
    TSokoCore Copy = Original;
    TSokoCore Assigned;
    Assigned = Original;
    Copy.LoadLevel(CreationLevel);
    Copy.RecordHistory(1);
    Original.RestoreHistory(1);
    Assigned.RestoreHistory(1);
    EXPECT_EQ(Take(Original), AsLoaded(kRoom));
    EXPECT_EQ(Take(Assigned), AsLoaded(kRoom));
    Copy.RestoreHistory(1);
    TSokoCore Creation;
    Creation.LoadLevel(CreationLevel);
    EXPECT_EQ(Take(Copy), Take(Creation));
}

TEST_F(BoardTest, SavedPositionSurvivesLoadingAndKeepsTheMoveCount)
{
    Load(kRoom);
    Press("rrdl");
    Board->SavePosition();
    const Snapshot Saved = Take(Core());
    Press("uuuulll");
    const int Moves = Core().Moves();

    Board->RestorePosition();
    EXPECT_EQ(Take(Core()), Saved);
    EXPECT_EQ(Core().Moves(), Moves);

    Load(TTestLevel({"@ $. "}));
    Board->RestorePosition();
    EXPECT_EQ(Take(Core()), Saved);
    EXPECT_EQ(Core().Moves(), 0);
}

TEST_F(BoardTest, ASavedBoxOnAGoalStillCountsTowardsTheWin)
{
    // Two boxes; the first is on its goal when the position is saved, and pushed off it afterwards.
    Load(TTestLevel({"@$. ", " $. "}));
    int Wins = 0;
    QObject::connect(Board, &TSoko::OnWin, Board, [&] { ++Wins; });
    Press("r");
    ASSERT_EQ(Core().BoxesOnGoals(), 1);
    Board->SavePosition();
    const Snapshot Saved = Take(Core());
    Press("r");
    ASSERT_EQ(Core().Cell(5, 1), ccBox);
    ASSERT_EQ(Core().BoxesOnGoals(), 0);

    Board->RestorePosition();
    EXPECT_EQ(Take(Core()), Saved);
    EXPECT_EQ(Core().Cell(4, 1), ccBoxOnGoal);
    EXPECT_EQ(Core().PlayerX(), 3);
    EXPECT_EQ(Core().BoxesOnGoals(), 1);

    // The second box onto its goal: that step, and no earlier one, wins.
    Press("ld");
    EXPECT_EQ(Wins, 0);
    Press("r");
    EXPECT_EQ(Wins, 1);
    EXPECT_TRUE(Core().Solved());
}

TEST_F(BoardTest, RestoringOnASolvedBoardLeavesItSolved)
{
    Load(TTestLevel({"@ $. "}));
    Board->SavePosition();
    Press("rr");
    ASSERT_TRUE(Core().Solved());
    Board->RestorePosition();
    EXPECT_EQ(Core().Cell(2, 1), ccPlayer);
    EXPECT_TRUE(Core().Solved());
    Press("r");
    EXPECT_EQ(Core().Cell(2, 1), ccPlayer); // the arrows stay ignored until the next load
}

} // namespace
