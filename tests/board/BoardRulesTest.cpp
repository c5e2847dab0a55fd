// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Steps, pushes, refusals and the win, driven by real key presses on a focused board.

#include "BoardFixture.h"

namespace {

struct RefusalCase
{
    const char* name;
    std::vector<std::string> map;
    Qt::Key key;
    friend void PrintTo(const RefusalCase& c, std::ostream* Out) { *Out << c.name; }
};

class RefusedStep : public BoardTest, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(RefusedStep, BeepsAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    Load(TTestLevel(c.map));
    Press(Qt::Key_Right); // a first step, so the move counter is not trivially 0
    const TSokoCore Before = Core();
    ASSERT_EQ(Before.Moves(), 1);

    Press(c.key);

    EXPECT_EQ(Board->Beeps, 1);
    EXPECT_EQ(Core().Cells(), Before.Cells());
    EXPECT_EQ(Core().Moves(), 1);
    EXPECT_EQ(Core().PlayerX(), Before.PlayerX());
    EXPECT_EQ(Core().PlayerY(), Before.PlayerY());
    EXPECT_EQ(Core().BoxesOnGoals(), Before.BoxesOnGoals());
    EXPECT_FALSE(Core().Solved());
}

INSTANTIATE_TEST_SUITE_P(
    Board, RefusedStep,
    ::testing::Values(RefusalCase{"Wall", {"@  ", " .$"}, Qt::Key_Up},
                      // Open floor behind the plain cell, so it cannot pass for a box that is stuck.
                      RefusalCase{"PlainCell", {"@ !  ", " .$  "}, Qt::Key_Right},
                      RefusalCase{"PlainCellBelow", {"@   ", " !  ", "   ", ".$  "}, Qt::Key_Down},
                      RefusalCase{"BoxAgainstWall", {"@ $", ".  "}, Qt::Key_Right},
                      RefusalCase{"BoxAgainstBox", {"@ $$ ", "  .. "}, Qt::Key_Right},
                      RefusalCase{"BoxAgainstBoxOnGoal", {"@ $* ", "  .  "}, Qt::Key_Right},
                      RefusalCase{"BoxAgainstPlainCell", {"@ $!  ", "  .   "}, Qt::Key_Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, WalksAndCountsSteps)
{
    Load(TTestLevel({"@  ", "  .", " $ "}));
    Press("rrdl");
    EXPECT_EQ(Board->Beeps, 0);
    EXPECT_EQ(Core().Moves(), 4);
    EXPECT_EQ(Core().PlayerX(), 3);
    EXPECT_EQ(Core().PlayerY(), 2);
    EXPECT_EQ(Core().Cell(2, 1), ccFloor); // the player left no trace
    EXPECT_EQ(Core().Cell(4, 2), ccGoal);  // walked over the goal and left it
    EXPECT_EQ(Core().Cell(3, 2), ccPlayer);
}

TEST_F(BoardTest, PushesKeepCountOfBoxesOnGoals)
{
    // Two boxes, so pushing the first one around never wins.
    Load(TTestLevel({"@$..  ", "     $"}));
    const int x0 = 2;
    Press("r"); // floor -> goal
    EXPECT_EQ(Core().Cell(x0 + 2, 1), ccBoxOnGoal);
    EXPECT_EQ(Core().BoxesOnGoals(), 1);
    Press("r"); // goal -> goal
    EXPECT_EQ(Core().Cell(x0 + 2, 1), ccPlayerOnGoal);
    EXPECT_EQ(Core().Cell(x0 + 3, 1), ccBoxOnGoal);
    EXPECT_EQ(Core().BoxesOnGoals(), 1);
    Press("r"); // goal -> floor
    EXPECT_EQ(Core().Cell(x0 + 4, 1), ccBox);
    EXPECT_EQ(Core().Cell(x0 + 3, 1), ccPlayerOnGoal);
    EXPECT_EQ(Core().BoxesOnGoals(), 0);
    EXPECT_EQ(Core().BoxCount(), 2);
    EXPECT_EQ(Core().Moves(), 3);
    EXPECT_FALSE(Core().Solved());
}

TEST_F(BoardTest, BoxesThatStartOnGoalsNeedNoSpecialCase)
{
    Load(TTestLevel({"@* .", " $  ", "    "}));
    ASSERT_EQ(Core().BoxCount(), 1); // only "$" counts
    int Wins = 0;
    QObject::connect(Board, &TSoko::OnWin, Board, [&] { ++Wins; });

    Press("r"); // the starting box leaves its goal
    EXPECT_EQ(Core().BoxesOnGoals(), -1);
    Press("r"); // and reaches the other goal
    EXPECT_EQ(Core().BoxesOnGoals(), 0);
    EXPECT_EQ(Wins, 0);
    Press("ddlu"); // the second box goes onto the vacated goal
    EXPECT_EQ(Wins, 1);
    EXPECT_TRUE(Core().Solved());
    EXPECT_EQ(Core().Moves(), 6);
}

TEST_F(BoardTest, WinFiresOnceAfterTheWinningStepAndFreezesTheBoard)
{
    Load(TTestLevel({"@ $. "}));
    int Wins = 0;
    int MovesSeen = -1;
    bool SolvedSeen = false;
    QObject::connect(Board, &TSoko::OnWin, Board, [&](TSoko* Sender) {
        EXPECT_EQ(Sender, Board);
        ++Wins;
        MovesSeen = Sender->Moves();
        SolvedSeen = Sender->Solved();
    });
    int KeysSeen = 0;
    QObject::connect(Board, &TSoko::OnKeyDown, Board,
                     [&](TSoko*, int&, Qt::KeyboardModifiers) { ++KeysSeen; });

    Press("rr");
    EXPECT_EQ(Wins, 1);
    EXPECT_EQ(MovesSeen, 2);
    EXPECT_TRUE(SolvedSeen);

    // Solved: arrows still reach the owner but move nothing, and nothing beeps.
    const TSokoCore Solved = Core();
    Press("lrud");
    EXPECT_EQ(KeysSeen, 6);
    EXPECT_EQ(Wins, 1);
    EXPECT_EQ(Board->Beeps, 0);
    EXPECT_EQ(Core().Cells(), Solved.Cells());
    EXPECT_EQ(Core().Moves(), 2);

    // Loading a level makes it playable again.
    Load(TTestLevel({"@ $. "}));
    EXPECT_FALSE(Core().Solved());
    Press("rr");
    EXPECT_EQ(Wins, 2);
}

TEST_F(BoardTest, OwnersKeyHandlerRunsFirstForEveryKeyAndMayChangeIt)
{
    Load(TTestLevel({"@  ", "## ", ".$ "})); // a box elsewhere, so no step wins
    std::vector<int> MovesBefore;
    QObject::connect(Board, &TSoko::OnKeyDown, Board, [&](TSoko* Sender, int& Key, Qt::KeyboardModifiers) {
        MovesBefore.push_back(Sender->Moves());
        if (Key == Qt::Key_D) {
            Key = Qt::Key_Right;
        }
    });
    Press(Qt::Key_Right); // a step
    Press(Qt::Key_Shift); // not an arrow: ignored silently
    Press(Qt::Key_Up);    // refused
    Press(Qt::Key_D);     // turned into a step by the owner
    Press(Qt::Key_A);     // ignored
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 2}), MovesBefore);
    EXPECT_EQ(Core().Moves(), 2);
    EXPECT_EQ(Board->Beeps, 1);
}

