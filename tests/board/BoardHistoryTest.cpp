// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history store and the saved position, used through the owner's protocol: before every key the owner
// counts one more press (at most 1000) and records the board in that slot; an undo puts back the slot of
// the count and counts one down; loading, restarting and restoring set the count back to 0.

#include "BoardFixture.h"

#include <random>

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

class HistoryTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        QObject::connect(Board, &TSoko::OnKeyDown, Board, [this](TSoko* Sender, int&, Qt::KeyboardModifiers) {
            // The owner's side, as the main window does it.
            HistoryIndex = std::min(HistoryIndex + 1, 1000);
            Sender->RecordHistory(HistoryIndex);
            // The test's model of what undo must give back: the position before each press, newest last.
            Expected.push_back(Take(Sender->Core()));
            if (Expected.size() > 1000) {
                Expected.erase(Expected.begin());
            }
        });
        Load(kRoom);
    }

    void Reset()
    {
        HistoryIndex = 0;
        Expected.clear();
    }

    void RandomPresses(int Count)
    {
        static const Qt::Key Keys[] = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,
                                       Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down, Qt::Key_Shift};
        std::uniform_int_distribution<int> Pick(0, std::size(Keys) - 1);
        for (int i = 0; i < Count; ++i) {
            Press(Keys[Pick(Random)]);
        }
    }

    // One undo as the owner does it; checks that it gives back exactly the expected position.
    void Undo()
    {
        if (HistoryIndex > 0) {
            Board->RestoreHistory(HistoryIndex);
            --HistoryIndex;
            ASSERT_FALSE(Expected.empty());
            ASSERT_EQ(Take(Core()), Expected.back()) << "undo back to index " << HistoryIndex;
            Expected.pop_back();
        } else {
            ASSERT_TRUE(Expected.empty());
        }
    }

    int HistoryIndex = 0;
    std::vector<Snapshot> Expected;
    std::mt19937 Random{20261213};
};

TEST_F(HistoryTest, UndoGivesBackEachEarlierPositionNewestFirst)
{
    RandomPresses(300);
    ASSERT_GT(Core().Moves(), 100);
    ASSERT_NE(Take(Core()), AsLoaded(kRoom));
    for (int i = 0; i < 300; ++i) {
        Undo();
    }
    // The last undo gives back the level as loaded.
    EXPECT_EQ(Take(Core()), AsLoaded(kRoom));
}

TEST_F(HistoryTest, AFullStoreKeepsTheLatestThousandPresses)
{
    // Well past two full turns of the store, so every slot has been reused more than once.
    for (int Presses : {1234, 2345}) {
        Load(kRoom);
        Reset();
        RandomPresses(Presses);
        EXPECT_EQ(HistoryIndex, 1000);
        for (int i = 0; i < 1000; ++i) {
            Undo();
        }
        EXPECT_EQ(HistoryIndex, 0);
    }
}

TEST_F(HistoryTest, UndoAndPressAgainWhileTheStoreIsFull)
{
    RandomPresses(1100);
    for (int Undos : {1, 1, 3, 2}) {
        for (int i = 0; i < Undos; ++i) {
            Undo();
        }
        RandomPresses(Undos == 1 ? 1 : Undos + 1); // back to 1000, once one further than before
    }
    EXPECT_EQ(HistoryIndex, 1000);
    for (int i = 0; i < 1000; ++i) {
        Undo();
    }
}

TEST_F(HistoryTest, TheThousandthPressAfterAResetIsNotMixedWithOlderPlay)
{
    // Fill the store, start counting again, then press exactly 1000 times: every undo must give back a
    // position of this play, never a stale one from before the reset.
    RandomPresses(1100);
    Load(kRoom);
    Reset();
    RandomPresses(1000);
    for (int i = 0; i < 1000; ++i) {
        Undo();
    }
    EXPECT_EQ(Take(Core()), AsLoaded(kRoom));
}

TEST_F(HistoryTest, PressesUndosAndResetsInAnyMix)
{
    std::uniform_int_distribution<int> What(0, 99);
    std::uniform_int_distribution<int> Burst(1, 400);
    for (int Round = 0; Round < 60; ++Round) {
        const int w = What(Random);
        if (w < 55) {
            RandomPresses(Burst(Random));
        } else if (w < 95) {
            const int Undos = Burst(Random);
            for (int i = 0; i < Undos; ++i) {
                Undo();
            }
        } else {
            Load(kRoom);
            Reset();
        }
    }
    while (HistoryIndex > 0) {
        Undo();
    }
}

// The store outside the owner's protocol: a slot never recorded holds the empty board with the player at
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
