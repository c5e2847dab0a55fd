// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SokoCore.h"

// The position on a board: its cells, the player and the boxes on goals; what undo and restore must give
// back.
struct TPosition
{
    TSokoCore::TCells Cells;
    int X;
    int Y;
    int OnGoals;
    bool operator==(const TPosition&) const = default;
};

inline TPosition PositionOf(const TSokoCore& Board)
{
    return {Board.Cells(), Board.PlayerX(), Board.PlayerY(), Board.BoxesOnGoals()};
}
