// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Panel.h"

#include "Drawing.h"

#include <QPainter>

TPanel::TPanel(QWidget* Parent, TBevel Outer, TBevel Inner) : QFrame(Parent), FOuter(Outer), FInner(Inner)
{
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // The edges are lines on the outermost pixels: a rectangle's right and bottom are its last column and
    // row already.
    QRect Box = rect();
    for (TBevel Bevel : {FOuter, FInner}) {
        if (Bevel == TBevel::None)
            continue;
        DrawEdge(Painter, Box, Bevel == TBevel::Raised, palette());
        Box.adjust(1, 1, -1, -1);
    }
}
