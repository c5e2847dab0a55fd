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

QImage Tile(int code)
{
    return TileBitmap().toImage().copy(0, code * TSoko::CellSize, TSoko::CellSize, TSoko::CellSize);
}

class ViewTest : public BoardTest
{
protected:
    // Lets pending repaints happen, then returns and forgets what was painted.
    QRegion Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QRegion painted = Board->Painted;
        Board->Painted = QRegion();
        return painted;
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
    const QRegion putBack = QRegion(CellRect(2, 1)) + CellRect(4, 1) + CellRect(5, 1);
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
        EXPECT_EQ(Flush(), putBack) << name;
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
    const QImage shot = Board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(500, 400));
    for (int x = 0; x < TSokoCore::Width; ++x) {
        for (int y = 0; y < TSokoCore::Height; ++y) {
            const int code = std::min<int>(Core().Cell(x, y), ccPlain);
            const QImage cell = shot.copy(CellRect(x, y));
            ASSERT_EQ(cell, Tile(code).convertToFormat(QImage::Format_RGB32))
                << "cell (" << x << ", " << y << ") code " << int(Core().Cell(x, y));
        }
    }
}

TEST_F(ViewTest, TheMouseChangesNothingAndTakesNoFocus)
{
    auto* edit = new QLineEdit(FWindow);
    FWindow->layout()->addWidget(edit);
    edit->show();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    Load(TTestLevel({"@ $ ."}));
    const TSokoCore before = Core();
    int downs = 0;
    int ups = 0;
    QObject::connect(Board, &TSoko::OnMouseDown, Board, [&] { ++downs; });
    QObject::connect(Board, &TSoko::OnMouseUp, Board, [&] { ++ups; });

    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(Board, button, Qt::NoModifier, CellRect(3, 1).center());
        QTest::mouseDClick(Board, button, Qt::NoModifier, CellRect(2, 1).center());
    }
    QTest::mouseMove(Board, CellRect(10, 10).center());

    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Core().Cells(), before.Cells());
    EXPECT_EQ(downs, 0);
    EXPECT_GT(ups, 0);
    EXPECT_EQ(Board->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewTest, TabGivesTheBoardTheFocusAndArrowsReachIt)
{
    auto* edit = new QLineEdit(FWindow);
    FWindow->layout()->addWidget(edit);
    edit->show();
    FWindow->setCursor(Qt::WaitCursor);
    Load(TTestLevel({"@  $ ."}));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(Board->hasFocus());
    // Keys sent to the window go where the focus is.
    QTest::keyClick(FWindow->windowHandle(), Qt::Key_Right);
    EXPECT_EQ(Core().Moves(), 1);
    EXPECT_EQ(Board->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
