// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace {

// The design lives on a 32 x 32 grid of units centred on (16, 16). Each shape is symmetric about both
// centre lines, so it is described by the distances (dx, dy) of a point from them.
struct Geometry
{
    double diamond; // the diamond: dx + dy <= diamond
    double square;  // the octagon: dx, dy <= square and dx + dy <= cut
    double cut;
    double arrowBase;  // an arrowhead: distance along its axis from arrowBase to arrowTip, half width
    double arrowTip;   // arrowTip minus that distance (45-degree flanks)
    double outline;    // width of each shape's dark rim, in units
    bool rimmedCentre; // whether the octagon has a rim of its own
};

enum Part { Empty, Arrow, Diamond, Centre };

Part PartAt(const Geometry& g, double x, double y)
{
    const double dx = std::abs(x - 16);
    const double dy = std::abs(y - 16);
    if (std::max(dx, dy) <= g.square && dx + dy <= g.cut) {
        return Centre;
    }
    if (dx + dy <= g.diamond) {
        return Diamond;
    }
    if ((dy >= g.arrowBase && dx <= g.arrowTip - dy) || (dx >= g.arrowBase && dy <= g.arrowTip - dx)) {
        return Arrow;
    }
    return Empty;
}

struct Inks
{
    QRgb fill, rim;
};
// A 16-colour palette: red on maroon, yellow on maroon, lime on green.
constexpr Inks kInks[] = {
    {0, 0},
    {qRgb(0, 255, 0), qRgb(0, 128, 0)},
    {qRgb(255, 0, 0), qRgb(128, 0, 0)},
    {qRgb(255, 255, 0), qRgb(128, 0, 0)},
};

} // namespace

QImage DrawIcon(int Size)
{
    // Thresholds fall between the sample positions of a 16 and a 32 pixel grid, so no pixel centre lies
    // on an edge there and the small icons stay crisp and symmetric. At 16 pixels the centre is smaller
    // and has no rim of its own, and the arrowheads get two rows instead of four, so that a gap stays
    // between them and the diamond.
    const Geometry g = Size < 22 ? Geometry{10.25, 3.25, 5.25, 12.75, 16.25, 1.0, false}
                                 : Geometry{11.25, 5.75, 7.75, 11.75, 16.25, 1.0, true};
    const double UnitsPerPixel = 32.0 / Size;
    const double rim = std::max(g.outline, UnitsPerPixel);
    const int Grid = Size <= 48 ? 1 : 4;
    return Sample(Size, Size, Grid, [&](double px, double py) -> QRgb {
        const double x = px * UnitsPerPixel;
        const double y = py * UnitsPerPixel;
        const Part Here = PartAt(g, x, y);
        if (Here == Empty) {
            return 0;
        }
        if (Here == Centre && !g.rimmedCentre) {
            return kInks[Centre].fill;
        }
        // The rim: points of a part with another part one rim width away, but for the diamond around the
        // centre, which the centre's own rim edges.
        for (const auto& [ox, oy] : {std::pair{rim, 0.0}, {-rim, 0.0}, {0.0, rim}, {0.0, -rim}}) {
            const Part Next = PartAt(g, x + ox, y + oy);
            if (Next != Here && !(Here == Diamond && Next == Centre)) {
                return kInks[Here].rim;
            }
        }
        return kInks[Here].fill;
    });
}
