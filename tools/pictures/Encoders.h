// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file formats of the pictures, each written the same way on every run.

#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// Windows bitmap: an 8-bit picture with its colour table (Qt's writer).
QByteArray EncodeBmp(const QImage& Image);

// PNG with alpha (Qt's writer); the picture is converted to ARGB32 first.
QByteArray EncodePng(const QImage& Image);

// Baseline JPEG through libjpeg: the given quality, full-resolution colour (4:4:4), the accurate integer
// DCT and optimised Huffman tables, a plain JFIF header.
QByteArray EncodeJpeg(const QImage& Image, int Quality);

// A Windows icon file holding the given square ARGB32 pictures, in the order given. Pictures of 256 pixels
// are stored as PNG, smaller ones as 32-bit bitmaps with their transparency mask, which every version of
// Windows reads.
QByteArray EncodeIco(const std::vector<QImage>& Images);
