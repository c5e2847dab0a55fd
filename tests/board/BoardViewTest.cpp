// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the board shows and how it takes the mouse and the focus.

#include "BoardFixture.h"

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <functional>

namespace {

QRect CellRect(int x, int y)
{
    return {x * TSoko::CellSize, y * TSoko::CellSize, TSoko::CellSize, TSoko::CellSize};
}

QImage Tile(int Code)
{
    return TileBitmap().toImage().copy(0, Code * TSoko::CellSize, TSoko::CellSize, TSoko::CellSize);
}

class ViewTest : public BoardTest
{
protected:
    // Lets pending repaints happen, then returns and forgets what was painted.
    QRegion Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QRegion Painted = Board->Painted;
        Board->Painted = QRegion();
        return Painted;
    }
};

TEST_F(ViewTest, AStepRepaintsOnlyTheCellsItChanged)
{
    Load(TTestLevel({"@ $ .", ".$   "}));
    Flush();

    Press(Qt::Key_Right); // a walk: the old and the new player cell
    EXPECT_EQ(Flush(), QRegion(CellRect(2, 1)) + CellRect(3, 1));

    Press(Qt::Key_Right); // a push: those two and the box's new cell
    EXPECT_EQ(Flush(), QRegion(CellRect(3, 1)) + CellRect(4, 1) + CellRect(5, 1));

    Press(Qt::Key_Up); // refused: nothing
    EXPECT_TRUE(Flush().isEmpty());
}

TEST_F(ViewTest, RestoresRepaintExactlyTheCellsTheyPutBack)
{
    // Stored with the player at (2, 1) and the box at (4, 1); then two steps right push the box to (5, 1).
    // Putting the stored position back changes (2, 1), (4, 1) and (5, 1); (3, 1) is floor both times.
    const QRegion PutBack = QRegion(CellRect(2, 1)) + CellRect(4, 1) + CellRect(5, 1);
    const std::vector<std::pair<const char*, std::function<void()>>> Restores = {
        {"RestorePosition", [&] { Board->RestorePosition(); }},
        {"RestoreHistory", [&] { Board->RestoreHistory(1); }},
    };
    for (const auto& [name, restore] : Restores) {
        Load(TTestLevel({"@ $   .", ".$     "}));
        Board->SavePosition();
        Board->RecordHistory(1);
        Press("rr");
        Flush();
        restore();
        EXPECT_EQ(Flush(), PutBack) << name;
        EXPECT_EQ(Core().Cell(4, 1), ccBox) << name;
    }
}

TEST_F(ViewTest, LoadingRepaintsTheWholeBoard)
{
    Flush();
    Load(TTestLevel({"@ $ ."}));
    EXPECT_EQ(Flush(), QRegion(Board->rect()));
}

TEST_F(ViewTest, EveryCellIsACopyOfItsTile)
{
    // One of each code 0 to 7 in the first row, and a code the game never makes.
    Load(TTestLevel({".$*+!  ", "@      "}));
    Board->SetCell(9, 1, 0x42);
    const QImage Shot = Board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Shot.size(), QSize(500, 400));
    for (int x = 0; x < TSokoCore::Width; ++x) {
        for (int y = 0; y < TSokoCore::Height; ++y) {
            const int Code = std::min<int>(Core().Cell(x, y), ccPlain);
            const QImage Cell = Shot.copy(CellRect(x, y));
            ASSERT_EQ(Cell, Tile(Code).convertToFormat(QImage::Format_RGB32))
                << "cell (" << x << ", " << y << ") code " << int(Core().Cell(x, y));
        }
    }
}

TEST_F(ViewTest, TheMouseChangesNothingAndTakesNoFocus)
{
    auto* Edit = new QLineEdit(FWindow);
    FWindow->layout()->addWidget(Edit);
    Edit->show();
    Edit->setFocus();
    ASSERT_TRUE(Edit->hasFocus());
    Load(TTestLevel({"@ $ ."}));
    const TSokoCore Before = Core();
    int Downs = 0;
    int Ups = 0;
    QObject::connect(Board, &TSoko::OnMouseDown, Board, [&] { ++Downs; });
    QObject::connect(Board, &TSoko::OnMouseUp, Board, [&] { ++Ups; });

    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(Board, Button, Qt::NoModifier, CellRect(3, 1).center());
        QTest::mouseDClick(Board, Button, Qt::NoModifier, CellRect(2, 1).center());
    }
    QTest::mouseMove(Board, CellRect(10, 10).center());

    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Core().Cells(), Before.Cells());
    EXPECT_EQ(Downs, 0);
    EXPECT_GT(Ups, 0);
    EXPECT_EQ(Board->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewTest, TabGivesTheBoardTheFocusAndArrowsReachIt)
{
    auto* Edit = new QLineEdit(FWindow);
    FWindow->layout()->addWidget(Edit);
    Edit->show();
    FWindow->setCursor(Qt::WaitCursor);
    Load(TTestLevel({"@  $ ."}));
    Edit->setFocus();
    QTest::keyClick(Edit, Qt::Key_Tab);
    ASSERT_TRUE(Board->hasFocus());
    // Keys sent to the window go where the focus is.
    QTest::keyClick(FWindow->windowHandle(), Qt::Key_Right);
    EXPECT_EQ(Core().Moves(), 1);
    EXPECT_EQ(Board->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
