// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small pictures as pixel art: a grid of ink letters, each letter one colour of a fixed legend.

#pragma once

#include <QImage>
#include <QRgb>
#include <string>
#include <string_view>
#include <vector>

// The legend of ink letters. '.' is the background, olive (128, 128, 0), which the windows draw transparent;
// no drawing uses that colour.
struct Ink
{
    char letter;
    QRgb colour;
};
const std::vector<Ink>& Legend();
QRgb InkColour(char Letter);
constexpr char kBackground = '.';

struct PixelArt
{
    int width = 0;
    int height = 0;
    std::string pixels; // row-major ink letters

    char At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void Set(int x, int y, char Ink) { pixels[static_cast<std::size_t>(y * width + x)] = Ink; }
};

// Rows of equal length made only of legend letters; throws std::invalid_argument otherwise.
PixelArt ArtFromRows(const std::vector<std::string_view>& Rows);

// The classic disabled look of a button picture: every dark pixel of the drawing becomes grey
// (128, 128, 128) over a white (255, 255, 255) copy of itself one pixel down and to the right; light
// pixels, and those of the inks in `Light`, vanish into the background.
PixelArt DisabledLook(const PixelArt& Art, std::string_view Light = {});

// An 8-bit picture with the whole legend as its colour table; several pictures are laid side by side.
QImage IndexedImage(const std::vector<PixelArt>& Parts);
