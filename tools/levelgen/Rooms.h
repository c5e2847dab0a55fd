#pragma once

// Room shapes for the level generator: carved floor plans of a given size, tidied so that every floor
// cell is reachable and no corridor ends in a useless stub.

#include <array>
#include <cstdint>
#include <vector>

namespace levelgen {

// A small deterministic generator (SplitMix64) with its own integer mapping, so a seed gives the same
// collection with any compiler and standard library.
class TRng
{
public:
    explicit TRng(std::uint64_t seed) : FState(seed) {}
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
    bool Chance(int num, int den) { return Below(den) < num; }

private:
    std::uint64_t FState;
};

// A floor plan on a local grid of w x h cells; true is floor.
struct TPlan
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> floor;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && floor[y * w + x]; }
    int FloorCount() const;
};

enum class TRoomStyle { Walk, Rectangles, Blocks };

// Carves a plan of at most w x h cells with about `floorTarget` floor cells, in the given style, then
// breaks up open floor (each fully open 3 x 3 spot gets a pillar or short wall with the given chance).
TPlan CarveRoom(TRng& rng, int w, int h, int floorTarget, TRoomStyle style, int openBreakPercent);

// Fills dead-end floor (cells with at most one floor neighbour) until none is left, then keeps only the
// largest connected part.
void Tidy(TPlan& plan);

} // namespace levelgen
