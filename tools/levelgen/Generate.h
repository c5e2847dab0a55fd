// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Making the levels of the collection one at a time: a room, its goals, the start the complete reverse
// search finds best for the puzzle it makes, and the solver's proof that the stored solution is
// push-optimal.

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
    int pushes = 0;   // of the stored solution, which the solver proved push-optimal
    int moves = 0;    // of the stored solution
    int bound = 0;    // least pushes if every box could reach a goal alone
    int states = 0;   // positions the solver stored to prove the solution optimal
    int moved = 0;    // boxes the solution moves
    int straight = 0; // of them, boxes moved straight (one way, in one run)
    int corridor = 0; // floor cells that are plain corridor
    int blocky = 0;   // goals with two or more goals beside them
    bool symmetric = false;
    int Detour() const { return pushes - bound; }
};

// A level the generator made, with what it knows of it and how it was made.
struct TMade
{
    TLevel level;
    TLevelFacts facts;
    int style = 0;           // TRoomStyle, with 10 added for a symmetric room
    int roomsTried = 0;      // rooms carved before this one was kept
    std::int64_t pulled = 0; // positions the reverse search found in its room
};

// What one level of the collection asks for. Its room has `boxes` boxes in a box of about `side` cells
// a side; the candidate rooms' starts that meet the other figures compete on how close the solver's
// states come to `states`.
struct TAim
{
    int boxes = 2;
    int side = 5;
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
};

// Puts a floor plan into the frame, centred, walls everywhere else.
levelkit::TPuzzle PlaceCentred(const TPlan& Plan);

// The room of one try for `Aim`: a box of about the aimed size, its style drawn.
TRoomRecipe RoomFor(TRng& Rng, const TAim& Aim);

// Makes a level for `Aim` from `Seed`. Deterministic: the same seed and aim give the same level.
TMade MakeLevel(std::uint64_t Seed, const TAim& Aim);

// The facts of a level, measured on its stored solution; `States` is the solver's proof, 0 if none was
// asked for.
TLevelFacts FactsOf(const levelkit::TPuzzle& Start, const std::string& Lurd, int States);

// Levels 0 (the title) and 1, fixed, with a push-optimal solution each and their facts.
TMade FixedLevel(int n);

// Plays a solution on the board's own rules: every upper-case letter must push a box, every lower-case
// one must not, and the level must be won on the last letter and not before.
bool PlaysOnBoard(const std::vector<std::string>& Rows, const std::string& Lurd);

// Mixes two numbers into a seed.
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b);

} // namespace levelgen
