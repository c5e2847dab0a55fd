// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drawing.h"

#include <QBitmap>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>

QFont PixelFont(const QString& Family, int PixelSize, bool Bold)
{
    QFont Font(Family);
#ifndef Q_OS_WIN
    // Asking the font database whether a family is installed would cost more than the rest of a window's
    // start-up, so the answer is taken from the platform.
    if (Family == u"MS Sans Serif")
        Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
#endif
    Font.setPixelSize(PixelSize);
    Font.setBold(Bold);
    return Font;
}

void DrawEdge(QPainter& Painter, const QRect& Box, bool Raised, const QPalette& Palette)
{
    const QColor Light = Palette.color(QPalette::Light);
    const QColor Dark = Palette.color(QPalette::Dark);
    const QColor& TopLeft = Raised ? Light : Dark;
    const QColor& BottomRight = Raised ? Dark : Light;
    Painter.setPen(TopLeft);
    Painter.drawLine(Box.topLeft(), Box.topRight());
    Painter.drawLine(Box.topLeft(), Box.bottomLeft());
    Painter.setPen(BottomRight);
    Painter.drawLine(Box.bottomLeft(), Box.bottomRight());
    Painter.drawLine(Box.topRight(), Box.bottomRight());
}

QColor TransparentColourOf(const QImage& Picture)
{
    if (Picture.isNull())
        return {};
    return Picture.pixelColor(0, Picture.height() - 1);
}

QPixmap WithTransparentColour(const QPixmap& Picture, const QColor& Colour)
{
    if (Picture.isNull() || !Colour.isValid())
        return Picture;
    QPixmap Result = Picture;
    Result.setMask(Picture.createMaskFromColor(Colour, Qt::MaskInColor));
    return Result;
}

QPixmap WithTransparentCorner(const QPixmap& Picture)
{
    return WithTransparentColour(Picture, TransparentColourOf(Picture.toImage()));
}
