// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    TTestLevel(std::initializer_list<std::string> Map, int Left = 2, int Top = 1)
        : TTestLevel(std::vector<std::string>(Map), Left, Top)
    {}
    TTestLevel(const std::vector<std::string>& Map, int Left = 2, int Top = 1)
    {
        FRows.assign(LevelRowCount, std::string(LevelColumns, '#'));
        int y = Top;
        for (const std::string& Line : Map) {
            FRows[y].replace(Left, Line.size(), Line);
            ++y;
        }
        for (int i = 0; i < LevelRowCount; ++i) {
            FView[i] = FRows[i];
        }
    }
    // A level given whole, row by row (rows may be short or lack the outer walls).
    static TTestLevel Raw(std::vector<std::string> Rows)
    {
        TTestLevel Level({});
        Level.FRows = std::move(Rows);
        Level.FRows.resize(LevelRowCount);
        for (int i = 0; i < LevelRowCount; ++i) {
            Level.FView[i] = Level.FRows[i];
        }
        return Level;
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
    void paintEvent(QPaintEvent* Event) override
    {
        Painted += Event->region();
        TSoko::paintEvent(Event);
    }
};

// A shown, active window holding a board that has the keyboard focus.
class BoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow = new QWidget;
        auto* Layout = new QVBoxLayout(FWindow);
        Board = new TProbeSoko(FWindow);
        Layout->addWidget(Board);
        FWindow->show();
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow));
        Board->setFocus();
        ASSERT_TRUE(Board->hasFocus());
    }
    void TearDown() override { delete FWindow; }

    void Load(const TTestLevel& Level) { Board->LoadLevel(Level.Rows()); }

    void Press(Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::keyClick(Board, Key, Mods);
    }
    void Press(const std::string& Keys)
    {
        PressMoves(Keys, [this](Qt::Key Key) { Press(Key); });
    }

    const TSokoCore& Core() const { return Board->Core(); }

    QWidget* FWindow = nullptr;
    TProbeSoko* Board = nullptr;
};
