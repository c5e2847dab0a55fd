// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LevelFormat.h"

#include <Qt>
#include <gtest/gtest.h>
#include <string>

// The arrow key of one letter of a move string: "u", "d", "l", "r" (upper case for a push, as stored
// solutions write it); Qt::Key_unknown for any other letter.
inline Qt::Key KeyOfMove(char Letter)
{
    static constexpr Qt::Key Keys[] = {Qt::Key_unknown, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right,
                                       Qt::Key_Left};
    return Keys[DirectionOfLetter(Letter)];
}

// Presses the arrow key of every letter of a move string with Press, in order; stops at the first letter
// that names no move, or at the first press that fails its test.
template <typename TPress> void PressMoves(const std::string& Moves, TPress&& Press)
{
    for (char Letter : Moves) {
        const Qt::Key Key = KeyOfMove(Letter);
        ASSERT_NE(Key, Qt::Key_unknown) << "unknown move letter " << Letter;
        Press(Key);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
