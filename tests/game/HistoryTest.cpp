// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's history as the game keeps it: before every key one more slot (at most 1000) takes the board;
// an undo puts back the slot of the count and counts one down; choosing a level, restarting and restoring
// set the count back to 0. Long runs of random keys, undos and restarts, each undo checked against the
// position the board had before the key it takes back.

#include "GameFixture.h"

#include <random>

namespace {

// The level played: long corridors and six boxes, which random keys never solve.
constexpr int Played = 1;

} // namespace

class HistoryTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartWith(Flags({}));
        Game.ChooseLevel(QString::number(Played));
        ASSERT_EQ(Game.FLevel, Played);
    }

    // Starts the level again: nothing left to undo.
    void Restart()
    {
        Game.Restart();
        Expected.clear();
    }

    void RandomKeys(int Count)
    {
        static const TDirection Keys[] = {drLeft,  drRight, drUp,   drDown, drLeft,
                                          drRight, drUp,    drDown, drNone};
        std::uniform_int_distribution<int> Pick(0, std::size(Keys) - 1);
        for (int i = 0; i < Count; ++i) {
            // What undo must give back: the position before each key, newest last, the latest 1000.
            Expected.push_back(PositionOf(View.Board));
            if (Expected.size() > 1000)
                Expected.erase(Expected.begin());
            Press(Keys[Pick(Random)]);
        }
        ASSERT_FALSE(View.Board.Solved());
    }

    // One undo; checks that it gives back exactly the expected position, or nothing when none is left.
    void Undo()
    {
        const TPosition Before = PositionOf(View.Board);
        Game.Undo();
        if (Expected.empty()) {
            ASSERT_EQ(PositionOf(View.Board), Before) << "nothing to undo";
            return;
        }
        ASSERT_EQ(PositionOf(View.Board), Expected.back()) << "undo back to index " << Game.HistoryIndex;
        Expected.pop_back();
    }

    void Undos(int Count)
    {
        for (int i = 0; i < Count && !HasFatalFailure(); ++i)
            Undo();
    }

    std::vector<TPosition> Expected;
    std::mt19937 Random{20261213};
};

TEST_F(HistoryTest, UndoGivesBackEachEarlierPositionNewestFirst)
{
    const TPosition Loaded = PositionOf(View.Board);
    RandomKeys(300);
    ASSERT_GT(View.Board.Moves(), 100);
    Undos(300);
    // The last undo gives back the level as loaded.
    EXPECT_EQ(PositionOf(View.Board), Loaded);
    EXPECT_EQ(Game.HistoryIndex, 0);
}

TEST_F(HistoryTest, AFullHistoryKeepsTheLatestThousandKeys)
{
    // Well past two full turns of the store, so every slot has been reused more than once.
    for (int Keys : {1234, 2345}) {
        Restart();
        RandomKeys(Keys);
        EXPECT_EQ(Game.HistoryIndex, 1000);
        Undos(1000);
        EXPECT_EQ(Game.HistoryIndex, 0);
        Undo();
    }
}

TEST_F(HistoryTest, UndoAndPressAgainWhileTheHistoryIsFull)
{
    RandomKeys(1100);
    for (int Count : {1, 1, 3, 2}) {
        Undos(Count);
        RandomKeys(Count == 1 ? 1 : Count + 1); // back to 1000, once one further than before
    }
    EXPECT_EQ(Game.HistoryIndex, 1000);
    Undos(1000);
}

TEST_F(HistoryTest, TheThousandthKeyAfterARestartIsNotMixedWithOlderPlay)
{
    // Fill the history, start again, then press exactly 1000 keys: every undo must give back a position of
    // this play, never a stale one from before the restart.
    RandomKeys(1100);
    Restart();
    const TPosition Loaded = PositionOf(View.Board);
    RandomKeys(1000);
    Undos(1000);
    EXPECT_EQ(PositionOf(View.Board), Loaded);
}

TEST_F(HistoryTest, KeysUndosAndRestartsInAnyMix)
{
    std::uniform_int_distribution<int> What(0, 99);
    std::uniform_int_distribution<int> Burst(1, 400);
    for (int Round = 0; Round < 60 && !HasFatalFailure(); ++Round) {
        const int w = What(Random);
        if (w < 55)
            RandomKeys(Burst(Random));
        else if (w < 95)
            Undos(Burst(Random));
        else
            Restart();
    }
    Undos(Game.HistoryIndex + 1);
}
