// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures that are not button glyphs: the window's icon, the two flags and the two solved markers.

#pragma once

#include "PixelArt.h"

#include <QImage>

// The game's icon drawn for a square of `Size` pixels: a red diamond with a yellow octagonal centre and
// four green arrowheads pointing up, down, left and right, the rest transparent. Up to 48 pixels every
// pixel is one of a few flat colours; larger icons get smooth edges.
QImage DrawIcon(int Size);

// The 21 x 14 flags of the status bar.
constexpr int kFlagWidth = 21;
constexpr int kFlagHeight = 14;
QImage DrawUnionFlag();
QImage DrawPortugueseFlag();

// A solid disc 15 pixels across in the given ink, on background corners.
PixelArt DrawMarker(char Ink);
