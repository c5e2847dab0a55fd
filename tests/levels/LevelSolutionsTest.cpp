// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored solutions: one line "N: LURD" per level. Every solution is played on the board's rules
// (TSokoCore) for all levels, and through the board control itself, as arrow key presses, for every 25th
// level and the last one (all of them through the control would make this test too slow in Debug).
// Upper-case letters must push a box, lower-case letters must not, and the level must be won on the last
// letter and not before. No solution leaves more than one box where it started.

#include "../support/Moves.h"
#include "../support/StoredSolutions.h"
#include "LevelMeasures.h"
#include "Levels.h"
#include "SokoCore.h"
#include "Sokoban.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LoadSolutions()
{
    TStoredSolutions Read = ReadStoredSolutions(ZELMOR_SOLUTIONS_FILE);
    EXPECT_TRUE(Read.Opened) << "cannot open " << ZELMOR_SOLUTIONS_FILE;
    for (const std::string& Problem : Read.Problems)
        ADD_FAILURE() << Problem;
    return std::move(Read.Texts);
}

const std::vector<std::string>& Solutions()
{
    static const std::vector<std::string> Solutions = LoadSolutions();
    return Solutions;
}

std::vector<int> BoxCells(const TSokoCore& Core)
{
    std::vector<int> Cells;
    for (int i = 0; i < TSokoCore::CellCount; ++i) {
        if (Core.Cells()[i] == ccBox || Core.Cells()[i] == ccBoxOnGoal) {
            Cells.push_back(i);
        }
    }
    return Cells;
}

TEST(LevelSolutions, EveryLevelHasOne)
{
    for (int n = 0; n < LevelCount; ++n) {
        EXPECT_FALSE(Solutions()[n].empty()) << "level " << n << " has no solution";
    }
}

TEST(LevelSolutions, EverySolutionWinsOnTheBoardRules)
{
    auto Board = std::make_unique<TSokoCore>(); // the history store makes it too big for the stack
    TSokoCore& Core = *Board;
    for (int n = 0; n < LevelCount; ++n) {
        const std::string& Lurd = Solutions()[n];
        Core.LoadLevel(Level(n));
        int Wins = 0;
        for (std::size_t i = 0; i < Lurd.size(); ++i) {
            const TDirection d = DirectionOfLetter(Lurd[i]);
            ASSERT_NE(d, drNone) << "level " << n << ": letter " << i << " is not a direction";
            ASSERT_FALSE(Core.Solved()) << "level " << n << " is solved before letter " << i;
            const std::vector<int> Before = BoxCells(Core);
            const auto Result = Core.Step(d);
            ASSERT_NE(Result, TSokoCore::TStepResult::Refused)
                << "level " << n << ": letter " << i << " refused";
            EXPECT_EQ(BoxCells(Core) != Before, IsPushLetter(Lurd[i]))
                << "level " << n << ": letter " << i << " '" << Lurd[i] << "'";
            if (Result == TSokoCore::TStepResult::Won) {
                ++Wins;
                EXPECT_EQ(i + 1, Lurd.size()) << "level " << n << " is won before its last letter";
            }
        }
        EXPECT_EQ(Wins, 1) << "level " << n;
        EXPECT_TRUE(Core.Solved()) << "level " << n;
    }
}

TEST(LevelSolutions, AtMostOneBoxNeverMoves)
{
    for (int n = 0; n < LevelCount; ++n) {
        const LevelRows Rows = Level(n);
        levelkit::TPuzzle p;
        ASSERT_TRUE(p.Parse(std::vector<std::string>(Rows.begin(), Rows.end()))) << "level " << n;
        EXPECT_LE(levelkit::IdleBoxes(p, Solutions()[n]), 1) << "level " << n;
    }
}

TEST(LevelSolutions, SampleWinsThroughTheBoardControl)
{
    std::vector<int> Sample;
    for (int n = 0; n < LevelCount; n += 25) {
        Sample.push_back(n);
    }
    Sample.push_back(LevelCount - 1);

    TSoko Board;
    Board.show();
    Board.setFocus();
    int Wins = 0;
    std::size_t WinAt = 0;
    std::size_t Pressed = 0;
    QObject::connect(&Board, &TSoko::OnWin, [&](TSoko*) {
        ++Wins;
        WinAt = Pressed;
    });
    for (int n : Sample) {
        const std::string& Lurd = Solutions()[n];
        Board.LoadLevel(Level(n));
        Wins = 0;
        WinAt = 0;
        Pressed = 0;
        for (char Letter : Lurd) {
            const std::vector<int> Before = BoxCells(Board.Core());
            ++Pressed;
            QTest::keyClick(&Board, KeyOfMove(Letter));
            ASSERT_EQ(BoxCells(Board.Core()) != Before, IsPushLetter(Letter))
                << "level " << n << ": key " << Pressed << " '" << Letter << "'";
        }
        EXPECT_EQ(Wins, 1) << "level " << n;
        EXPECT_EQ(WinAt, Lurd.size()) << "level " << n << ": the win came before the last key";
        EXPECT_TRUE(Board.Solved()) << "level " << n;
    }
}

} // namespace
