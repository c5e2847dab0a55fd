// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeedButton.h"

#include "Drawing.h"

#include <QEnterEvent>
#include <QPainter>

namespace {

constexpr int GlyphMargin = 2;
constexpr int GlyphSpacing = 4;

} // namespace

TSpeedButton::TSpeedButton(QWidget* Parent) : QAbstractButton(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TSpeedButton::SetGlyph(const QPixmap& TwoImages)
{
    // The transparent colour comes from the whole picture's bottom-left pixel, which lies in the
    // enabled half, and both halves share it. An odd width drops the last column: 33 pixels gives
    // two halves of 16.
    const QPixmap Picture = WithTransparentCorner(TwoImages);
    const int Half = Picture.width() / 2;
    FEnabledImage = Picture.copy(0, 0, Half, Picture.height());
    FDisabledImage = Picture.copy(Half, 0, Half, Picture.height());
    update();
}

void TSpeedButton::SetPlacement(TPlacement Placement)
{
    FPlacement = Placement;
    update();
}

QPixmap TSpeedButton::CurrentImage() const
{
    return isEnabled() ? FEnabledImage : FDisabledImage;
}

QRect TSpeedButton::GlyphRect() const
{
    const QSize Size = FEnabledImage.size();
    // Without a picture the rect is null, which CaptionRect takes as the sign to centre the
    // caption alone.
    if (Size.isEmpty())
        return {};
    const int CaptionWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const int Spacing = text().isEmpty() ? 0 : GlyphSpacing;
    int Left = GlyphMargin;
    if (FPlacement == TPlacement::Centred)
        Left = (width() - (Size.width() + Spacing + CaptionWidth) + 1) / 2;
    return {QPoint(Left, (height() - Size.height() + 1) / 2), Size};
}

QRect TSpeedButton::CaptionRect() const
{
    const QFontMetrics Metrics = fontMetrics();
    const int CaptionWidth = Metrics.horizontalAdvance(text());
    const QRect Glyph = GlyphRect();
    int Left;
    if (Glyph.isNull())
        Left = (width() - CaptionWidth + 1) / 2;
    else
        Left = Glyph.right() + 1 + GlyphSpacing;
    return {Left, (height() - Metrics.height() + 1) / 2, CaptionWidth, Metrics.height()};
}

QSize TSpeedButton::sizeHint() const
{
    // The hint is fixed, whatever the picture or caption.
    return {66, 38};
}

void TSpeedButton::enterEvent(QEnterEvent* Event)
{
    QAbstractButton::enterEvent(Event);
    // The hover border depends on underMouse, so entering and leaving repaint the button.
    update();
}

void TSpeedButton::leaveEvent(QEvent* Event)
{
    QAbstractButton::leaveEvent(Event);
    update();
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QRect Box = rect();
    const bool Down = isDown() || isChecked();
    const bool Hot = isEnabled() && underMouse();
    // The dither shows only on a latched button that is neither pressed nor under the mouse.
    if (isChecked() && !isDown() && !Hot) {
        // A latched button is filled with a light dither, as classic flat buttons show it.
        Painter.fillRect(rect(), QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
    }
    if (Down)
        DrawEdge(Painter, Box, false, palette());
    else if (Hot)
        DrawEdge(Painter, Box, true, palette());

    // A down button, pressed or latched, shifts the picture and caption one pixel right and down.
    const QPoint Offset = Down ? QPoint(1, 1) : QPoint(0, 0);
    const QPixmap Image = CurrentImage();
    if (!Image.isNull())
        Painter.drawPixmap(GlyphRect().topLeft() + Offset, Image);
    if (!text().isEmpty()) {
        const QRect Caption = CaptionRect().translated(Offset);
        const int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (isEnabled()) {
            Painter.setPen(palette().color(QPalette::ButtonText));
            Painter.drawText(Caption, Flags, text());
        } else {
            // A disabled caption is embossed: a light copy one pixel down and right, then the dark
            // text over it.
            Painter.setPen(palette().color(QPalette::Light));
            Painter.drawText(Caption.translated(1, 1), Flags, text());
            Painter.setPen(palette().color(QPalette::Dark));
            Painter.drawText(Caption, Flags, text());
        }
    }
}
