// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game without a window: start-up, keys and undo, wins, New game, level choice, save and restore, the
// clock and the marker, driven through a view that records what a window would show, over a real store in
// a temporary folder.

#include "GameFixture.h"

#include <random>

// Start-up reads the progress and starts the lowest unsolved level, or leaves the board's own level when
// that is level 0; a collection solved in an earlier run is announced and starts nothing; a key count that
// is no number stops start-up after the flags were read.
TEST_F(GameTest, StartUpStartsTheLowestUnsolvedLevel)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<QString, QString>> Stored;
        int Level;          // the current level; its board loaded when above 0
        const char* Raised; // "none" or the kind of failure
        QStringList Shown;
        int Clicks = 0; // the key count read
    };
    const TCase Cases[] = {
        {"an empty store", {}, 0, "none", {}},
        {"levels 0 to 4 solved", {{"NiveisF", "11111"}, {"Clicks", "12"}}, 5, "none", {}, 12},
        {"7 solved, 3 not", {{"NiveisF", "1110111"}}, 3, "none", {}},
        {"every flag solved, Completo 0", {{"NiveisF", Flags({}, u'1')}, {"Completo", "0"}}, 0, "none", {}},
        {"a collection solved before",
         {{"NiveisF", "111"}, {"Completo", "10"}},
         0,
         "none",
         {"AlreadySolved"}},
        {"flags other than 0 and 1 count as solved", {{"NiveisF", "1x2"}}, 3, "none", {}},
        {"a key count that is no number", {{"NiveisF", "111"}, {"Clicks", "12x"}}, 0, "EConvertError", {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Reset();
        QFile::remove(GameFile());
        View = TFakeView();
        Game.FStartTime = 0; // as a new game object has it
        Store(Case.Stored);
        const int LoadsBefore = View.Loads;
        const TRaised Raised = StartUp();
        EXPECT_EQ(Raised.Kind, Case.Raised) << Raised.Text.toStdString();
        EXPECT_EQ(View.Shown, Case.Shown);
        EXPECT_FALSE(View.Restore) << "no position to restore at start";
        EXPECT_EQ(Game.HistoryIndex, 0);
        EXPECT_EQ(View.MovesText, "0");
        EXPECT_EQ(View.Time, "0");
        if (Raised.Kind == "none") {
            EXPECT_EQ(Game.FLevel, Case.Level);
            EXPECT_EQ(Game.FLevelText, QString::number(Case.Level));
            EXPECT_EQ(View.Level, QString::number(Case.Level));
            EXPECT_EQ(View.LevelBox, QString::number(Case.Level));
            EXPECT_EQ(View.Rules, 1);
            EXPECT_EQ(Game.Progress().ClickCount(), Case.Clicks);
        } else {
            // The rest of start-up was skipped, but the lowest unsolved level was found first: the marker and
            // the next win use it.
            EXPECT_EQ(Game.FLevelText, "3");
            EXPECT_EQ(View.Level, "<unset>");
            EXPECT_EQ(View.Rules, 0);
            Game.ShowMarker();
            EXPECT_EQ(View.Solved, "red");
        }
        if (Case.Level > 0 && Raised.Kind == "none") {
            EXPECT_EQ(View.Loads, LoadsBefore + 1);
            EXPECT_EQ(View.Board.Cells(), CellsOf(Case.Level));
            EXPECT_EQ(Game.FStartTime, Now);
        } else {
            EXPECT_EQ(View.Loads, LoadsBefore) << "the board keeps its own level";
            EXPECT_EQ(View.Board.Cells(), TFakeView().Board.Cells());
            EXPECT_EQ(Game.FStartTime, 0);
        }
    }
}

TEST_F(GameTest, EveryKeyTakesAHistorySlotShowsTheMoveAndIsCounted)
{
    StartWith(Flags({0}));
    ASSERT_EQ(Game.FLevel, 1);
    const TPosition Before = PositionOf(View.Board);

    // A key that is no arrow moves nothing but counts as a key.
    Press(drNone);
    EXPECT_EQ(Game.HistoryIndex, 1);
    EXPECT_EQ(View.MovesText, "1");
    EXPECT_EQ(Game.Progress().ClickCount(), 1);
    EXPECT_EQ(PositionOf(View.Board), Before);

    // A step into a wall (level 1: wall right of the player) shows the count plus one all the same.
    Press(drRight);
    EXPECT_EQ(View.Board.Moves(), 0);
    EXPECT_EQ(View.MovesText, "1");
    Play("u");
    EXPECT_EQ(View.Board.Moves(), 1);
    EXPECT_EQ(View.MovesText, "1");
    Play("l");
    EXPECT_EQ(View.MovesText, "2");
    EXPECT_EQ(Game.HistoryIndex, 4);
    EXPECT_EQ(Game.Progress().ClickCount(), 4);

    // The count is stored at closing.
    Game.ShutDown();
    EXPECT_EQ(Stored("Clicks"), "4");
}

// Undo gives back the position before each of the last thousand keys, newest first; the history index
// never passes 1000, and counts on from where undo left it.
TEST_F(GameTest, UndoGivesBackThePositionBeforeEachKeyForTheLastThousandKeys)
{
    StartWith(Flags({0}));
    std::vector<TPosition> Before;
    std::mt19937 Random(7);
    const TDirection Keys[] = {drUp, drDown, drLeft, drRight, drNone};
    for (int i = 0; i < 1234; ++i) {
        Before.push_back(PositionOf(View.Board));
        Press(Keys[Random() % 5]);
    }
    ASSERT_FALSE(View.Board.Solved());
    EXPECT_EQ(Game.HistoryIndex, 1000);

    for (int k = 1; k <= 1000; ++k) {
        View.Focus = 0;
        Game.Undo();
        ASSERT_EQ(PositionOf(View.Board), Before[Before.size() - k]) << "undo " << k;
        ASSERT_EQ(View.Focus, 1);
    }
    EXPECT_EQ(Game.HistoryIndex, 0);
    // Nothing further to undo: only the keys go back to the board.
    const TPosition Oldest = PositionOf(View.Board);
    View.Focus = 0;
    Game.Undo();
    EXPECT_EQ(PositionOf(View.Board), Oldest);
    EXPECT_EQ(View.Focus, 1);

    Play("u");
    Game.Undo();
    EXPECT_EQ(PositionOf(View.Board), Oldest);
}

// A win stores the level, plays its sound and shows its message, then starts the lowest unsolved level, or,
// when none is left, stores the collection as completed after the message and starts nothing.
TEST_F(GameTest, AWinMovesOnToTheLowestUnsolvedLevel)
{
    struct TCase
    {
        const char* Name;
        QString Solved;
        int Won;
        int Next;             // the level current afterwards
        QString NiveisF;      // stored afterwards
        const char* Nivel;    // stored afterwards
        const char* Completo; // stored afterwards
        QStringList Shown;
    };
    // Level 0's flag is neither "0" nor "1" in the last case: it counts as solved when the next level is
    // looked for, but the marker shows it red, so the marker tells level 0 from the level just solved.
    QString AllBut1 = Flags({1}, u'1');
    AllBut1[0] = u'2';
    const TCase Cases[] = {
        {"onward", Flags({0}), 1, 2, Flags({0, 1}), "2", "0", {"Wave2", "LevelSolved"}},
        {"back to a lower level", Flags({}), 1, 0, Flags({1}), "0", "0", {"Wave2", "LevelSolved"}},
        {"the last one",
         AllBut1,
         1,
         1,
         "2" + QString(LevelCount - 1, u'1'),
         "<absent>",
         "1",
         {"Wave1", "AllSolved"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Reset();
        QFile::remove(GameFile());
        View = TFakeView();
        StartWith(Case.Solved);
        Game.ChooseLevel(QString::number(Case.Won));
        ASSERT_EQ(Game.FLevel, Case.Won);
        Play("u");
        Game.SavePosition();
        ASSERT_TRUE(View.Restore);
        Game.Restart();
        QString CompletoWhileOpen;
        View.WhileMessage = [&] { CompletoWhileOpen = Stored("Completo"); };
        Now = 0.75;
        Play(SolutionOf(Case.Won));

        EXPECT_EQ(View.Shown, Case.Shown);
        EXPECT_EQ(CompletoWhileOpen, "0") << "the collection is recorded complete only after the message";
        EXPECT_EQ(Stored("NiveisF"), Case.NiveisF);
        EXPECT_EQ(Stored("Nivel"), Case.Nivel);
        EXPECT_EQ(Stored("NivelMax"), "<absent>") << "no New game in this run";
        EXPECT_EQ(Stored("Completo"), Case.Completo);
        EXPECT_EQ(Game.FLevel, Case.Next);
        EXPECT_EQ(Game.HistoryIndex, 0);
        EXPECT_FALSE(View.Restore);
        if (Case.Completo == QStringLiteral("1")) {
            // No level is started: the board stays solved; FLevel still names the level, FLevelText is "0".
            EXPECT_EQ(Game.FLevelText, "0");
            EXPECT_EQ(View.Level, "1");
            EXPECT_TRUE(View.Board.Solved());
            Game.ShowMarker();
            EXPECT_EQ(View.Solved, "red");
            // Restart brings the solved level back.
            Game.Restart();
            EXPECT_EQ(View.Board.Cells(), CellsOf(Case.Won));
        } else {
            EXPECT_EQ(Game.FLevelText, QString::number(Case.Next));
            EXPECT_EQ(View.Level, QString::number(Case.Next));
            EXPECT_EQ(View.LevelBox, QString::number(Case.Next));
            EXPECT_EQ(View.MovesText, "");
            EXPECT_EQ(View.Time, "");
            EXPECT_EQ(View.Board.Cells(), CellsOf(Case.Next));
            EXPECT_EQ(Game.FStartTime, 0.75);
        }
    }
}

TEST_F(GameTest, NewGameAsksFirstThenStartsLevelZeroWithEveryLevelUnsolved)
{
    StartWith(Flags({0, 1, 2}));
    ASSERT_EQ(Game.FLevel, 3);
    Play("u");
    Game.SavePosition();
    const TPosition Moved = PositionOf(View.Board);

    View.Answers = {false};
    Game.NewGame();
    EXPECT_EQ(View.Shown, QStringList({"NewGame?"}));
    EXPECT_EQ(Game.FLevel, 3);
    EXPECT_EQ(PositionOf(View.Board), Moved);
    EXPECT_TRUE(View.Restore);
    EXPECT_EQ(Stored("NiveisF"), Flags({0, 1, 2}));

    Now = 0.6;
    View.Focus = 0;
    Game.NewGame();
    EXPECT_EQ(View.Shown, QStringList({"NewGame?", "NewGame?"}));
    EXPECT_EQ(Stored("NiveisF"), QString(LevelCount, u'0'));
    EXPECT_EQ(Stored("Completo"), "0");
    EXPECT_EQ(Stored("NivelSeguinte"), "0");
    EXPECT_EQ(Stored("Clicks"), "0");
    EXPECT_EQ(Game.Progress().ClickCount(), 0);
    EXPECT_EQ(Game.FLevel, 0);
    EXPECT_EQ(Game.FLevelText, "0");
    EXPECT_EQ(View.Level, "0");
    EXPECT_EQ(View.LevelBox, "3") << "the level box keeps its text";
    EXPECT_EQ(View.MovesText, "");
    EXPECT_EQ(View.Time, "");
    EXPECT_EQ(Game.HistoryIndex, 0);
    EXPECT_FALSE(View.Restore);
    EXPECT_EQ(View.Board.Cells(), CellsOf(0));
    EXPECT_EQ(Game.FStartTime, 0.6);
    EXPECT_EQ(View.Focus, 1);

    // After New game the highest level reached is recorded again.
    Play(SolutionOf(0));
    EXPECT_EQ(Stored("Nivel"), "1");
    EXPECT_EQ(Stored("NivelMax"), "1");
}

// Text in the level box that names a level starts it, written as the game writes numbers; any other text
// starts nothing and resets nothing.
TEST_F(GameTest, TheLevelBoxsTextStartsTheLevelItNames)
{
    StartWith(Flags({0}));
    View.Focus = 0;
    Game.ChooseLevel(QStringLiteral("007"));
    EXPECT_EQ(Game.FLevel, 7);
    EXPECT_EQ(Game.FLevelText, "7");
    EXPECT_EQ(View.LevelBox, "7");
    EXPECT_EQ(View.Level, "7");
    EXPECT_EQ(View.Board.Cells(), CellsOf(7));
    EXPECT_EQ(View.Focus, 1);

    Play("u");
    Game.SavePosition();
    const TPosition Played = PositionOf(View.Board);
    for (const char* Text : {"", "abc", "-3", "1776", "99999", "12a", "0x10", " 8 "}) {
        SCOPED_TRACE(Text);
        View.LevelBox = QString::fromLatin1(Text);
        Game.ChooseLevel(QString::fromLatin1(Text));
        if (QByteArray(Text) == " 8 ") {
            EXPECT_EQ(Game.FLevel, 8);
            EXPECT_EQ(View.LevelBox, "8");
            continue;
        }
        EXPECT_EQ(Game.FLevel, 7);
        EXPECT_EQ(Game.FLevelText, "7");
        EXPECT_EQ(View.Level, "7");
        EXPECT_EQ(Game.HistoryIndex, 1);
        EXPECT_TRUE(View.Restore);
        EXPECT_EQ(PositionOf(View.Board), Played);
        EXPECT_EQ(View.LevelBox, QString::fromLatin1(Text));
    }
}

TEST_F(GameTest, SaveRestartRestore)
{
    StartWith(Flags({0}));
    Play("ulll");
    Game.SavePosition();
    EXPECT_TRUE(View.Restore);
    const TPosition Saved = PositionOf(View.Board);
    Play("uuuL");
    ASSERT_NE(PositionOf(View.Board), Saved);

    // A restart keeps the saved position of this level.
    Now = 0.7;
    Game.Restart();
    EXPECT_EQ(View.Board.Cells(), CellsOf(1));
    EXPECT_EQ(Game.HistoryIndex, 0);
    EXPECT_EQ(Game.FStartTime, 0.7);
    EXPECT_TRUE(View.Restore);

    Play("u");
    Game.RestorePosition();
    EXPECT_EQ(PositionOf(View.Board), Saved);
    EXPECT_EQ(Game.HistoryIndex, 0);
    EXPECT_TRUE(View.Restore) << "the same position can be restored again";

    // Choosing another level: the saved position belongs to level 1 and cannot be restored there.
    Game.ChooseLevel(QStringLiteral("2"));
    EXPECT_FALSE(View.Restore);
}

TEST_F(GameTest, ElapsedTimeAndSolvedMarker)
{
    StartWith(Flags({0, 1, 2}));
    ASSERT_EQ(Game.FLevel, 3);
    Now = 0.5 + (3600 + 2 * 60 + 3) / 86400.0;
    Game.ShowTime();
    EXPECT_EQ(View.Time, "01:02:03");

    // A level started before midnight keeps counting after it.
    Now = (23 * 3600 + 59 * 60 + 30) / 86400.0;
    Game.Restart();
    Now = 45 / 86400.0;
    Game.ShowTime();
    EXPECT_EQ(View.Time, "00:01:15");

    // The marker follows the current level's flag.
    Game.ShowMarker();
    EXPECT_EQ(View.Solved, "red");
    Game.ChooseLevel(QStringLiteral("2"));
    Game.ShowMarker();
    EXPECT_EQ(View.Solved, "green");
}

// A win whose flags cannot be stored stops at that write: no sound, no message, no next level; the level
// counts as solved for the rest of the run all the same, and once the store works again the next win does
// not offer it again.
TEST_F(GameTest, AWinThatCannotBeStoredKeepsTheLevelSolvedForTheRun)
{
    StartWith(Flags({0}));
    ASSERT_EQ(Game.FLevel, 1);
    QDir(Path("config/Zelmor")).removeRecursively();
    WriteFile(Path("config/Zelmor"), "not a folder");
    Play(SolutionOf(1));
    EXPECT_EQ(Errors, QStringList({QString::fromUtf8("Erro: Valor não criado")}));
    EXPECT_TRUE(View.Shown.isEmpty());
    EXPECT_EQ(Game.FLevel, 1);
    EXPECT_FALSE(View.Restore);
    Game.ShowMarker();
    EXPECT_EQ(View.Solved, "green");

    ASSERT_TRUE(QFile::remove(Path("config/Zelmor")));
    Game.ChooseLevel(QStringLiteral("2"));
    Play(SolutionOf(2));
    EXPECT_EQ(Game.FLevel, 3);
    EXPECT_EQ(Stored("NiveisF").left(4), "1110");
}
