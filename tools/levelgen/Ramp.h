// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The collection's ramp: what each level aims at, and how the made levels are put in order.

#include "Generate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// Levels made for the collection beyond the 1774 it needs, so that the ones that would repeat a level
// close by, or are weaker puzzles than their neighbours, can be left out: one in kSpareEvery.
inline constexpr int kSpareEvery = 4;

// The number of levels made for levels 2 to 1775, spares included: first the 29 lessons (levels 2 to 30,
// one idea each, in order), then the ramp's levels.
int PoolSize();

// The idea a lesson teaches, for levels 2 to 30; null for the others.
const char* LessonIdea(int Level);

// The aim of pool entry `Index` (0 to PoolSize() - 1): the entries rise evenly over the levels 2 to
// 1775, and the aim takes the level's place on the ramp. `Rng` draws the variety (box count, room size,
// symmetric rooms).
TAim AimFor(int Index, TRng& Rng);

// The solver states aimed at for a level number (2 to 1775) on the ramp.
double StatesOnRamp(double Level);

// How good a puzzle a made level is, for choosing between levels of about the same difficulty: a detour,
// boxes that do not go straight, pushes per box, little corridor, few blocky goals, a symmetric room.
double PuzzleWorth(const TLevelFacts& Facts);

// Puts the made levels in order after levels 0 and 1: by solver states, each level checked against the
// ones already placed (no repeat of any level, turned or mirrored; no near-repeat of the floor plan of any
// of the 100 before it; no level from 10 on solved in 6 pushes or fewer), the weaker of close neighbours
// left out while spares last; within each band of 100 levels some levels change places with close ones,
// so that breathers and hurdles come between. Returns the levels after the fixed ones up to `Count` in
// all (levels 2 to 1775 for the collection), or fewer when the pool ran out; `Report` says what was left
// out and why.
std::vector<TMade> Assemble(std::vector<TMade> Pool, const std::vector<TMade>& Fixed, std::uint64_t Seed,
                            std::string& Report, int Count = kLevelCount);

} // namespace levelgen
