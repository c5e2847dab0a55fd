#pragma once

// Goals for a room: one to three storage areas, each a compact group of goals joined side by side.

#include "Rooms.h"
#include "SokoSolver.h"

#include <array>
#include <vector>

namespace levelgen {

// Marks goals in `room` (walls only, no goals yet): one group per entry of `sizes`, groups not touching
// one another. Group k grows from a cell of the storage area carved for it (`store` holds k there), or
// from a corner when there is none, adding free cells that touch the group most, its storage cells
// first. The boxes on the goals must be able to leave one after another. Returns false, leaving the room
// without goals, when no such groups are found.
bool PlaceGoalAreas(TRng& rng, levelkit::TPuzzle& room, const std::vector<int>& sizes,
                    const std::array<int, levelkit::kCells>& store);

} // namespace levelgen
