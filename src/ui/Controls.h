// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LangText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <vector>

// The small controls the game's windows are made of: flat picture buttons, shadowed labels, bevelled
// panels, clickable pictures and the flat level list. All sizes are in pixels, set by the windows.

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

// A panel with a one-pixel outer and inner bevel, each none, raised or lowered, and no caption.
class TPanel : public QFrame
{
    Q_OBJECT

public:
    enum class TBevel { None, Raised, Lowered };

    explicit TPanel(QWidget* Parent, TBevel Outer = TBevel::Raised, TBevel Inner = TBevel::None);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevel FOuter;
    TBevel FInner;
};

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

// A flat button that holds a web address and asks the desktop to open it when clicked; whether that works
// is not reported.
class TURLSpeedButton : public TSpeedButton
{
    Q_OBJECT

public:
    explicit TURLSpeedButton(QWidget* Parent);

    void SetURL(const QUrl& Address) { FURL = Address; }
    QUrl URL() const { return FURL; }

private:
    QUrl FURL;
};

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

// A picture that reports clicks; with a hand cursor where its owner sets one.
class TImage : public QLabel
{
    Q_OBJECT

public:
    explicit TImage(QWidget* Parent);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool FPressed = false;
};

// An editable drop-down list drawn flat. Change is emitted when the player edits the text; picking an
// entry puts its text in the field and emits Click, then Change. Text set by the program emits nothing.
class TfsComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TfsComboBox(QWidget* Parent);

    // Sets the text of the field, and the list's current entry to the entry of that text when there is one,
    // without raising Click or Change.
    void SetText(const QString& Text);
    QString Text() const { return currentText(); }
    // Every row of the drop-down list is this many pixels high.
    void SetItemHeight(int Height);
    // The list opens at the entry the field names, as the player sees it, however the text got there.
    void showPopup() override;

signals:
    void Change();
    void Click();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int FItemHeight = 14;
};

// The texts of a window's controls in both languages, listed with the controls as the window makes them, so
// a control and its texts cannot come apart.
class TControlTexts
{
public:
    void Caption(QAbstractButton* Button, const TLangText& Text);
    void Caption(TRxLabel* Label, const TLangText& Text);
    void Hint(QWidget* Control, const TLangText& Text);
    // A button's caption and hint.
    void Add(QAbstractButton* Button, const TButtonTexts& Texts);

    // Puts every text on its control in a language ("PT", anything else English).
    void Apply(QStringView Language) const;

private:
    enum class TKind { ButtonCaption, LabelCaption, Hint };
    struct TEntry
    {
        QWidget* Control;
        TLangText Text;
        TKind Kind;
    };
    std::vector<TEntry> FEntries;
};
