// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PixelArt.h"

#include <stdexcept>

// The order of this list is the palette: a letter's position here is the colour index IndexedImage
// writes for it, so adding or reordering entries changes every encoded picture.
const std::vector<Ink>& Legend()
{
    // Built once, on the first call, and shared by every later call.
    static const std::vector<Ink> Legend = {
        {'.', qRgb(128, 128, 0)},   // background (transparent)
        {'k', qRgb(0, 0, 0)},       // black
        {'d', qRgb(64, 64, 64)},    // dark grey
        {'g', qRgb(128, 128, 128)}, // grey
        {'s', qRgb(192, 192, 192)}, // silver
        {'w', qRgb(255, 255, 255)}, // white
        {'r', qRgb(255, 0, 0)},     // red
        {'a', qRgb(176, 128, 0)},   // amber, the rim of yellow things
        {'y', qRgb(255, 255, 0)},   // yellow
        {'e', qRgb(232, 184, 120)}, // bare wood
        {'L', qRgb(0, 255, 0)},     // pure green
        {'l', qRgb(96, 128, 0)},    // land olive, darker than the background
        {'n', qRgb(0, 0, 128)},     // navy
        {'b', qRgb(0, 0, 255)},     // blue
        {'c', qRgb(0, 255, 255)},   // cyan
    };
    return Legend;
}

QRgb InkColour(char Letter)
{
    for (const Ink& Each : Legend()) {
        if (Each.letter == Letter) {
            return Each.colour;
        }
    }
    // Reached only for a letter missing from the legend.
    throw std::invalid_argument(std::string("no ink '") + Letter + "'");
}

namespace {

// Same search as InkColour but returns the position, which matches the colour table IndexedImage
// builds from the legend.
int LegendIndex(char Letter)
{
    const auto& Inks = Legend();
    for (std::size_t i = 0; i < Inks.size(); ++i) {
        if (Inks[i].letter == Letter) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument(std::string("no ink '") + Letter + "'");
}

// Drawn, and dark enough to stay visible in the disabled look.
bool IsDark(char Letter)
{
    if (Letter == kBackground) {
        return false;
    }
    const QRgb c = InkColour(Letter);
    // Integer luma with weights 299, 587 and 114 against 160 * 1000. For example grey (128, 128,
    // 128) gives 128000 and is dark, silver (192, 192, 192) gives 192000 and is not, red (255, 0,
    // 0) gives 76245 and is dark, and yellow (255, 255, 0) gives 225930 and is not.
    return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) < 160 * 1000;
}

} // namespace

PixelArt ArtFromRows(const std::vector<std::string_view>& Rows)
{
    if (Rows.empty()) {
        throw std::invalid_argument("empty picture");
    }
    PixelArt Art;
    // The first row sets the width and every later row must match it.
    Art.width = static_cast<int>(Rows.front().size());
    Art.height = static_cast<int>(Rows.size());
    for (std::string_view Row : Rows) {
        if (static_cast<int>(Row.size()) != Art.width) {
            throw std::invalid_argument("rows of different lengths: " + std::string(Row));
        }
        for (char Letter : Row) {
            // Called only for its throw, so an unknown letter fails here rather than later in
            // IndexedImage.
            LegendIndex(Letter);
        }
        // Rows are appended in order, giving the y * width + x layout that At and Set read.
        Art.pixels += Row;
    }
    return Art;
}

PixelArt DisabledLook(const PixelArt& Art, std::string_view Light)
{
    // Starts as all background, so anything not drawn below stays transparent.
    PixelArt Out{Art.width, Art.height, std::string(Art.pixels.size(), kBackground)};
    // White is drawn first, shifted one pixel, and grey second, in place, so grey overwrites the
    // shadow wherever the two overlap; swapping the passes would put white over the drawing.
    for (const char Ink : {'w', 'g'}) {
        const int Shift = Ink == 'w' ? 1 : 0;
        for (int y = 0; y < Art.height; ++y) {
            for (int x = 0; x < Art.width; ++x) {
                const int tx = x + Shift;
                const int ty = y + Shift;
                const char Letter = Art.At(x, y);
                const bool Dark = IsDark(Letter) && Light.find(Letter) == std::string_view::npos;
                // Shadow pixels pushed past the right or bottom edge are dropped.
                if (Dark && tx < Art.width && ty < Art.height) {
                    Out.Set(tx, ty, Ink);
                }
            }
        }
    }
    return Out;
}

QImage IndexedImage(const std::vector<PixelArt>& Parts)
{
    int Width = 0;
    for (const PixelArt& Part : Parts) {
        Width += Part.width;
    }
    // No parts gives a 0 x 0 image; otherwise the first part sets the height all must share.
    const int Height = Parts.empty() ? 0 : Parts.front().height;
    QImage Image(Width, Height, QImage::Format_Indexed8);
    QList<QRgb> Table;
    for (const Ink& Ink : Legend()) {
        Table.append(Ink.colour);
    }
    Image.setColorTable(Table);
    int Left = 0;
    for (const PixelArt& Part : Parts) {
        if (Part.height != Height) {
            throw std::invalid_argument("parts of different heights");
        }
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Part.width; ++x) {
                Image.setPixel(Left + x, y, static_cast<uint>(LegendIndex(Part.At(x, y))));
            }
        }
        Left += Part.width;
    }
    return Image;
}
