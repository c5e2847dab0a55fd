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
    constexpr QRgb blue = qRgb(1, 33, 105);
    constexpr QRgb red = qRgb(200, 16, 46);
    constexpr QRgb white = qRgb(255, 255, 255);
    const double x = px * 60.0 / kFlagWidth;
    const double y = py * 30.0 / kFlagHeight;
    const double cx = std::abs(x - 30);
    const double cy = std::abs(y - 15);
    if (cx <= 3 || cy <= 3) {
        return red;
    }
    if (cx <= 5 || cy <= 5) {
        return white;
    }
    // Signed distances from the two diagonals: d1 runs from the top-left corner, positive above it to the
    // right; d2 from the bottom-left corner, positive below it to the right.
    const double root5 = std::sqrt(5.0);
    const double d1 = (x - 2 * y) / root5;
    const double d2 = (x + 2 * y - 60) / root5;
    const bool left = x < 30;
    // In each arm the red lies next to the diagonal on the side that turns anticlockwise: the broad white
    // is uppermost at the hoist.
    const bool red1 = left ? (d1 >= -2 && d1 <= 0) : (d1 >= 0 && d1 <= 2);
    const bool red2 = left ? (d2 >= 0 && d2 <= 2) : (d2 >= -2 && d2 <= 0);
    if (red1 || red2) {
        return red;
    }
    if (std::abs(d1) <= 3 || std::abs(d2) <= 3) {
        return white;
    }
    return blue;
}

// The flag of Portugal: green at the hoist for two fifths of the width, red for the rest, and on the border
// the yellow armillary sphere holding the white shield edged in red.
QRgb PortugueseFlagAt(double x, double y)
{
    constexpr QRgb green = qRgb(0, 102, 0);
    constexpr QRgb red = qRgb(255, 0, 0);
    constexpr QRgb yellow = qRgb(255, 255, 0);
    constexpr QRgb white = qRgb(255, 255, 255);
    constexpr QRgb blue = qRgb(0, 56, 168);
    const double border = kFlagWidth * 2.0 / 5.0;
    const double cx = x - border;
    const double cy = y - kFlagHeight / 2.0;
    // The shield: square on top, rounded below.
    const double sx = std::abs(cx);
    const bool inShield = sx <= 1.5 && cy >= -1.8 && (cy <= 0 || sx * sx + cy * cy <= 1.5 * 1.5 + 0.3);
    if (inShield) {
        const bool inner = sx <= 0.8 && cy >= -1.1 && (cy <= 0 || sx * sx + cy * cy <= 0.8 * 0.8 + 0.2);
        if (!inner) {
            return red;
        }
        return sx <= 0.3 && std::abs(cy + 0.3) <= 0.3 ? blue : white;
    }
    // The sphere: a ring with its band across the middle.
    const double r = std::sqrt(cx * cx + cy * cy);
    if ((r >= 2.6 && r <= 3.6) || (r <= 3.6 && std::abs(cy) <= 0.35)) {
        return yellow;
    }
    return x < border ? green : red;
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

PixelArt DrawMarker(char ink)
{
    constexpr int size = 15;
    PixelArt art{size, size, std::string(size * size, kBackground)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2;
            const int dy = y - size / 2;
            // Just inside a radius of 7.5 pixels (7.5 squared is 56.25).
            if (dx * dx + dy * dy <= 56) {
                art.Set(x, y, ink);
            }
        }
    }
    return art;
}
