// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LevelFormat.h"

// The built-in level collection: constant data compiled into the program, numbered 0 to LevelCount - 1.
inline constexpr int LevelCount = 1776;

// The 20 rows of level n. Callers keep n within 0 to LevelCount - 1; the build stops when the collection file
// holds another number of levels.
LevelRows Level(int n);
