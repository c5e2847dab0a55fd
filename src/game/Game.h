// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameView.h"
#include "Progress.h"

#include <QString>
#include <functional>

class TEasyReg;

// The game itself, without a window: the level in play, the keys pressed on the board and their history,
// undo, restart, the saved position, a win and the level that follows it, New game, the choice of a level,
// the status bar's clock and marker, and the non-visual steps of start-up and closing. It keeps the progress
// record in the settings store it is given, and tells the window what to show through TGameView.
//
// Every step that can fail lets the failure propagate: it ends the step where it happens, what was done
// before stays done, and the window reports it in its error box.
class TGame
{
public:
    // The time of day as a fraction of a day, from 0 up to but excluding 1.
    using TClock = std::function<double()>;

    // Reg is the settings store the progress is kept in; View shows the game. A clock other than the
    // system's is for tests.
    TGame(TEasyReg& Reg, TGameView& View, TClock Clock = {});

    // Start-up, first step: names the store's key (HKEY_CURRENT_USER\Software\Zelmor\Zelmor Soko\2\) and
    // offers no saved position yet, also when a later step of start-up fails.
    void OpenStore();
    // Start-up, once the language is in force: reads the progress and starts the lowest unsolved level, or
    // leaves the board's own level when that is level 0; a collection solved in an earlier run is announced
    // and leaves level 0 current. A failure of the store stops it at that step; FLevelText then still names
    // the lowest unsolved level found before the failure.
    void StartUp();
    // Closing: stores the key count.
    void ShutDown();

    // A key pressed on the board, before the board acts on it: one more history slot (at most 1000) takes
    // the board as it is, the move count shown is the board's plus one, and the key is counted.
    void KeyDown();
    // The board reports every box on a goal: the level is stored as solved, its sound and message follow,
    // then the lowest unsolved level starts, or, when none is left, the collection is stored as completed.
    void Win();
    // Asks first; on OK every level is unsolved again and level 0 starts. The level box keeps its text.
    void NewGame();
    // The level box's text changed or was clicked: a text that names a level starts it; any other text
    // (empty, not a number, out of range, a number still being typed) changes nothing.
    void ChooseLevel(const QString& Text);
    void Restart();
    void Undo();
    void SavePosition();
    void RestorePosition();
    // The two timers: the time spent on the level, and the solved marker of FLevelText.
    void ShowTime();
    void ShowMarker();

    const TProgress& Progress() const { return FProgress; }

    // The current level, and its number as text: the key of its solved flag. After the win that completes
    // the collection FLevelText is "0" while FLevel still names the level just solved. FLevelText names a
    // level at every moment, also before start-up sets it and after a start-up that failed: the marker and
    // the next win read it.
    int FLevel = 0;
    QString FLevelText = QStringLiteral("0");
    // The time of day the current level was started (a fraction of a day); 0 until a level is started.
    double FStartTime = 0;
    // How many history slots of the board can be undone, 0 to 1000.
    int HistoryIndex = 0;

private:
    // Makes level N (a level of the collection) the current level, as New game, a level choice and a win
    // do: no history to undo, N in the status bar and, with LevelBox, in the level box, the counters
    // cleared; then Store, the progress step that goes with the change (a failure ends it there, the level
    // unstarted); then no saved position to restore, the level started and the keys on the board.
    void ChangeLevel(int N, bool LevelBox, const std::function<void()>& Store = {});
    // Puts level N on the board and starts its clock.
    void StartLevel(int N);

    TEasyReg& FReg;
    TGameView& FView;
    TClock FClock;
    TProgress FProgress;
};
