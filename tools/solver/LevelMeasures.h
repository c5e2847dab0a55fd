#pragma once

// Measures of how a level looks and plays, shared by the generator, the summary and the tests.

#include "SokoSolver.h"

#include <string>
#include <vector>

namespace levelkit {

// Share of the non-wall cells, in per cent (0 to 100, rounded down), that lie inside some 2 x 2 block of
// four non-wall cells: 0 for a level of pure corridors, 100 for an open hall.
int OpenFloorPercent(const TPuzzle& puzzle);

// Number of groups of goals joined side by side (a goal on its own is a group).
int GoalAreas(const TPuzzle& puzzle);

// The cells of the boxes that never move when the solution text is played, in reading order.
std::vector<int> IdleBoxCells(const TPuzzle& start, const std::string& lurd);

// Number of boxes that never move when the solution text is played.
int IdleBoxes(const TPuzzle& start, const std::string& lurd);

// Non-wall cells, and the smallest box around them: its top left cell, width and height (all 0 when
// every cell is wall).
struct TExtent
{
    int floor = 0;
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
};
TExtent ExtentOf(const TPuzzle& puzzle);
// The same for the text of a level (20 rows of 25 characters), where '#' is wall.
TExtent ExtentOf(const std::vector<std::string>& rows);

} // namespace levelkit
