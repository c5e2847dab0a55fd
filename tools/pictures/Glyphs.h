// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The button pictures of the main window and of the play-list window, as pixel art.

#pragma once

#include "PixelArt.h"

#include <string>
#include <vector>

struct Glyph
{
    std::string name;       // the button's name, which is also the file's
    PixelArt art;           // the enabled image; the disabled one is made from it
    std::string light = {}; // dark inks left out of the disabled image, to keep it an outline
};

std::vector<Glyph> MainWindowGlyphs();
std::vector<Glyph> PlayListGlyphs();

// The two images side by side, enabled left and disabled right.
QImage GlyphPicture(const Glyph& Glyph);
