// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlTexts.h"
#include "EasyReg.h"
#include "FlatComboBox.h"
#include "Game.h"
#include "Image.h"
#include "MediaPlayer.h"
#include "Panel.h"
#include "PlayList.h"
#include "RxLabel.h"
#include "Sokoban.h"
#include "SpeedButton.h"
#include "URLSpeedButton.h"
#include "WavePlayer.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>

// The main window: the board, the status bar, the button column and the help panel. The game itself (the
// level in play, keys and undo, wins, New game, start-up and closing) is TGame, which the window forwards
// its handlers to and shows through TGameView; the window keeps the layout, the languages, the sounds and
// the music buttons.
//
// Its layout is built in Soko1Layout.cpp, its handlers and what it shows of the game live in Soko1.cpp and
// its languages in Soko1Languages.cpp.
//
// The window is fixed at a 575 x 426 client area. Its controls are public under the names the game gives
// them; every handler that can fail runs so that a failure ends it, shows the error box and the game goes
// on.
class TForm1 : public QWidget, private TGameView
{
    Q_OBJECT

public:
    using TClock = TGame::TClock;

    // Called once the controls exist, right before the start-up handler: lets an owner watch start-up.
    using TCreating = std::function<void(TForm1&)>;

    // Builds the controls and runs the start-up (FormCreate); the window shows itself when the caller shows
    // it. A clock other than the system's, and a watcher of start-up, are for tests.
    explicit TForm1(QWidget* Parent = nullptr, TClock Clock = {}, const TCreating& Creating = {});
    ~TForm1() override;

    // The play-list window, once it exists; its texts follow every language change made with the flags.
    void SetPlayList(TPlayListTexts* PlayList) { FPlayList = PlayList; }
    // The same, for the whole play-list window: the music and list buttons show it and play from it.
    void SetPlayList(TPlayList* PlayList)
    {
        FPlayList = PlayList;
        FMusicList = PlayList;
    }

    // Makes a language ("PT", anything else English) the one in force, stores it, and applies it to every
    // text of this window and, with PlayList set, to the play-list window.
    void MudarLinguagem(const QString& Code, bool PlayList);

    // The game the window shows: the level in play, the history index, the progress record.
    TGame& Game() { return FGame; }
    const TGame& Game() const { return FGame; }

    // The language in force, "PT" or "UK" once start-up has checked the stored one: every text of the window
    // and every message follows it; the play-list window is handed it.
    QString Language = QStringLiteral("PT");

    // Controls, by the names the game gives them.
    TPanel* Panel1;
    TSoko* Soko1;
    TPanel* Panel3;
    TRxLabel* RxLabel2;
    TRxLabel* RxLabel3;
    TRxLabel* RxLabel4;
    TSpeedButton* FecharPainel;

    TPanel* Panel2;
    TImage* bUK;
    TImage* bPT;
    TRxLabel* lbN;
    TRxLabel* Etiq;
    TRxLabel* RxLabel5;
    TRxLabel* Mov;
    TRxLabel* RxLabel6;
    TRxLabel* Tempo;
    TRxLabel* lbNivel;
    TfsComboBox* NivelN;
    TImage* nFeito;
    TImage* NNFeito;

    TPanel* Panel4;
    TSpeedButton* Novo;
    TSpeedButton* Refazer;
    TSpeedButton* Undo;
    TSpeedButton* GravarNivel;
    TSpeedButton* ReporNivel;
    TSpeedButton* Musica;
    TSpeedButton* Lista;
    TURLSpeedButton* URLSpeedButton2;
    TSpeedButton* Ajuda;
    TSpeedButton* Sair;

    TEasyReg* Reg1;
    TWavePlayer* Wave1;
    TWavePlayer* Wave2;
    QTimer* Timer1;
    QTimer* Timer2;
    // The hidden music player; destroying it stops the music.
    TMediaPlayer* MediaPlayer1;

private:
    TGame FGame; // over Reg1, shown by this window

public:
    // Handlers, as the controls' events run them.
    void FormCreate();
    void FormActivate() {}
    void FormClose();
    void Soko1KeyDown(TSoko* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void Soko1Win(TSoko* Sender);
    void Soko1MouseDown(TSoko*) {}
    void NovoClick();
    void RefazerClick();
    void UndoClick();
    void GravarNivelClick();
    void ReporNivelClick();
    void MusicaClick();
    void ListaClick();
    void NivelNChange();
    void AjudaClick();
    void FecharPainelClick();
    void SairClick();
    void Timer1Timer();
    void Timer2Timer();
    void bPTClick();
    void bUKClick();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    // Layout.
    void CreateControls();
    void ConnectHandlers();
    // Puts a window that was never placed in the middle of its screen.
    void CentreOnScreen();

    // Languages.
    // The language at start-up: the stored one when it is one of ours, else Portuguese; stored back. Raises
    // when the stored language cannot be read; a language that cannot be stored is put in force all the
    // same and its failure returned, for start-up to report once it has read the progress.
    std::exception_ptr StartLanguage();
    // Shows the flag of the language the player can switch to, and puts the texts of the language in force
    // on this window and, with PlayList, on the play-list window. Stores nothing.
    void ShowFlags();
    void ShowTexts(bool PlayList);

    // What the window shows of the game (TGameView).
    void LoadLevel(const LevelRows& Rows) override;
    void RecordHistory(int Slot) override;
    void RestoreHistory(int Slot) override;
    void SavePosition() override;
    void RestorePosition() override;
    int Moves() const override;
    void FocusBoard() override;
    void ShowLevel(const QString& Text) override;
    void ShowLevelInBox(const QString& Text) override;
    void ShowMoves(const QString& Text) override;
    void ShowTime(const QString& Text) override;
    void ShowSolved(bool Solved) override;
    void EnableRestore(bool Enabled) override;
    void ShowRules() override;
    void PlaySound(TSound Sound) override;
    void ShowMessage(TMessage Message) override;
    bool ConfirmNewGame() override;

    // The player's information box: the text and an OK button, titled with the application's title.
    void ShowMessage(const QString& Text);
    // Runs a handler; a failure ends it and goes to the error box.
    void Handle(void (TForm1::*Handler)());
    // What Step raised, or nothing when it ran to its end.
    static std::exception_ptr Failure(const std::function<void()>& Step);

    TControlTexts FTexts; // every text of the window that follows the language, with its control
    TPlayListTexts* FPlayList = nullptr;
    TPlayList* FMusicList = nullptr;
    bool FCentred = false;
};