TEST_F(BoardTest, ModifiersAreIgnoredAndEachAutoRepeatSteps)
{
    Load(TTestLevel({"@      ", ".$     "}));
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ControlModifier);
    Press(Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(Core().Moves(), 3);
    // A held key: one press, auto-repeated twice.
    for (bool Repeat : {false, true, true}) {
        QKeyEvent Event(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), Repeat);
        QApplication::sendEvent(Board, &Event);
    }
    EXPECT_EQ(Core().Moves(), 6);
}

TEST_F(BoardTest, CellsBeyondTheGridActAsWalls)
{
    // No outer ring of walls: the player stands in the top-left corner, a box on the right edge.
    std::vector<std::string> Rows(LevelRowCount, std::string(LevelColumns, ' '));
    Rows[0][0] = '@';
    Rows[5][23] = '$';
    Rows[5][24] = '.';
    Rows[6][20] = '$';
    Rows[6][24] = '.';
    Load(TTestLevel::Raw(Rows));
    Press("lu");
    EXPECT_EQ(Board->Beeps, 2);
    EXPECT_EQ(Core().Moves(), 0);
    EXPECT_EQ(Core().Cell(0, 0), ccPlayer);

    // Walk to (22, 5) and push the box onto the goal at the edge, then push against the edge.
    Press(std::string(22, 'r') + std::string(5, 'd'));
    ASSERT_EQ(Core().PlayerX(), 22);
    Press("r");
    EXPECT_EQ(Core().Cell(24, 5), ccBoxOnGoal);
    Press("r");
    EXPECT_EQ(Board->Beeps, 3);
    EXPECT_EQ(Core().Cell(23, 5), ccPlayer);
    EXPECT_EQ(Core().Cell(24, 5), ccBoxOnGoal);
}

TEST_F(BoardTest, LoadingReadsTheLevelCharacters)
{
    // Unknown characters and short rows read as floor; "+" places the player like "@".
    std::vector<std::string> Rows(LevelRowCount, std::string(LevelColumns, '#'));
    Rows[3] = "##x+$*.!#";
    Load(TTestLevel::Raw(Rows));
    const std::uint8_t Expected[] = {ccWall, ccWall,  ccFloor, ccPlayerOnGoal, ccBox,  ccBoxOnGoal,
                                     ccGoal, ccPlain, ccWall,  ccFloor,        ccFloor};
    for (int x = 0; x < 11; ++x) {
        EXPECT_EQ(Core().Cell(x, 3), Expected[x]) << "column " << x;
    }
    EXPECT_EQ(Core().PlayerX(), 3);
    EXPECT_EQ(Core().PlayerY(), 3);
    EXPECT_EQ(Core().BoxCount(), 1);
    EXPECT_EQ(Core().BoxesOnGoals(), 0);
}

TEST_F(BoardTest, StartsWithTheCreationLevelAndSignalsEveryLoad)
{
    TSoko Fresh;
    EXPECT_EQ(Fresh.Core().PlayerX(), 20);
    EXPECT_EQ(Fresh.Core().PlayerY(), 5);
    EXPECT_EQ(Fresh.Core().Cell(17, 5), ccBox);
    EXPECT_EQ(Fresh.Core().Cell(20, 15), ccGoal);
    EXPECT_EQ(Fresh.Core().BoxCount(), 1);
    EXPECT_EQ(Fresh.Moves(), 0);
    EXPECT_EQ(Fresh.focusPolicy(), Qt::TabFocus);

    int NewGames = 0;
    QObject::connect(&Fresh, &TSoko::OnNewGame, &Fresh, [&](TSoko* Sender) {
        EXPECT_EQ(Sender, &Fresh);
        ++NewGames;
    });
    Fresh.LoadLevel(CreationLevel);
    EXPECT_EQ(NewGames, 1);
}

} // namespace
