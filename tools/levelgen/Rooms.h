#pragma once

// Room shapes for the level generator: floor plans carved in a given box, tidied so that every floor cell
// is reachable and no corridor ends in a useless stub, and closed in with pillars and wall spurs until
// only a chosen share of the floor lies in open 2 x 2 blocks.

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

// An index picked with chances proportional to the weights (none below 0), by one rng.Below(total);
// -1, drawing nothing, when the weights add up to 0.
int PickWeighted(TRng& rng, const std::vector<int>& weights);

// A floor plan on a local grid of w x h cells; true is floor.
struct TPlan
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> floor;
    std::vector<int> store; // per cell: the storage area it was carved for, or -1
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && floor[y * w + x]; }
    int FloorCount() const;
    // Floor cells that lie inside some 2 x 2 block of floor.
    int OpenCount() const;
};

enum class TRoomStyle {
    Rectangles, // overlapping rectangles grown from one another
    Chambers,   // small chambers joined by corridors
    Tiles,      // 3 x 3 tiles of a few wall patterns
    Cave,       // a random walk with a brush
};
inline constexpr int kRoomStyles = 4;

struct TRoomRecipe
{
    int w = 0;
    int h = 0;
    int floorTarget = 0;
    int openPercent = 100; // close in open floor until at most this share of the floor lies in 2 x 2 blocks
    TRoomStyle style = TRoomStyle::Rectangles;
    std::vector<int> stores; // goals of each storage area: a small rectangle carved for it
};

// Carves a plan in the recipe's box, tidies it, adds the storage areas (small rectangles joined to the
// floor, preferably along the edge of the box) and closes in the open floor outside them.
TPlan BuildRoom(TRng& rng, const TRoomRecipe& recipe);

// Fills dead-end floor (cells with at most one floor neighbour) until none is left, then keeps only the
// largest connected part.
void Tidy(TPlan& plan);

} // namespace levelgen
