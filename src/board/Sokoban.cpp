// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sokoban.h"

#include "ResourcePicture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <utility>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the tile resource is registered from this
// file-scope function.
static void InitTileResource()
{
    Q_INIT_RESOURCE(tiles);
}

namespace {

// Null until the first TileBitmap call; ReleaseTiles deletes it and sets it back to null at
// application exit.
QPixmap* LoadedTiles = nullptr;

// A null sound set through SetBeepSound makes Beep silent.
TBeepSound BeepSound = &QApplication::beep;

void ReleaseTiles()
{
    delete LoadedTiles;
    LoadedTiles = nullptr;
}

// Only the four arrow keys give a direction; every other key gives drNone, which KeyDown ignores.
TDirection DirectionOfKey(int Key)
{
    switch (Key) {
    case Qt::Key_Left:
        return drLeft;
    case Qt::Key_Up:
        return drUp;
    case Qt::Key_Right:
        return drRight;
    case Qt::Key_Down:
        return drDown;
    default:
        return drNone;
    }
}

} // namespace

TBeepSound SetBeepSound(TBeepSound Sound)
{
    return std::exchange(BeepSound, Sound);
}

const QPixmap& TileBitmap()
{
    if (!LoadedTiles) {
        InitTileResource();
        // Registering the resource first makes the ":/SOKOBAN" path readable.
        LoadedTiles = new QPixmap(ResourcePicture(QStringLiteral(":/SOKOBAN"), "bmp"));
        if (LoadedTiles->isNull()) {
            qWarning("Zelmor Sokoban: the tile strip could not be loaded; the board will stay blank");
        }
        // Freed with the application, while the windowing system is still there.
        qAddPostRoutine(ReleaseTiles);
    }
    return *LoadedTiles;
}

TSoko::TSoko(QWidget* Parent) : QWidget(Parent), FCore(this)
{
    // Loads the shared strip now, so the first paint does not have to.
    TileBitmap();
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    // Every paint covers its whole region with tiles, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FCore.LoadLevel(CreationLevel);
}

QSize TSoko::sizeHint() const
{
    return {TSokoCore::Width * CellSize, TSokoCore::Height * CellSize};
}

void TSoko::LoadLevel(const LevelRows& Rows)
{
    FCore.LoadLevel(Rows);
    update();
    emit OnNewGame(this);
}

void TSoko::CellChanged(int x, int y)
{
    // Maps a cell to its pixel square: cell (3, 2) repaints the 20 x 20 area at (60, 40).
    update(x * CellSize, y * CellSize, CellSize, CellSize);
}

void TSoko::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    const QPixmap& Tiles = TileBitmap();
    const QRect Dirty = Event->rect();
    // QRect's right() and bottom() are inclusive, so dividing gives the last cell touched: a dirty
    // span from 45 to 84 covers cells 2 to 4. Clamping keeps the loop inside the grid.
    const int x0 = std::max(0, Dirty.left() / CellSize);
    const int x1 = std::min(TSokoCore::Width - 1, Dirty.right() / CellSize);
    const int y0 = std::max(0, Dirty.top() / CellSize);
    const int y1 = std::min(TSokoCore::Height - 1, Dirty.bottom() / CellSize);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t Code = FCore.Cell(x, y);
            // Codes above 7 never arise in play; they draw as the plain tile.
            if (Code > ccPlain) {
                Code = ccPlain;
            }
            const QPoint at(x * CellSize, y * CellSize);
            if (Tiles.isNull()) {
                Painter.fillRect(QRect(at, QSize(CellSize, CellSize)), Qt::black);
            } else {
                // The tile for code c starts c * 20 pixels down the strip: a wall (6) is taken
                // from y = 120.
                Painter.drawPixmap(at, Tiles, QRect(0, Code * CellSize, CellSize, CellSize));
            }
        }
    }
}

void TSoko::keyPressEvent(QKeyEvent* Event)
{
    // KeyDown takes the key by reference so OnKeyDown handlers can change it.
    int Key = Event->key();
    KeyDown(Key, Event->modifiers());
    Event->accept();
}

void TSoko::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // Emitted before the solved test, so handlers see every key, including arrows on a solved
    // board.
    emit OnKeyDown(this, Key, Shift);
    if (FCore.Solved()) {
        return;
    }
    // The modifiers are not looked at: a shifted or controlled arrow is a plain arrow.
    const TDirection Direction = DirectionOfKey(Key);
    if (Direction == drNone) {
        return;
    }
    switch (FCore.Step(Direction)) {
    case TSokoCore::TStepResult::Refused:
        Beep();
        break;
    case TSokoCore::TStepResult::Won:
        // The handler may load another level: nothing of the board is touched after it.
        emit OnWin(this);
        break;
    case TSokoCore::TStepResult::Moved:
        break;
    }
}

void TSoko::Beep()
{
    if (BeepSound)
        BeepSound();
}

void TSoko::mousePressEvent(QMouseEvent* Event)
{
    // Accepted without taking focus; OnMouseDown is never emitted here.
    Event->accept();
}

void TSoko::mouseMoveEvent(QMouseEvent* Event)
{
    Event->accept();
}

void TSoko::mouseReleaseEvent(QMouseEvent* Event)
{
    emit OnMouseUp(this);
    Event->accept();
}
