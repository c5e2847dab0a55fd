// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Image.h"

#include <QMouseEvent>

TImage::TImage(QWidget* Parent) : QLabel(Parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::mousePressEvent(QMouseEvent* Event)
{
    // Only a left press arms a click; a press of any other button disarms it.
    FPressed = Event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Event);
}

void TImage::mouseReleaseEvent(QMouseEvent* Event)
{
    // A click needs a left release inside the picture after an armed press; Clicked is emitted
    // last, after the label's own release handling.
    const bool Click =
        FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    FPressed = false;
    QLabel::mouseReleaseEvent(Event);
    if (Click)
        emit Clicked();
}
