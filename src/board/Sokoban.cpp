#include "Sokoban.h"

#include "ResourcePicture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <utility>

static void InitTileResource()
{
    Q_INIT_RESOURCE(tiles);
}

namespace {

QPixmap* LoadedTiles = nullptr;

TBeepSound BeepSound = &QApplication::beep;

void ReleaseTiles()
{
    delete LoadedTiles;
    LoadedTiles = nullptr;
}

TDirection DirectionOfKey(int key)
{
    switch (key) {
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
        LoadedTiles = new QPixmap(ResourcePicture(QStringLiteral(":/SOKOBAN"), "bmp"));
        if (LoadedTiles->isNull()) {
            qWarning("Zelmor Sokoban: the tile strip could not be loaded; the board will stay blank");
        }
        // Freed with the application, while the windowing system is still there.
        qAddPostRoutine(ReleaseTiles);
    }
    return *LoadedTiles;
}

TSoko::TSoko(QWidget* parent) : QWidget(parent), FCore(this)
{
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
    update(x * CellSize, y * CellSize, CellSize, CellSize);
}

void TSoko::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPixmap& tiles = TileBitmap();
    const QRect dirty = event->rect();
    const int x0 = std::max(0, dirty.left() / CellSize);
    const int x1 = std::min(TSokoCore::Width - 1, dirty.right() / CellSize);
    const int y0 = std::max(0, dirty.top() / CellSize);
    const int y1 = std::min(TSokoCore::Height - 1, dirty.bottom() / CellSize);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t code = FCore.Cell(x, y);
            // Codes above 7 never arise in play; they draw as the plain tile.
            if (code > ccPlain) {
                code = ccPlain;
            }
            const QPoint at(x * CellSize, y * CellSize);
            if (tiles.isNull()) {
                painter.fillRect(QRect(at, QSize(CellSize, CellSize)), Qt::black);
            } else {
                painter.drawPixmap(at, tiles, QRect(0, code * CellSize, CellSize, CellSize));
            }
        }
    }
}

void TSoko::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    KeyDown(key, event->modifiers());
    event->accept();
}

void TSoko::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    emit OnKeyDown(this, Key, Shift);
    if (FCore.Solved()) {
        return;
    }
    // The modifiers are not looked at: a shifted or controlled arrow is a plain arrow.
    const TDirection direction = DirectionOfKey(Key);
    if (direction == drNone) {
        return;
    }
    switch (FCore.Step(direction)) {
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

void TSoko::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TSoko::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void TSoko::mouseReleaseEvent(QMouseEvent* event)
{
    emit OnMouseUp(this);
    event->accept();
}
