#pragma once

// Making one level of the collection: its room, goals, start position and a checked solution.

#include "SokoSolver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

inline constexpr int kLevelCount = 1776;
// From this level on a level need not be solved push-optimally: the shorter of the reverse play's and
// the solver's solutions is kept.
inline constexpr int kFirstUnprovenLevel = 1200;

struct TLevel
{
    std::vector<std::string> rows;
    std::string lurd;
    std::string log;
};

// Levels 0 (the title) and 1, fixed, with a push-optimal solution each.
TLevel FixedLevel(int n);

// Level n (2 to 1775) as made from `seed`; `attempt` gives another level for the same number when the
// first one repeats an earlier level.
TLevel GenerateLevel(int n, std::uint64_t seed, int attempt);

// Plays a solution on the board's own rules: every upper-case letter must push a box, every lower-case
// one must not, and the level must be won on the last letter and not before.
bool PlaysOnBoard(const std::vector<std::string>& rows, const std::string& lurd);

// The level with every box that the solution never moves, past the first in reading order, turned into
// wall (such boxes stand on goals and are furniture), and floor the player can then no longer reach
// walled in. The solution still plays on the result. Returns the rows unchanged when at most one box is
// left unmoved, and an empty text when the change would leave a box or goal out of the player's reach,
// move the bounds of the room, or stop the solution from playing.
std::vector<std::string> SettleIdleBoxes(const std::vector<std::string>& rows, const std::string& lurd);
// The same for rows already read into `start`, given the cells of its boxes the solution never moves
// (levelkit::IdleBoxCells).
std::vector<std::string> SettleIdleBoxes(const std::vector<std::string>& rows, const levelkit::TPuzzle& start,
                                         const std::vector<int>& idle, const std::string& lurd);

} // namespace levelgen
