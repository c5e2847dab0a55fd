#pragma once

#include <array>
#include <string_view>

// A level as the board takes it: 20 row strings, row 0 at the top. Only the first 25 characters of each
// row are read; character x of row y describes cell (x, y).
inline constexpr int LevelColumns = 25;
inline constexpr int LevelRowCount = 20;

using LevelRows = std::array<std::string_view, LevelRowCount>;
