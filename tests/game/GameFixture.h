// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game without a window, for tests: a view that records what a window would show and plays on a
// TSokoCore, and a game over the test's store with a clock the test sets.

#include "../settings/TempSettings.h"
#include "../support/BoardPosition.h"
#include "../support/StoredSolutions.h"
#include "Game.h"
#include "Levels.h"
#include "SokoCore.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// What a window shows of the game, and the board it plays on: a TSokoCore that starts with the board's own
// creation level, as the board control does.
class TFakeView : public TGameView
{
public:
    TFakeView() { Board.LoadLevel(CreationLevel); }

    void LoadLevel(const LevelRows& Rows) override
    {
        Board.LoadLevel(Rows);
        ++Loads;
    }
    void RecordHistory(int Slot) override { Board.RecordHistory(Slot); }
    void RestoreHistory(int Slot) override { Board.RestoreHistory(Slot); }
    void SavePosition() override { Board.SavePosition(); }
    void RestorePosition() override { Board.RestorePosition(); }
    int Moves() const override { return Board.Moves(); }
    void FocusBoard() override { ++Focus; }

    void ShowLevel(const QString& Text) override { Level = Text; }
    void ShowLevelInBox(const QString& Text) override { LevelBox = Text; }
    void ShowMoves(const QString& Text) override { MovesText = Text; }
    void ShowTime(const QString& Text) override { Time = Text; }
    void ShowSolved(bool Value) override { Solved = Value ? "green" : "red"; }
    void EnableRestore(bool Enabled) override { Restore = Enabled; }
    void ShowRules() override { ++Rules; }

    void PlaySound(TSound Sound) override { Shown << (Sound == TSound::AllSolved ? "Wave1" : "Wave2"); }
    void ShowMessage(TMessage Message) override
    {
        static const char* const Names[] = {"LevelSolved", "AllSolved", "AlreadySolved"};
        Shown << Names[static_cast<int>(Message)];
        if (WhileMessage)
            WhileMessage();
    }
    bool ConfirmNewGame() override
    {
        Shown << "NewGame?";
        const bool Answer = Answers.empty() || Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        return Answer;
    }

    TSokoCore Board;
    int Loads = 0;
    int Focus = 0;
    int Rules = 0;
    QString Level = "<unset>", LevelBox = "<unset>", MovesText = "<unset>", Time = "<unset>",
            Solved = "<unset>";
    bool Restore = true;
    QStringList Shown;                  // sounds, messages and questions, in order
    std::deque<bool> Answers;           // to the new-game question: true for OK (OK when none is left)
    std::function<void()> WhileMessage; // runs while a message is open
};

inline TSokoCore::TCells CellsOf(int N)
{
    TSokoCore Core;
    Core.LoadLevel(Level(N));
    return Core.Cells();
}

inline std::string SolutionOf(int N)
{
    return ReadStoredSolutions(ZELMOR_SOLUTIONS_FILE).Texts[N];
}

// NiveisF with the given levels solved; with Rest "1", every level solved but the given ones.
inline QString Flags(std::initializer_list<int> Solved, QChar Rest = u'0')
{
    QString Text(LevelCount, Rest);
    for (int N : Solved)
        Text[N] = Rest == u'0' ? u'1' : u'0';
    return Text;
}

// A game over the test's store, with a clock the test sets.
class GameTest : public TempSettings
{
protected:
    // Stores values under the game's key, as an earlier run would have left them.
    void Store(const std::vector<std::pair<QString, QString>>& Values)
    {
        for (const auto& [Name, Value] : Values)
            Reg.WriteText(Name, Value);
    }

    // Start-up as the window runs it; what it raised, if anything.
    TRaised StartUp()
    {
        Game.OpenStore();
        return Raised([&] { Game.StartUp(); });
    }
    void StartWith(const QString& Solved)
    {
        Store({{"NiveisF", Solved}, {"Completo", "0"}, {"Clicks", "0"}});
        ASSERT_EQ(StartUp().Kind, "none");
    }

    // What a step raised: the store's exceptions as TempSettings names them, a failed conversion, or "none".
    static TRaised Raised(const std::function<void()>& Step)
    {
        try {
            return RaisedBy(Step);
        } catch (const EConvertError& E) {
            return {"EConvertError", E.Message()};
        }
    }

    // A key on the board, as the board control handles it: the game hears of it first, then an arrow steps
    // unless the board is solved, and the step that puts the last box on a goal is a win.
    // A failure ends the handler it happens in, as the window's error box would, and is kept in Errors.
    void Press(TDirection Direction)
    {
        Handle([&] { Game.KeyDown(); });
        if (View.Board.Solved() || Direction == drNone)
            return;
        if (View.Board.Step(Direction) == TSokoCore::TStepResult::Won)
            Handle([&] { Game.Win(); });
    }
    void Handle(const std::function<void()>& Handler)
    {
        const TRaised Failed = Raised(Handler);
        if (Failed.Kind != "none")
            Errors << Failed.Text;
    }
    void Play(const std::string& Moves)
    {
        for (char Letter : Moves)
            Press(DirectionOfLetter(Letter));
    }

    double Now = 0.5; // noon
    QStringList Errors;
    TFakeView View;
    TGame Game{Reg, View, [this] { return Now; }};
};
