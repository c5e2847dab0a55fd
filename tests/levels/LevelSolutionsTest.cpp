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
    static const std::vector<std::string> solutions = LoadSolutions();
    return solutions;
}

std::vector<int> BoxCells(const TSokoCore& core)
{
    std::vector<int> cells;
    for (int i = 0; i < TSokoCore::CellCount; ++i) {
        if (core.Cells()[i] == ccBox || core.Cells()[i] == ccBoxOnGoal) {
            cells.push_back(i);
        }
    }
    return cells;
}

TEST(LevelSolutions, EveryLevelHasOne)
{
    for (int n = 0; n < LevelCount; ++n) {
        EXPECT_FALSE(Solutions()[n].empty()) << "level " << n << " has no solution";
    }
}

TEST(LevelSolutions, EverySolutionWinsOnTheBoardRules)
{
    auto board = std::make_unique<TSokoCore>(); // the history store makes it too big for the stack
    TSokoCore& core = *board;
    for (int n = 0; n < LevelsInCollection(); ++n) {
        const std::string& lurd = Solutions()[n];
        core.LoadLevel(Level(n));
        int wins = 0;
        for (std::size_t i = 0; i < lurd.size(); ++i) {
            const TDirection d = DirectionOfLetter(lurd[i]);
            ASSERT_NE(d, drNone) << "level " << n << ": letter " << i << " is not a direction";
            ASSERT_FALSE(core.Solved()) << "level " << n << " is solved before letter " << i;
            const std::vector<int> before = BoxCells(core);
            const auto result = core.Step(d);
            ASSERT_NE(result, TSokoCore::TStepResult::Refused)
                << "level " << n << ": letter " << i << " refused";
            EXPECT_EQ(BoxCells(core) != before, IsPushLetter(lurd[i]))
                << "level " << n << ": letter " << i << " '" << lurd[i] << "'";
            if (result == TSokoCore::TStepResult::Won) {
                ++wins;
                EXPECT_EQ(i + 1, lurd.size()) << "level " << n << " is won before its last letter";
            }
        }
        EXPECT_EQ(wins, 1) << "level " << n;
        EXPECT_TRUE(core.Solved()) << "level " << n;
    }
}

TEST(LevelSolutions, AtMostOneBoxNeverMoves)
{
    for (int n = 0; n < LevelsInCollection(); ++n) {
        const LevelRows rows = Level(n);
        levelkit::TPuzzle p;
        ASSERT_TRUE(p.Parse(std::vector<std::string>(rows.begin(), rows.end()))) << "level " << n;
        EXPECT_LE(levelkit::IdleBoxes(p, Solutions()[n]), 1) << "level " << n;
    }
}

TEST(LevelSolutions, SampleWinsThroughTheBoardControl)
{
    std::vector<int> sample;
    for (int n = 0; n < LevelsInCollection(); n += 25) {
        sample.push_back(n);
    }
    sample.push_back(LevelsInCollection() - 1);

    TSoko board;
    board.show();
    board.setFocus();
    int wins = 0;
    std::size_t winAt = 0;
    std::size_t pressed = 0;
    QObject::connect(&board, &TSoko::OnWin, [&](TSoko*) {
        ++wins;
        winAt = pressed;
    });
    for (int n : sample) {
        const std::string& lurd = Solutions()[n];
        board.LoadLevel(Level(n));
        wins = 0;
        winAt = 0;
        pressed = 0;
        for (char letter : lurd) {
            const std::vector<int> before = BoxCells(board.Core());
            ++pressed;
            QTest::keyClick(&board, KeyOfMove(letter));
            ASSERT_EQ(BoxCells(board.Core()) != before, IsPushLetter(letter))
                << "level " << n << ": key " << pressed << " '" << letter << "'";
        }
        EXPECT_EQ(wins, 1) << "level " << n;
        EXPECT_EQ(winAt, lurd.size()) << "level " << n << ": the win came before the last key";
        EXPECT_TRUE(board.Solved()) << "level " << n;
    }
}

} // namespace
