// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SokoCore.h"

#include <QWidget>

class QPixmap;

// The sound every board makes for refused input: the platform's default beep. Replaceable, for a program
// that wants another sound or a test that listens; gives back the one it replaces.
using TBeepSound = void (*)();
TBeepSound SetBeepSound(TBeepSound Sound);

// The tile strip: eight 20 x 20 tiles stacked top to bottom, one per cell code, loaded once per run from
// the program's resources and shared by every board. Empty when the resource cannot be read.
const QPixmap& TileBitmap();

// The game board: a 500 x 400 pixel control showing one level, played with the arrow keys.
//
// For every key press it first emits OnKeyDown, whose handlers may change the key, then acts on the key as
// they left it: an arrow steps or pushes, a refused step beeps. The step that puts the last box on a goal
// marks the board solved and emits OnWin; a solved board ignores the arrows until the next LoadLevel.
// The mouse does nothing on the board, and a click does not take the focus (Tab and the owner do).
class TSoko : public QWidget, private TCellObserver
{
    Q_OBJECT

public:
    static constexpr int CellSize = 20;

    explicit TSoko(QWidget* Parent = nullptr);

    // Puts a level on the board, repaints all of it and emits OnNewGame.
    void LoadLevel(const LevelRows& Rows);

    void SetCell(int x, int y, std::uint8_t Code) { FCore.SetCell(x, y, Code); }
    void SavePosition() { FCore.SavePosition(); }
    void RestorePosition() { FCore.RestorePosition(); }
    void RecordHistory(int N) { FCore.RecordHistory(N); }
    void RestoreHistory(int N) { FCore.RestoreHistory(N); }

    int Moves() const { return FCore.Moves(); }
    bool Solved() const { return FCore.Solved(); }
    const TSokoCore& Core() const { return FCore; }

    QSize sizeHint() const override;

signals:
    // Handlers run before the board looks at the key and may change it.
    void OnKeyDown(TSoko* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void OnNewGame(TSoko* Sender);
    void OnWin(TSoko* Sender);
    // Mouse presses are ignored by the board, so this never fires; it is here for owners that bind it.
    void OnMouseDown(TSoko* Sender);
    void OnMouseUp(TSoko* Sender);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // Refused input: the beep sound (SetBeepSound).
    virtual void Beep();

private:
    void CellChanged(int x, int y) override;

    TSokoCore FCore;
};
