// Steps, pushes, refusals and the win, driven by real key presses on a focused board.

#include "BoardFixture.h"

namespace {

struct RefusalCase
{
    const char* name;
    std::vector<std::string> map;
    Qt::Key key;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedStep : public BoardTest, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(RefusedStep, BeepsAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    Load(TTestLevel(c.map));
    Press(Qt::Key_Right); // a first step, so the move counter is not trivially 0
    const TSokoCore before = Core();
    ASSERT_EQ(before.Moves(), 1);

    Press(c.key);

    EXPECT_EQ(Board->Beeps, 1);
    EXPECT_EQ(Core().Cells(), before.Cells());
    EXPECT_EQ(Core().Moves(), 1);
    EXPECT_EQ(Core().PlayerX(), before.PlayerX());
    EXPECT_EQ(Core().PlayerY(), before.PlayerY());
    EXPECT_EQ(Core().BoxesOnGoals(), before.BoxesOnGoals());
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
    int wins = 0;
    QObject::connect(Board, &TSoko::OnWin, Board, [&] { ++wins; });

    Press("r"); // the starting box leaves its goal
    EXPECT_EQ(Core().BoxesOnGoals(), -1);
    Press("r"); // and reaches the other goal
    EXPECT_EQ(Core().BoxesOnGoals(), 0);
    EXPECT_EQ(wins, 0);
    Press("ddlu"); // the second box goes onto the vacated goal
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Core().Solved());
    EXPECT_EQ(Core().Moves(), 6);
}

TEST_F(BoardTest, WinFiresOnceAfterTheWinningStepAndFreezesTheBoard)
{
    Load(TTestLevel({"@ $. "}));
    int wins = 0;
    int movesSeen = -1;
    bool solvedSeen = false;
    QObject::connect(Board, &TSoko::OnWin, Board, [&](TSoko* sender) {
        EXPECT_EQ(sender, Board);
        ++wins;
        movesSeen = sender->Moves();
        solvedSeen = sender->Solved();
    });
    int keysSeen = 0;
    QObject::connect(Board, &TSoko::OnKeyDown, Board,
                     [&](TSoko*, int&, Qt::KeyboardModifiers) { ++keysSeen; });

    Press("rr");
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(movesSeen, 2);
    EXPECT_TRUE(solvedSeen);

    // Solved: arrows still reach the owner but move nothing, and nothing beeps.
    const TSokoCore solved = Core();
    Press("lrud");
    EXPECT_EQ(keysSeen, 6);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Board->Beeps, 0);
    EXPECT_EQ(Core().Cells(), solved.Cells());
    EXPECT_EQ(Core().Moves(), 2);

    // Loading a level makes it playable again.
    Load(TTestLevel({"@ $. "}));
    EXPECT_FALSE(Core().Solved());
    Press("rr");
    EXPECT_EQ(wins, 2);
}

TEST_F(BoardTest, OwnersKeyHandlerRunsFirstForEveryKeyAndMayChangeIt)
{
    Load(TTestLevel({"@  ", "## ", ".$ "})); // a box elsewhere, so no step wins
    std::vector<int> movesBefore;
    QObject::connect(Board, &TSoko::OnKeyDown, Board, [&](TSoko* sender, int& key, Qt::KeyboardModifiers) {
        movesBefore.push_back(sender->Moves());
        if (key == Qt::Key_D) {
            key = Qt::Key_Right;
        }
    });
    Press(Qt::Key_Right); // a step
    Press(Qt::Key_Shift); // not an arrow: ignored silently
    Press(Qt::Key_Up);    // refused
    Press(Qt::Key_D);     // turned into a step by the owner
    Press(Qt::Key_A);     // ignored
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 2}), movesBefore);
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
    for (bool repeat : {false, true, true}) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(Board, &event);
    }
    EXPECT_EQ(Core().Moves(), 6);
}

TEST_F(BoardTest, CellsBeyondTheGridActAsWalls)
{
    // No outer ring of walls: the player stands in the top-left corner, a box on the right edge.
    std::vector<std::string> rows(LevelRowCount, std::string(LevelColumns, ' '));
    rows[0][0] = '@';
    rows[5][23] = '$';
    rows[5][24] = '.';
    rows[6][20] = '$';
    rows[6][24] = '.';
    Load(TTestLevel::Raw(rows));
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
    std::vector<std::string> rows(LevelRowCount, std::string(LevelColumns, '#'));
    rows[3] = "##x+$*.!#";
    Load(TTestLevel::Raw(rows));
    const std::uint8_t expected[] = {ccWall, ccWall,  ccFloor, ccPlayerOnGoal, ccBox,  ccBoxOnGoal,
                                     ccGoal, ccPlain, ccWall,  ccFloor,        ccFloor};
    for (int x = 0; x < 11; ++x) {
        EXPECT_EQ(Core().Cell(x, 3), expected[x]) << "column " << x;
    }
    EXPECT_EQ(Core().PlayerX(), 3);
    EXPECT_EQ(Core().PlayerY(), 3);
    EXPECT_EQ(Core().BoxCount(), 1);
    EXPECT_EQ(Core().BoxesOnGoals(), 0);
}

TEST_F(BoardTest, StartsWithTheCreationLevelAndSignalsEveryLoad)
{
    TSoko fresh;
    EXPECT_EQ(fresh.Core().PlayerX(), 20);
    EXPECT_EQ(fresh.Core().PlayerY(), 5);
    EXPECT_EQ(fresh.Core().Cell(17, 5), ccBox);
    EXPECT_EQ(fresh.Core().Cell(20, 15), ccGoal);
    EXPECT_EQ(fresh.Core().BoxCount(), 1);
    EXPECT_EQ(fresh.Moves(), 0);
    EXPECT_EQ(fresh.focusPolicy(), Qt::TabFocus);

    int newGames = 0;
    QObject::connect(&fresh, &TSoko::OnNewGame, &fresh, [&](TSoko* sender) {
        EXPECT_EQ(sender, &fresh);
        ++newGames;
    });
    fresh.LoadLevel(CreationLevel);
    EXPECT_EQ(newGames, 1);
}

} // namespace
