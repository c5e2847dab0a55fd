// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LevelFormat.h"

#include <QString>

// What the game asks of the window that shows it: the board it plays on, the status bar, the restore button,
// the sounds, the messages and the new-game question. The game decides what to show and when; the window
// only shows it, in its own controls and in the language in force. A call may raise: the game lets the
// failure end the step it is in, like a failure of its own.
class TGameView
{
public:
    enum class TMessage {
        LevelSolved,   // a level won and unsolved levels remain
        AllSolved,     // the last unsolved level won
        AlreadySolved, // start-up found the whole collection solved in an earlier run
    };
    enum class TSound {
        LevelSolved, // Wave2
        AllSolved,   // Wave1
    };

    // The board: a level put on it, the history slots and the saved position of its rules (TSokoCore), its
    // move count, and the keys given to it.
    virtual void LoadLevel(const LevelRows& Rows) = 0;
    virtual void RecordHistory(int Slot) = 0;
    virtual void RestoreHistory(int Slot) = 0;
    virtual void SavePosition() = 0;
    virtual void RestorePosition() = 0;
    virtual int Moves() const = 0;
    virtual void FocusBoard() = 0;

    // The status bar: the level number, the level box's text, the move count, the time, the solved marker.
    virtual void ShowLevel(const QString& Text) = 0;
    virtual void ShowLevelInBox(const QString& Text) = 0;
    virtual void ShowMoves(const QString& Text) = 0;
    virtual void ShowTime(const QString& Text) = 0;
    virtual void ShowSolved(bool Solved) = 0;
    // Whether the saved position can be restored.
    virtual void EnableRestore(bool Enabled) = 0;
    // The rules on the help panel, in the language in force.
    virtual void ShowRules() = 0;

    // A sound, played while the game goes on; a message, which the game waits for the player to close; the
    // new-game question, true when the player answers OK.
    virtual void PlaySound(TSound Sound) = 0;
    virtual void ShowMessage(TMessage Message) = 0;
    virtual bool ConfirmNewGame() = 0;

protected:
    ~TGameView() = default;
};
