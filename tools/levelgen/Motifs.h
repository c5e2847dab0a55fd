// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The catalogue of motifs: each a way of building a room and of laying its goals, so that a level shows
// one idea a player can name (a storage room, a ring of goals, two rooms and a door, ...).

#include "Rooms.h"
#include "SokoSolver.h"

#include <string>
#include <vector>

namespace levelgen {

enum class TMotif {
    Compact,    // a compact room with pillars and short walls, the goals in one or two areas
    Storage,    // all goals side by side in a storage room, the boxes brought in through its door
    Row,        // a row of goals, the boxes in a row beside it
    Ring,       // the goals in a ring or loop round a pillar
    TwoRooms,   // two rooms joined by one door, the boxes in one, the goals in the other
    Hall,       // a long hall or an L, the goals at one end
    PillarHall, // a hall with pillars standing in a regular grid
    OnGoals,    // boxes that start on goals and must leave them
    Maze,       // a maze of corridors with a few wider places
    Tiny,       // a level of very few cells
    Count
};

inline constexpr int kMotifCount = static_cast<int>(TMotif::Count);

// The motif's name in the log and the summary: one word, lower case.
const char* MotifName(TMotif Motif);
// The motif of a name, or TMotif::Count when none has it.
TMotif MotifNamed(const std::string& Name);

// What one room of a motif asks of the generator beyond its walls and goals.
struct TMotifRoom
{
    levelkit::TPuzzle room; // walls and goals, centred in the frame
    int style = 0;          // how the room was made, for the log
    // Cells that earn a start a point for each box standing on one (the other room, the far end of a
    // hall, the row beside the goals); none for motifs without such a wish.
    std::vector<int> boxPlaces;
    int minOnGoal = 0; // starts with fewer boxes on goals are not taken
    int maxOnGoal = 1; // nor with more
};

// Builds a room of the motif for `Boxes` boxes on about `Floor` floor cells, its goals laid; false when
// this draw gave nothing usable (the caller draws again). `Symmetric` asks for a room that is its own
// mirror image where the motif allows it.
bool BuildMotifRoom(TRng& Rng, TMotif Motif, int Boxes, int Floor, bool Symmetric, TMotifRoom& Out);

} // namespace levelgen
