// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QImage;
class QPainter;
class QPalette;
class QRect;

// What the controls draw with: the faces and sizes of the windows' fonts, pictures with a transparent
// colour, and bevelled edges. All sizes are in pixels, set by the windows.

// A face the windows were drawn for, at a size in pixels. "MS Sans Serif" is found only on Windows; elsewhere
// the system's sans-serif face takes its place at the same size. "Arial" is found as itself or through the
// system's alias for it (Liberation Sans has its metrics).
QFont PixelFont(const QString& Family, int PixelSize, bool Bold = false);

// The colour of a picture's bottom-left pixel, which the picture's owner draws as transparent.
QColor TransparentColourOf(const QImage& Picture);
// The picture with every pixel of that colour made transparent.
QPixmap WithTransparentCorner(const QPixmap& Picture);
// The picture with every pixel of the given colour made transparent.
QPixmap WithTransparentColour(const QPixmap& Picture, const QColor& Colour);
// A one-pixel edge on the outermost pixels of Box: raised has the light side top left, lowered bottom right.
void DrawEdge(QPainter& Painter, const QRect& Box, bool Raised, const QPalette& Palette);
