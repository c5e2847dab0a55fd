// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Game.h"

#include "EasyReg.h"
#include "GameClock.h"
#include "Levels.h"
#include "SokoCore.h"

#include <algorithm>

TGame::TGame(TEasyReg& Reg, TGameView& View, TClock Clock)
    : FReg(Reg), FView(View), FClock(Clock ? std::move(Clock) : TClock(&CurrentTimeOfDay)), FProgress(Reg)
{}

// --- Start-up and closing ---

void TGame::OpenStore()
{
    FReg.SetCompanyName(QStringLiteral("Zelmor"));
    FReg.SetProgramName(QStringLiteral("Zelmor Soko"));
    FReg.SetProgramVersion(QStringLiteral("2"));
    FReg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    // No position is saved yet, also when the store stops start-up later.
    FView.EnableRestore(false);
}

void TGame::StartUp()
{
    HistoryIndex = 0;
    FLevelText = QStringLiteral("0");
    FView.ShowTime(QStringLiteral("0"));
    FView.ShowMoves(QStringLiteral("0"));

    TLoadedProgress Loaded;
    try {
        Loaded = FProgress.LoadProgress();
    } catch (...) {
        // The lowest unsolved level is found before the step that failed: the marker and the next win use it.
        FLevelText = FProgress.StartLevelText();
        throw;
    }
    FLevelText = Loaded.StartLevelText;

    FView.ShowRules();

    if (Loaded.Completed) {
        // Level 0 becomes the current level, whatever the flags say.
        FView.ShowMessage(TGameView::TMessage::AlreadySolved);
        FLevelText = QStringLiteral("0");
    }
    FLevel = StrToInt(FLevelText);
    FView.ShowLevelInBox(FLevelText);
    FView.ShowLevel(FLevelText);
    // Level 0 is not loaded: the board keeps the title it shows since its creation.
    if (FLevel > 0 && FLevel < LevelCount)
        StartLevel(FLevel);
    else if (FLevel >= LevelCount)
        FLevel = 0;
}

void TGame::ShutDown()
{
    FProgress.SaveClickCount();
}

// --- Levels ---

void TGame::ChangeLevel(int N, bool LevelBox, const std::function<void()>& Store)
{
    HistoryIndex = 0;
    FLevel = N;
    FLevelText = QString::number(N);
    FView.ShowMoves(QString());
    FView.ShowTime(QString());
    FView.ShowLevel(FLevelText);
    if (LevelBox)
        FView.ShowLevelInBox(FLevelText);
    if (Store)
        Store();
    FView.EnableRestore(false);
    StartLevel(N);
    FView.FocusBoard();
}

void TGame::StartLevel(int N)
{
    FView.LoadLevel(Level(N));
    FStartTime = FClock();
}

void TGame::ChooseLevel(const QString& Text)
{
    const std::optional<int> Chosen = ParseLevelText(Text);
    if (!Chosen)
        return;
    // The level box shows the number as the game writes it: "007" becomes "7".
    ChangeLevel(*Chosen, true);
}

void TGame::NewGame()
{
    if (!FView.ConfirmNewGame())
        return;
    // Level 0, with every level unsolved again; the level box keeps what it shows.
    ChangeLevel(0, false, [this] { FProgress.ResetProgress(); });
}

void TGame::Restart()
{
    HistoryIndex = 0;
    StartLevel(FLevel);
    FView.FocusBoard();
}

// --- The board ---

void TGame::KeyDown()
{
    // Every key takes a history slot, arrows on a solved board and refused steps included.
    HistoryIndex = std::min(HistoryIndex + 1, TSokoCore::TopSlot);
    FView.RecordHistory(HistoryIndex);
    FView.ShowMoves(QString::number(FView.Moves() + 1));
    FProgress.CountKey();
}

void TGame::Win()
{
    HistoryIndex = 0;
    FView.EnableRestore(false);
    const TSolvedLevel Solved = FProgress.MarkSolved(FLevelText);
    FLevelText = Solved.NextLevelText;
    if (Solved.AllSolved) {
        // The board stays solved, and FLevel keeps naming the level just solved.
        FView.PlaySound(TGameView::TSound::AllSolved);
        FView.ShowMessage(TGameView::TMessage::AllSolved);
        FProgress.WriteCompleted();
        return;
    }
    FView.PlaySound(TGameView::TSound::LevelSolved);
    FView.ShowMessage(TGameView::TMessage::LevelSolved);
    // The level offered next, which the progress record stores before it is started.
    ChangeLevel(StrToInt(FLevelText), true, [this] { FProgress.WriteNextLevel(FLevelText); });
}

void TGame::Undo()
{
    if (HistoryIndex > 0) {
        FView.RestoreHistory(HistoryIndex);
        --HistoryIndex;
    }
    FView.FocusBoard();
}

void TGame::SavePosition()
{
    FView.SavePosition();
    FView.EnableRestore(true);
}

void TGame::RestorePosition()
{
    HistoryIndex = 0;
    FView.RestorePosition();
}

// --- Timers ---

void TGame::ShowTime()
{
    FView.ShowTime(ElapsedText(FClock(), FStartTime));
}

void TGame::ShowMarker()
{
    FView.ShowSolved(FProgress.IsSolved(StrToInt(FLevelText)));
}
