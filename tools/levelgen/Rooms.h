// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Room shapes for the level generator: compact floor plans with walls standing in the way, tidied so that
// every floor cell is reachable and no corridor ends in a useless stub.

#include <cstdint>
#include <vector>

namespace levelgen {

// A small deterministic generator (SplitMix64) with its own integer mapping, so a seed gives the same
// collection with any compiler and standard library.
class TRng
{
public:
    explicit TRng(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1 (n > 0).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // lo to hi inclusive.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // true with probability num / den.
    bool Chance(int Num, int Den) { return Below(Den) < Num; }

private:
    std::uint64_t FState;
};

// An index picked with chances proportional to the weights (none below 0), by one rng.Below(total);
// -1, drawing nothing, when the weights add up to 0.
int PickWeighted(TRng& Rng, const std::vector<int>& Weights);

// A floor plan on a local grid of w x h cells; true is floor.
struct TPlan
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> floor;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && floor[y * w + x]; }
    int FloorCount() const;
};

enum class TRoomStyle {
    Blocks, // a rectangle with its corners cut and short walls, pillars and spurs standing in it
    Tiles,  // 3 x 3 tiles of a few wall patterns, turned and mirrored
};

// How a room is mirrored onto itself: not at all, left to right, top to bottom, or turned half round.
enum class TRoomSymmetry { None, Across, Down, HalfTurn };

struct TRoomRecipe
{
    int w = 0;
    int h = 0;
    TRoomStyle style = TRoomStyle::Blocks;
    int walls = 2; // pieces of wall put into a Blocks room
    TRoomSymmetry symmetry = TRoomSymmetry::None;
    bool breakHalls = true; // no 3 x 4 block of floor is left open
};

// Carves a plan in the recipe's box and tidies it.
TPlan BuildRoom(TRng& Rng, const TRoomRecipe& Recipe);

// Fills dead-end floor (cells with at most one floor neighbour) until none is left, then keeps only the
// largest connected part.
void Tidy(TPlan& Plan);

} // namespace levelgen
