// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Making the levels of the collection one at a time: a room, its goals, the start the complete reverse
// search finds best for the puzzle it makes, and the solver's proof that the stored solution is
// push-optimal.

#include "Motifs.h"
#include "Rooms.h"
#include "SokoSolver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

inline constexpr int kLevelCount = 1776;

struct TLevel
{
    std::vector<std::string> rows;
    std::string lurd;
};

// What is known of a finished level.
struct TLevelFacts
{
    int boxes = 0;
    int floor = 0;
    int pushes = 0;    // of the stored solution, which the solver proved push-optimal
    int moves = 0;     // of the stored solution
    int bound = 0;     // least pushes if every box could reach a goal alone
    int states = 0;    // positions the solver stored to prove the solution optimal
    int moved = 0;     // boxes the solution moves
    int straight = 0;  // of them, boxes moved straight (one way, in one run)
    int corridor = 0;  // floor cells that are plain corridor
    int blocky = 0;    // goals with two or more goals beside them
    int goalAreas = 0; // areas of goals side by side
    bool symmetric = false;
    // Along the stored solution, measured with the complete reverse search (-1 when not measured): the
    // share of positions with exactly one optimal push, and of pushes that do not lower the lower bound,
    // in whole per cent.
    int forced = -1;
    int offBound = -1;
    int Detour() const { return pushes - bound; }
};

// A level the generator made, with what it knows of it and how it was made.
struct TMade
{
    TLevel level;
    TLevelFacts facts;
    int style = 0;           // the motif (TMotif), with 10 added for a symmetric room
    int roomsTried = 0;      // rooms carved before this one was kept
    std::int64_t pulled = 0; // positions the reverse search found in its room
    int lesson = 0;          // the level a lesson was made for, 0 for the others
    std::vector<levelkit::TPush> pushes; // of a fixed level's solution
};

// What one level of the collection asks for. Its room has `boxes` boxes in a box of about `side` cells
// a side; the candidate rooms' starts that meet the other figures compete on how close the solver's
// states come to `states`.
struct TAim
{
    TMotif motif = TMotif::Compact;
    int boxes = 2;
    int floor = 20; // floor cells aimed at
    double states = 10;
    int minPushes = 1;
    int detour = 0; // starts whose detour comes closest to this are tried first
    int minDetour = 0;
    int minPushesPerBoxTimes10 = 0; // pushes per box, in tenths
    int maxMoves = 800;
    int maxStraightPercent = 100;
    int rooms = 6; // rooms that must offer a start before the best is kept
    bool symmetric = false;
    std::int64_t maxSolverStates = 1'500'000;
    std::int64_t maxPulled = 400'000; // positions the reverse search of a room may store
    int maxCorridorPercent = 30;
    int minCorridorPercent = 0;
    int maxPushes = 1 << 20;
    int maxOnGoal = -1;   // boxes that may start on goals; -1: as the motif has it
    double maxWays = 3e6; // rooms whose boxes have more ways to stand are passed over
    bool trap = false;    // some push from the start loses the level (a box into a corner or onto a wall)
    int lesson = 0;       // the level (2 to 30) a lesson is made for; 0 for the ramp's levels
    bool relaxed = false; // asked again with fewer pushes a box, after the first aim found nothing
};

// Puts a floor plan into the frame, centred, walls everywhere else.
levelkit::TPuzzle PlaceCentred(const TPlan& Plan);

// Makes a level for `Aim` from `Seed`. Deterministic: the same seed and aim give the same level.
TMade MakeLevel(std::uint64_t Seed, const TAim& Aim);

// The facts of a level, measured on its stored solution; `States` is the solver's proof, 0 if none was
// asked for.
TLevelFacts FactsOf(const levelkit::TPuzzle& Start, const std::string& Lurd, int States);

// Levels 0 (the title) and 1, fixed, with a push-optimal solution each and their facts.
TMade FixedLevel(int n);

// Measures how forced a fixed level's solution is (TLevelFacts::forced and offBound) with a reverse
// search of its room of up to 3 million positions: -1 each when that is not enough.
void MeasureForced(TMade& Made);

// Plays a solution on the board's own rules: every upper-case letter must push a box, every lower-case
// one must not, and the level must be won on the last letter and not before.
bool PlaysOnBoard(const std::vector<std::string>& Rows, const std::string& Lurd);

// The number of ways to place k boxes on n cells.
double Ways(int n, int k);

// Mixes two numbers into a seed.
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b);

} // namespace levelgen
