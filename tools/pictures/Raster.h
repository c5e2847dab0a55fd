// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing by sampling: a picture is a function from a point to a colour, evaluated at one or more points
// inside each pixel and averaged. Only integer sums are averaged, so the result is the same everywhere.

#pragma once

#include <QImage>
#include <functional>

// (x, y) is a point of the picture in pixels, (0, 0) its top-left corner; the function returns a
// non-premultiplied colour with alpha.
using ColourAt = std::function<QRgb(double x, double y)>;

// Samples `Grid` x `Grid` points evenly spread over each pixel (the pixel's centre when grid is 1) and
// averages them, weighting colours by their alpha. The image is ARGB32, a pixel of no coverage (0,0,0,0).
QImage Sample(int Width, int Height, int Grid, const ColourAt& ColourAt);
