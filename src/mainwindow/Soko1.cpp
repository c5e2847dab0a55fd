// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Soko1.h"

#include "ErrorBox.h"
#include "Levels.h"
#include "Texts.h"

#include <QCloseEvent>
#include <QMessageBox>

// The main window's handlers, each a short step into the game (TGame), and what the window shows of the
// game (TGameView): the board, the status bar, the restore button, sounds, messages and the new-game
// question.

// --- What the window shows of the game ---

void TForm1::LoadLevel(const LevelRows& Rows)
{
    Soko1->LoadLevel(Rows);
}

void TForm1::RecordHistory(int Slot)
{
    Soko1->RecordHistory(Slot);
}

void TForm1::RestoreHistory(int Slot)
{
    Soko1->RestoreHistory(Slot);
}

void TForm1::SavePosition()
{
    Soko1->SavePosition();
}

void TForm1::RestorePosition()
{
    Soko1->RestorePosition();
}

int TForm1::Moves() const
{
    return Soko1->Moves();
}

void TForm1::FocusBoard()
{
    Soko1->setFocus();
}

void TForm1::ShowLevel(const QString& Text)
{
    Etiq->SetCaption(Text);
}

void TForm1::ShowLevelInBox(const QString& Text)
{
    NivelN->SetText(Text);
}

void TForm1::ShowMoves(const QString& Text)
{
    Mov->SetCaption(Text);
}

void TForm1::ShowTime(const QString& Text)
{
    Tempo->SetCaption(Text);
}

void TForm1::ShowSolved(bool Solved)
{
    nFeito->setVisible(Solved);
    NNFeito->setVisible(!Solved);
}

void TForm1::EnableRestore(bool Enabled)
{
    ReporNivel->setEnabled(Enabled);
}

void TForm1::ShowRules()
{
    RxLabel4->SetCaption(HelpText.Pick(Language));
}

void TForm1::PlaySound(TSound Sound)
{
    // Both play while the game goes on: the message that follows opens while the sound plays.
    (Sound == TSound::AllSolved ? Wave1 : Wave2)->Play();
}

void TForm1::ShowMessage(TMessage Message)
{
    switch (Message) {
    case TMessage::LevelSolved:
        ShowMessage(LevelSolvedMessage.Pick(Language));
        break;
    case TMessage::AllSolved:
        ShowMessage(AllSolvedMessage.Pick(Language));
        break;
    case TMessage::AlreadySolved:
        ShowMessage(AlreadySolvedMessage.Pick(Language));
        break;
    }
}

bool TForm1::ConfirmNewGame()
{
    QMessageBox Box(QMessageBox::NoIcon, NewGameCaption.Pick(Language), NewGameQuestion.Pick(Language),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    return ExecModal(Box) == QMessageBox::Ok;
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
    FGame.OpenStore();

    // A language that cannot be stored (a read-only settings file, another copy holding the lock) keeps
    // nothing else from starting: the player's progress is still read and the lowest unsolved level started,
    // and the failure is reported at the end. A later failure of another kind is reported after it.
    const std::exception_ptr LanguageNotStored = StartLanguage();
    try {
        FGame.StartUp();
    } catch (const std::exception& Later) {
        if (LanguageNotStored && ExceptionText(LanguageNotStored) != ExceptionText(Later))
            ShowErrorBox(this, ExceptionText(LanguageNotStored));
        throw;
    }
    if (LanguageNotStored)
        std::rethrow_exception(LanguageNotStored);
}

void TForm1::FormClose()
{
    FGame.ShutDown();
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
    FGame.KeyDown();
}

void TForm1::Soko1Win(TSoko*)
{
    FGame.Win();
}

// --- Buttons ---

void TForm1::NovoClick()
{
    FGame.NewGame();
}

void TForm1::RefazerClick()
{
    FGame.Restart();
}

void TForm1::UndoClick()
{
    FGame.Undo();
}

void TForm1::GravarNivelClick()
{
    FGame.SavePosition();
}

void TForm1::ReporNivelClick()
{
    FGame.RestorePosition();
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
    FGame.ChooseLevel(NivelN->Text());
}

// --- Timers ---

void TForm1::Timer1Timer()
{
    FGame.ShowTime();
}

void TForm1::Timer2Timer()
{
    FGame.ShowMarker();
}
