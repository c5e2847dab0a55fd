// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RxLabel.h"

#include "LangText.h"

#include <QEvent>
#include <QPainter>

TRxLabel::TRxLabel(QWidget* Parent) : QWidget(Parent)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    // The text colour is read once here; later palette changes leave it as it is, and only
    // SetColour alters it.
    FColour = palette().color(QPalette::WindowText);
}

void TRxLabel::SetCaption(const QString& Caption)
{
    if (Caption == FCaption)
        return;
    FCaption = Caption;
    AdjustBounds();
    update();
}

void TRxLabel::SetAlignment(Qt::Alignment Alignment)
{
    FAlignment = Alignment;
    AdjustBounds();
    update();
}

void TRxLabel::SetAutoSize(bool AutoSize)
{
    FAutoSize = AutoSize;
    AdjustBounds();
}

void TRxLabel::SetWordWrap(bool WordWrap)
{
    FWordWrap = WordWrap;
    AdjustBounds();
    update();
}

void TRxLabel::SetColour(const QColor& Colour)
{
    FColour = Colour;
    update();
}

int TRxLabel::TextFlags() const
{
    return int(FAlignment) | (FWordWrap ? Qt::TextWordWrap : 0);
}

void TRxLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    // Measuring a text loads its font: a label out of sight is fitted when it comes into sight.
    FFitWhenShown = !isVisible();
    // A hidden label only marks itself here, and showEvent runs the fit later.
    if (FFitWhenShown)
        return;
    const QString Shown = ForDisplay(FCaption);
    // Wrapped text is measured within the current width less the two inset pixels, at a height
    // that does not limit it; unwrapped text is measured without bounds, its line breaks included.
    const QRect Bounds = FWordWrap
                             ? fontMetrics().boundingRect(QRect(0, 0, width() - 2, 10000), TextFlags(), Shown)
                             : fontMetrics().boundingRect(QRect(), TextFlags(), Shown);
    // The inset on both sides, and room for the shadow.
    const QSize Size(Bounds.width() + 3, Bounds.height() + 1);
    QRect Box = geometry();
    if (FAlignment & Qt::AlignHCenter)
        Box.moveLeft(Box.center().x() - Size.width() / 2 + (Box.width() % 2 == 0 ? 1 : 0));
    // setSize keeps the top-left corner, so a label that is not centred keeps its left edge.
    Box.setSize(Size);
    setGeometry(Box);
}

void TRxLabel::showEvent(QShowEvent* Event)
{
    if (FFitWhenShown)
        AdjustBounds();
    QWidget::showEvent(Event);
}

void TRxLabel::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    // The measured size depends on the font, so a font change fits the box again.
    if (Event->type() == QEvent::FontChange)
        AdjustBounds();
}

void TRxLabel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QString Shown = ForDisplay(FCaption);
    const QRect Box = rect().adjusted(1, 0, -1, 0);
    Painter.setPen(palette().color(QPalette::Light));
    // The shadow is drawn first, one pixel up and left, so the text drawn after it covers it
    // wherever they overlap.
    Painter.drawText(Box.translated(-1, -1), TextFlags(), Shown);
    Painter.setPen(FColour);
    Painter.drawText(Box, TextFlags(), Shown);
}
