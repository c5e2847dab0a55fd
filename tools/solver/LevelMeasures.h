// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Measures of how a level looks and plays, shared by the generator, the summary and the tests.

#include "SokoSolver.h"

#include <string>
#include <utility>
#include <vector>

namespace levelkit {

// Number of boxes that never move when the solution text is played.
int IdleBoxes(const TPuzzle& Start, const std::string& Lurd);

// Floor (non-wall) cells whose only floor neighbours are two opposite cells: plain corridor.
int CorridorCells(const TPuzzle& Puzzle);

// Goals with two or more goals beside them (side by side): goals inside a solid block of goals.
int BlockyGoals(const TPuzzle& Puzzle);

// The goals as areas of goals side by side (joined through goals beside one another): how many areas.
int GoalAreas(const TPuzzle& Puzzle);

// Whether the layout looks the same mirrored or turned: at least 95 % of the floor cells land on floor
// under some mirror or turn of the box around the floor.
bool SymmetricLayout(const TPuzzle& Puzzle);

// The boxes a solution moves, and those of them it moves straight: every push of the box goes the same
// way, in one run with no other box pushed in between.
struct TBoxMoves
{
    int moved = 0;
    int straight = 0;
};
TBoxMoves StraightBoxes(const TPuzzle& Start, const std::string& Lurd);

// In how many cells two floor plans (wall or not, each cut to the box around its floor) differ at
// least, over the eight ways of turning and mirroring the second and every way of laying it over the
// first; counting stops past `Limit`, so the answer is at most limit + 1.
int FloorPlanDifference(const TPuzzle& a, const TPuzzle& b, int Limit);

// The whole level (walls, goals, boxes and player) cut to the box around its non-wall cells, in the
// smallest of its eight turned and mirrored forms: two levels are the same, turned or mirrored, exactly
// when their keys are equal.
std::string LayoutKey(const std::vector<std::string>& Rows);

// The pairs of levels (i < j, j - i <= span) whose floor plans differ in at most `Cells` cells
// (FloorPlanDifference): near-repeats.
std::vector<std::pair<int, int>> NearRepeatPairs(const std::vector<TPuzzle>& Levels, int Span, int Cells);

// The middle value of a series (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> Values);

// Spearman's rank correlation of two equally long series (ties share their mean rank): 1 when the
// second rises wherever the first does.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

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
TExtent ExtentOf(const TPuzzle& Puzzle);
// The same for the text of a level (20 rows of 25 characters), where '#' is wall.
TExtent ExtentOf(const std::vector<std::string>& Rows);

} // namespace levelkit
