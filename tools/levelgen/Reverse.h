#pragma once

// Reverse play: start from the solved position (every box on its goal) and pull boxes away from the
// goals. Any position reached this way can be solved by pushing the pulls back in reverse order.

#include "Rooms.h"
#include "SokoSolver.h"

#include <vector>

namespace levelgen {

struct TCandidate
{
    levelkit::TPuzzle start;               // walls and goals of the room, boxes and player of the start
    std::vector<levelkit::TPush> solution; // pushes that solve `start`
    int score = 0;
    int pushes = 0; // pushes `start` needs at least (exactly, from the complete search)
};

// Breadth-first search over pulls from every solved position, up to `maxStates` states; returns the
// `keep` best-scored start positions (by pushes needed, box lines and box changes), best first.
// `room` holds walls and goals, with no boxes and no player.
std::vector<TCandidate> ReverseSearch(TRng& rng, const levelkit::TPuzzle& room, int maxStates, int keep,
                                      int minOffGoal);

// Random reverse play for rooms too large to search: `walks` walks of `length` pulls. A position is
// scored by the push bound (the least pushes its boxes need, each pushed alone) times one more than the
// box changes of the walk so far, capped at twice the number of boxes; only positions where at most one
// box has not been pulled yet count. Returns the best position of each walk, best first.
std::vector<TCandidate> ReverseWalks(TRng& rng, const levelkit::TPuzzle& room, int walks, int length,
                                     int minOffGoal);

} // namespace levelgen
