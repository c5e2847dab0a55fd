// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A text label with a one-pixel shadow in the highlight colour toward the top left, its text inset by one
// pixel on the left and the right, on its parent's colour. With AutoSize the box fits the text (keeping its
// centre when the text is centred, else its left edge), as soon as the label is on screen: a hidden one is
// fitted when it is shown. Otherwise the text is clipped to the box. Line breaks in the caption may be
// carriage returns.
class TRxLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TRxLabel(QWidget* Parent);

    void SetCaption(const QString& Caption);
    const QString& Caption() const { return FCaption; }
    void SetAlignment(Qt::Alignment Alignment);
    void SetAutoSize(bool AutoSize);
    void SetWordWrap(bool WordWrap);
    void SetColour(const QColor& Colour);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    int TextFlags() const;
    void AdjustBounds();

    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignTop;
    bool FAutoSize = false;
    bool FFitWhenShown = false;
    bool FWordWrap = false;
    QColor FColour;
};
