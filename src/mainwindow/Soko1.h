// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"
#include "EasyReg.h"
#include "MediaPlayer.h"
#include "PlayList.h"
#include "Progress.h"
#include "Sokoban.h"
#include "WavePlayer.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>

// The main window: the board, the status bar, the button column and the help panel, and the whole game
// flow around them: start-up, level choice, restart, undo, save and restore, wins, new game, the timers,
// the two languages and the success sounds.
//
// Its layout is built in Soko1Layout.cpp, its game flow lives in Soko1.cpp and its languages in
// Soko1Languages.cpp.
//
// The window is fixed at a 575 x 426 client area. Its controls are public under the names the game gives
// them; every handler that can fail runs so that a failure ends it, shows the error box and the game goes
// on.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // The time of day as a fraction of a day, from 0 up to but excluding 1.
    using TClock = std::function<double()>;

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

    // The progress record of solved levels, loaded at start-up.
    const TProgress& Progress() const { return FProgress; }

    // Game state; only the handlers change it.
    // The current level, and its number as text: the key of its solved flag. After the win that completes
    // the collection FLevelText is "0" while FLevel still names the level just solved. FLevelText names a
    // level at every moment, also before start-up sets it and after a start-up that failed: the marker
    // timer and the next win read it.
    int FLevel = 0;
    QString FLevelText = QStringLiteral("0");
    // The time of day the current level was started (a fraction of a day); 0 until a level is started.
    double FStartTime = 0;
    // How many history slots of the board can be undone, 0 to 1000.
    int HistoryIndex = 0;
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
    TProgress FProgress; // over Reg1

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

    // Game flow.
    // Start-up after the language: the progress read and the level to start with started.
    void StartProgress();
    // Makes level N (a level of the collection) the current level, as New game, a level choice and a win
    // do: no history to undo, N in the status bar and, with LevelBox, in the level box, the counters
    // cleared; then Store, the progress step that goes with the change (a failure ends it there, the level
    // unstarted); then no saved position to restore, the level started and the keys on the board.
    void ChangeLevel(int N, bool LevelBox, const std::function<void()>& Store = {});
    // Puts level N on the board and starts its clock.
    void StartLevel(int N);
    // The player's information box: the text and an OK button, titled with the application's title.
    void ShowMessage(const QString& Text);
    // Runs a handler; a failure ends it and goes to the error box.
    void Handle(void (TForm1::*Handler)());
    // What Step raised, or nothing when it ran to its end.
    static std::exception_ptr Failure(const std::function<void()>& Step);

    TClock FClock;
    TControlTexts FTexts; // every text of the window that follows the language, with its control
    TPlayListTexts* FPlayList = nullptr;
    TPlayList* FMusicList = nullptr;
    bool FCentred = false;
};
