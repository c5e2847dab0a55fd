// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Soko1.h"

#include "ErrorBox.h"
#include "GameClock.h"
#include "Levels.h"
#include "Texts.h"

#include <QCloseEvent>
#include <QMessageBox>

// The main window's game flow: start-up and shut-down, level choice, restart, undo, save and restore, wins,
// New game and the timers.

void TForm1::ChangeLevel(int N, bool LevelBox, const std::function<void()>& Store)
{
    HistoryIndex = 0;
    FLevel = N;
    FLevelText = QString::number(N);
    Mov->SetCaption(QString());
    Tempo->SetCaption(QString());
    Etiq->SetCaption(FLevelText);
    if (LevelBox)
        NivelN->SetText(FLevelText);
    if (Store)
        Store();
    ReporNivel->setEnabled(false);
    StartLevel(N);
    Soko1->setFocus();
}

void TForm1::StartLevel(int N)
{
    Soko1->LoadLevel(Level(N));
    FStartTime = FClock();
}

std::exception_ptr TForm1::Failure(const std::function<void()>& Step)
{
    try {
        Step();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void TForm1::ShowMessage(const QString& Text)
{
    QMessageBox Box(QMessageBox::NoIcon, ApplicationTitle.toString(), ForDisplay(Text), QMessageBox::Ok,
                    this);
    ExecModal(Box);
}

// --- Start-up and shut-down ---

void TForm1::FormCreate()
{
    Reg1->SetCompanyName(QStringLiteral("Zelmor"));
    Reg1->SetProgramName(QStringLiteral("Zelmor Soko"));
    Reg1->SetProgramVersion(QStringLiteral("2"));
    Reg1->SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    // No position is saved yet, also when the store stops start-up below.
    ReporNivel->setEnabled(false);

    // A language that cannot be stored (a read-only settings file, another copy holding the lock) keeps
    // nothing else from starting: the player's progress is still read and the lowest unsolved level started,
    // and the failure is reported at the end. A later failure of another kind is reported after it.
    const std::exception_ptr LanguageNotStored = StartLanguage();
    try {
        StartProgress();
    } catch (const std::exception& Later) {
        if (LanguageNotStored && ExceptionText(LanguageNotStored) != ExceptionText(Later))
            ShowErrorBox(this, ExceptionText(LanguageNotStored));
        throw;
    }
    if (LanguageNotStored)
        std::rethrow_exception(LanguageNotStored);
}

void TForm1::StartProgress()
{
    HistoryIndex = 0;
    FLevelText = QStringLiteral("0");
    Tempo->SetCaption(QStringLiteral("0"));
    Mov->SetCaption(QStringLiteral("0"));

    TLoadedProgress Loaded;
    try {
        Loaded = FProgress.LoadProgress();
    } catch (...) {
        // The lowest unsolved level is found before the step that failed: the marker and the next win use it.
        FLevelText = FProgress.StartLevelText();
        throw;
    }
    FLevelText = Loaded.StartLevelText;

    RxLabel4->SetCaption(HelpText.Pick(Language));

    if (Loaded.Completed) {
        // Level 0 becomes the current level, whatever the flags say.
        ShowMessage(AlreadySolvedMessage.Pick(Language));
        FLevelText = QStringLiteral("0");
    }
    FLevel = StrToInt(FLevelText);
    NivelN->SetText(FLevelText);
    Etiq->SetCaption(FLevelText);
    // Level 0 is not loaded: the board keeps the title it shows since its creation.
    if (FLevel > 0 && FLevel < LevelCount)
        StartLevel(FLevel);
    else if (FLevel >= LevelCount)
        FLevel = 0;
}

void TForm1::FormClose()
{
    FProgress.SaveClickCount();
}

void TForm1::closeEvent(QCloseEvent* Event)
{
    // A player must always be able to quit: when the key count cannot be stored, the error is shown and
    // the window closes all the same.
    Handle(&TForm1::FormClose);
    Event->accept();
}

void TForm1::SairClick()
{
    close();
}

// --- The board ---

void TForm1::Soko1KeyDown(TSoko*, int&, Qt::KeyboardModifiers)
{
    // Every key takes a history slot, arrows on a solved board and refused steps included.
    HistoryIndex = std::min(HistoryIndex + 1, TSokoCore::TopSlot);
    Soko1->RecordHistory(HistoryIndex);
    Mov->SetCaption(QString::number(Soko1->Moves() + 1));
    FProgress.CountKey();
}

void TForm1::Soko1Win(TSoko*)
{
    HistoryIndex = 0;
    ReporNivel->setEnabled(false);
    const TSolvedLevel Solved = FProgress.MarkSolved(FLevelText);
    FLevelText = Solved.NextLevelText;
    if (Solved.AllSolved) {
        // The board stays solved, and FLevel keeps naming the level just solved.
        Wave1->Play();
        ShowMessage(AllSolvedMessage.Pick(Language));
        FProgress.WriteCompleted();
        return;
    }
    Wave2->Play();
    ShowMessage(LevelSolvedMessage.Pick(Language));
    // The level offered next, which the progress record stores before it is started.
    ChangeLevel(StrToInt(FLevelText), true, [this] { FProgress.WriteNextLevel(FLevelText); });
}

// --- Buttons ---

void TForm1::NovoClick()
{
    QMessageBox Box(QMessageBox::NoIcon, NewGameCaption.Pick(Language), NewGameQuestion.Pick(Language),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    if (ExecModal(Box) != QMessageBox::Ok)
        return;
    // Level 0, with every level unsolved again; the level box keeps what it shows.
    ChangeLevel(0, false, [this] { FProgress.ResetProgress(); });
}

void TForm1::RefazerClick()
{
    HistoryIndex = 0;
    StartLevel(FLevel);
    Soko1->setFocus();
}

void TForm1::UndoClick()
{
    if (HistoryIndex > 0) {
        Soko1->RestoreHistory(HistoryIndex);
        --HistoryIndex;
    }
    Soko1->setFocus();
}

void TForm1::GravarNivelClick()
{
    Soko1->SavePosition();
    ReporNivel->setEnabled(true);
}

void TForm1::ReporNivelClick()
{
    HistoryIndex = 0;
    Soko1->RestorePosition();
}

void TForm1::MusicaClick()
{
    // The click has already turned the button over: down means the player wants music.
    if (!Musica->isChecked()) {
        MediaPlayer1->Close();
        return;
    }
    if (!FMusicList)
        return;
    // An empty list is filled first; the button stays down, silent, when it is still empty.
    if (FMusicList->RowPath(0).isEmpty())
        FMusicList->ShowModal();
    if (!FMusicList->RowPath(0).isEmpty())
        FMusicList->PlayTrack();
}

void TForm1::ListaClick()
{
    // Music that plays goes on; closing the list starts nothing.
    if (FMusicList)
        FMusicList->ShowModal();
}

void TForm1::AjudaClick()
{
    Panel3->setHidden(!Panel3->isHidden());
}

void TForm1::FecharPainelClick()
{
    Panel3->hide();
}

// --- Level choice ---

void TForm1::NivelNChange()
{
    // Text that names no level (empty, not a number, out of range, a number still being typed) starts
    // nothing and resets nothing: the current level stays current.
    const std::optional<int> Chosen = ParseLevelText(NivelN->Text());
    if (!Chosen)
        return;
    // The level box shows the number as the game writes it: "007" becomes "7".
    ChangeLevel(*Chosen, true);
}

// --- Timers ---

void TForm1::Timer1Timer()
{
    Tempo->SetCaption(ElapsedText(FClock(), FStartTime));
}

void TForm1::Timer2Timer()
{
    const bool Solved = FProgress.IsSolved(StrToInt(FLevelText));
    nFeito->setVisible(Solved);
    NNFeito->setVisible(!Solved);
}
