// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LevelFormat.h"

#include <Qt>

// The arrow key of one letter of a move string: "u", "d", "l", "r" (upper case for a push, as stored
// solutions write it); Qt::Key_unknown for any other letter.
inline Qt::Key KeyOfMove(char Letter)
{
    static constexpr Qt::Key Keys[] = {Qt::Key_unknown, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right,
                                       Qt::Key_Left};
    return Keys[DirectionOfLetter(Letter)];
}
