// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Levels.h"

#include <cassert>
#include <cstdint>

namespace {
// Generated from resources/levels/levels.xsb: kLevelRowTexts (each distinct row once) and kLevelRowIndex
// (for each level, the index of each of its 20 rows in kLevelRowTexts).
#include "LevelData.inc"
} // namespace

static_assert(kCollectionSize == LevelCount,
              "resources/levels/levels.xsb must hold exactly LevelCount levels");

LevelRows Level(int n)
{
    assert(n >= 0 && n < kCollectionSize);
    LevelRows Rows;
    for (int y = 0; y < LevelRowCount; ++y) {
        Rows[y] = std::string_view(kLevelRowTexts[kLevelRowIndex[n][y]], LevelColumns);
    }
    return Rows;
}
