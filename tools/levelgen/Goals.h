// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Goals for a room: as many as the level has boxes, close enough to one another that the boxes meet on
// their way, but rarely packed into a solid block.

#include "Rooms.h"
#include "SokoSolver.h"

namespace levelgen {

// Marks `Count` goals on the floor of `Room` (walls only, no goals yet). Each goal stands where a box
// can be drawn off it. In a gathered room the goals keep near one another (within two steps), in a
// scattered one they may lie anywhere; either way a goal that would give some goal two goals beside it
// is seldom chosen. Returns false, leaving the room without goals, when there are too few places.
bool PlaceGoals(TRng& Rng, levelkit::TPuzzle& Room, int Count, bool Gathered);

} // namespace levelgen
