// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"
#include "Raster.h"

#include <cmath>

namespace {

// Each flag is drawn from its geometry with 8 x 8 samples a pixel, so its thin stripes blend softly into
// their neighbours at this small size, as a photograph of the flag would.
constexpr int kGrid = 8;

// The Union flag on its own 60 x 30 grid, stretched to the picture: a blue field, the white saltire with
// the counterchanged red saltire, the white-edged red cross.
QRgb UnionFlagAt(double px, double py)
{
    constexpr QRgb Blue = qRgb(1, 33, 105);
    constexpr QRgb Red = qRgb(200, 16, 46);
    constexpr QRgb White = qRgb(255, 255, 255);
    const double x = px * 60.0 / kFlagWidth;
    const double y = py * 30.0 / kFlagHeight;
    const double cx = std::abs(x - 30);
    const double cy = std::abs(y - 15);
    if (cx <= 3 || cy <= 3) {
        return Red;
    }
    if (cx <= 5 || cy <= 5) {
        return White;
    }
    // Signed distances from the two diagonals: d1 runs from the top-left corner, positive above it to the
    // right; d2 from the bottom-left corner, positive below it to the right.
    const double Root5 = std::sqrt(5.0);
    const double d1 = (x - 2 * y) / Root5;
    const double d2 = (x + 2 * y - 60) / Root5;
    const bool Left = x < 30;
    // In each arm the red lies next to the diagonal on the side that turns anticlockwise: the broad white
    // is uppermost at the hoist.
    const bool Red1 = Left ? (d1 >= -2 && d1 <= 0) : (d1 >= 0 && d1 <= 2);
    const bool Red2 = Left ? (d2 >= 0 && d2 <= 2) : (d2 >= -2 && d2 <= 0);
    if (Red1 || Red2) {
        return Red;
    }
    if (std::abs(d1) <= 3 || std::abs(d2) <= 3) {
        return White;
    }
    return Blue;
}

// The flag of Portugal: green at the hoist for two fifths of the width, red for the rest, and on the border
// the yellow armillary sphere holding the white shield edged in red.
QRgb PortugueseFlagAt(double x, double y)
{
    constexpr QRgb Green = qRgb(0, 102, 0);
    constexpr QRgb Red = qRgb(255, 0, 0);
    constexpr QRgb Yellow = qRgb(255, 255, 0);
    constexpr QRgb White = qRgb(255, 255, 255);
    constexpr QRgb Blue = qRgb(0, 56, 168);
    const double Border = kFlagWidth * 2.0 / 5.0;
    const double cx = x - Border;
    const double cy = y - kFlagHeight / 2.0;
    // The shield: square on top, rounded below.
    const double sx = std::abs(cx);
    const bool InShield = sx <= 1.5 && cy >= -1.8 && (cy <= 0 || sx * sx + cy * cy <= 1.5 * 1.5 + 0.3);
    if (InShield) {
        const bool Inner = sx <= 0.8 && cy >= -1.1 && (cy <= 0 || sx * sx + cy * cy <= 0.8 * 0.8 + 0.2);
        if (!Inner) {
            return Red;
        }
        return sx <= 0.3 && std::abs(cy + 0.3) <= 0.3 ? Blue : White;
    }
    // The sphere: a ring with its band across the middle.
    const double r = std::sqrt(cx * cx + cy * cy);
    if ((r >= 2.6 && r <= 3.6) || (r <= 3.6 && std::abs(cy) <= 0.35)) {
        return Yellow;
    }
    return x < Border ? Green : Red;
}

} // namespace

QImage DrawUnionFlag()
{
    return Sample(kFlagWidth, kFlagHeight, kGrid, UnionFlagAt);
}

QImage DrawPortugueseFlag()
{
    return Sample(kFlagWidth, kFlagHeight, kGrid, PortugueseFlagAt);
}

PixelArt DrawMarker(char Ink)
{
    constexpr int Size = 15;
    PixelArt Art{Size, Size, std::string(Size * Size, kBackground)};
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const int dx = x - Size / 2;
            const int dy = y - Size / 2;
            // Just inside a radius of 7.5 pixels (7.5 squared is 56.25).
            if (dx * dx + dy * dy <= 56) {
                Art.Set(x, y, Ink);
            }
        }
    }
    return Art;
}
