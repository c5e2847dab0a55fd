// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat button with a picture of two images side by side: the left one is drawn while the button is
// enabled, the right one while it is disabled; the colour of the picture's bottom-left pixel is
// transparent. It shows no border until the mouse is over it, never takes the keyboard focus and shows the
// hand cursor. A checkable one latches: each click turns it over between down and up.
class TSpeedButton : public QAbstractButton
{
    Q_OBJECT

public:
    // Where the picture stands: two pixels from the left edge with the caption four pixels to its right,
    // or picture, gap and caption centred together as one group (trailing blanks count toward its width).
    enum class TPlacement { Margin, Centred };

    explicit TSpeedButton(QWidget* Parent);

    void SetGlyph(const QPixmap& TwoImages);
    void SetPlacement(TPlacement Placement);
    TPlacement Placement() const { return FPlacement; }
    // The image drawn now: the enabled or the disabled half of the picture (null without a picture).
    QPixmap CurrentImage() const;
    // Where the picture and the caption are drawn, in the button's coordinates, when it is not pressed.
    QRect GlyphRect() const;
    QRect CaptionRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    QPixmap FEnabledImage;
    QPixmap FDisabledImage;
    TPlacement FPlacement = TPlacement::Margin;
};
