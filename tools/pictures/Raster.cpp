// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Raster.h"

// Colours are summed weighted by alpha, so transparent samples do not darken an edge, while alpha
// is averaged over all samples. With Grid 4, 8 opaque red and 8 transparent samples give a = 2040,
// red (8 * 255 * 255 + 1020) / 2040 = 255, and alpha (2040 + 8) / 16 = 128.
QImage Sample(int Width, int Height, int Grid, const ColourAt& ColourAt)
{
    QImage Image(Width, Height, QImage::Format_ARGB32);
    const int Samples = Grid * Grid;
    for (int py = 0; py < Height; ++py) {
        for (int px = 0; px < Width; ++px) {
            long r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Grid; ++sy) {
                for (int sx = 0; sx < Grid; ++sx) {
                    // Sample points sit at the centres of a Grid x Grid subdivision; with Grid 1
                    // that is the pixel's centre, px + 0.5.
                    const double x = px + (sx + 0.5) / Grid;
                    const double y = py + (sy + 0.5) / Grid;
                    const QRgb c = ColourAt(x, y);
                    const int Alpha = qAlpha(c);
                    r += qRed(c) * Alpha;
                    g += qGreen(c) * Alpha;
                    b += qBlue(c) * Alpha;
                    a += Alpha;
                }
            }
            QRgb Out = 0;
            // With no coverage at all the pixel stays 0, fully transparent, and no division by
            // zero happens.
            if (a > 0) {
                const auto Average = [a](long Sum) { return static_cast<int>((Sum + a / 2) / a); };
                Out =
                    qRgba(Average(r), Average(g), Average(b), static_cast<int>((a + Samples / 2) / Samples));
            }
            Image.setPixel(px, py, Out);
        }
    }
    return Image;
}
