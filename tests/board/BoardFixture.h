#pragma once

#include "../support/Moves.h"
#include "Sokoban.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// A level made from a small map, walled in and placed at column 2, row 1 of the 25 x 20 frame.
class TTestLevel
{
public:
    TTestLevel(std::initializer_list<std::string> map, int left = 2, int top = 1)
        : TTestLevel(std::vector<std::string>(map), left, top)
    {}
    TTestLevel(const std::vector<std::string>& map, int left = 2, int top = 1)
    {
        FRows.assign(LevelRowCount, std::string(LevelColumns, '#'));
        int y = top;
        for (const std::string& line : map) {
            FRows[y].replace(left, line.size(), line);
            ++y;
        }
        for (int i = 0; i < LevelRowCount; ++i) {
            FView[i] = FRows[i];
        }
    }
    // A level given whole, row by row (rows may be short or lack the outer walls).
    static TTestLevel Raw(std::vector<std::string> rows)
    {
        TTestLevel level({});
        level.FRows = std::move(rows);
        level.FRows.resize(LevelRowCount);
        for (int i = 0; i < LevelRowCount; ++i) {
            level.FView[i] = level.FRows[i];
        }
        return level;
    }
    const LevelRows& Rows() const { return FView; }

private:
    std::vector<std::string> FRows;
    LevelRows FView{};
};

// The board as a test sees it: beeps are counted and every painted region is collected.
class TProbeSoko : public TSoko
{
public:
    using TSoko::TSoko;
    int Beeps = 0;
    QRegion Painted;

protected:
    void Beep() override { ++Beeps; }
    void paintEvent(QPaintEvent* event) override
    {
        Painted += event->region();
        TSoko::paintEvent(event);
    }
};

// A shown, active window holding a board that has the keyboard focus.
class BoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow = new QWidget;
        auto* layout = new QVBoxLayout(FWindow);
        Board = new TProbeSoko(FWindow);
        layout->addWidget(Board);
        FWindow->show();
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow));
        Board->setFocus();
        ASSERT_TRUE(Board->hasFocus());
    }
    void TearDown() override { delete FWindow; }

    void Load(const TTestLevel& level) { Board->LoadLevel(level.Rows()); }

    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(Board, key, mods);
    }
    void Press(const std::string& keys)
    {
        for (char c : keys) {
            const Qt::Key key = KeyOfMove(c);
            ASSERT_NE(key, Qt::Key_unknown) << "unknown key letter " << c;
            Press(key);
        }
    }

    const TSokoCore& Core() const { return Board->Core(); }

    QWidget* FWindow = nullptr;
    TProbeSoko* Board = nullptr;
};
