// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A level as the board takes it: 20 row strings, row 0 at the top. Only the first 25 characters of each
// row are read; character x of row y describes cell (x, y). This is the board's size wherever a level is
// read, drawn, played or solved.
inline constexpr int LevelColumns = 25;
inline constexpr int LevelRowCount = 20;
inline constexpr int LevelCellCount = LevelColumns * LevelRowCount;

using LevelRows = std::array<std::string_view, LevelRowCount>;

// The characters of a level in the collection: wall, floor, box, goal, box on a goal, player, player on a
// goal.
inline constexpr std::string_view LevelCharacters = "# $.*@+";

// Directions of a step, indexed 1 to 4 (0 is "no direction").
enum TDirection : std::uint8_t { drNone = 0, drUp = 1, drDown = 2, drRight = 3, drLeft = 4 };

// A solution text spells each step with the letter of its direction: "u", "d", "r", "l" for a walk, the
// same letter in upper case for a step that pushes a box.
inline constexpr std::array<char, 5> WalkLetters{'\0', 'u', 'd', 'r', 'l'};

// The letter of a step in direction `Direction` (drUp to drLeft), upper case when it pushes a box.
constexpr char MoveLetter(TDirection Direction, bool Push)
{
    const char Walk = WalkLetters[Direction];
    return Push ? static_cast<char>(Walk - 'a' + 'A') : Walk;
}

// The direction of one letter of a solution text, either case; drNone for any other character.
constexpr TDirection DirectionOfLetter(char Letter)
{
    for (int d = drUp; d <= drLeft; ++d) {
        const auto Direction = static_cast<TDirection>(d);
        if (Letter == MoveLetter(Direction, false) || Letter == MoveLetter(Direction, true)) {
            return Direction;
        }
    }
    return drNone;
}

// Whether a letter of a solution text is written as a push (upper case).
constexpr bool IsPushLetter(char Letter)
{
    return Letter >= 'A' && Letter <= 'Z';
}
