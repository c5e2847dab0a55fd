// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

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

namespace {

// A one-pixel edge: raised has the light side top left, lowered bottom right.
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

} // namespace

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

// --- TPanel ---

TPanel::TPanel(QWidget* Parent, TBevel Outer, TBevel Inner) : QFrame(Parent), FOuter(Outer), FInner(Inner)
{
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // The edges are lines on the outermost pixels: a rectangle's right and bottom are its last column and
    // row already.
    QRect Box = rect();
    for (TBevel Bevel : {FOuter, FInner}) {
        if (Bevel == TBevel::None)
            continue;
        DrawEdge(Painter, Box, Bevel == TBevel::Raised, palette());
        Box.adjust(1, 1, -1, -1);
    }
}

// --- TSpeedButton ---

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
    return {66, 38};
}

void TSpeedButton::enterEvent(QEnterEvent* Event)
{
    QAbstractButton::enterEvent(Event);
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
    if (isChecked() && !isDown() && !Hot) {
        // A latched button is filled with a light dither, as classic flat buttons show it.
        Painter.fillRect(rect(), QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
    }
    if (Down)
        DrawEdge(Painter, Box, false, palette());
    else if (Hot)
        DrawEdge(Painter, Box, true, palette());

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
            Painter.setPen(palette().color(QPalette::Light));
            Painter.drawText(Caption.translated(1, 1), Flags, text());
            Painter.setPen(palette().color(QPalette::Dark));
            Painter.drawText(Caption, Flags, text());
        }
    }
}

// --- TURLSpeedButton ---

TURLSpeedButton::TURLSpeedButton(QWidget* Parent) : TSpeedButton(Parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (FURL.isValid())
            QDesktopServices::openUrl(FURL);
    });
}

// --- TRxLabel ---

TRxLabel::TRxLabel(QWidget* Parent) : QWidget(Parent)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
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
    if (FFitWhenShown)
        return;
    const QString Shown = ForDisplay(FCaption);
    const QRect Bounds = FWordWrap
                             ? fontMetrics().boundingRect(QRect(0, 0, width() - 2, 10000), TextFlags(), Shown)
                             : fontMetrics().boundingRect(QRect(), TextFlags(), Shown);
    // The inset on both sides, and room for the shadow.
    const QSize Size(Bounds.width() + 3, Bounds.height() + 1);
    QRect Box = geometry();
    if (FAlignment & Qt::AlignHCenter)
        Box.moveLeft(Box.center().x() - Size.width() / 2 + (Box.width() % 2 == 0 ? 1 : 0));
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
    if (Event->type() == QEvent::FontChange)
        AdjustBounds();
}

void TRxLabel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QString Shown = ForDisplay(FCaption);
    const QRect Box = rect().adjusted(1, 0, -1, 0);
    Painter.setPen(palette().color(QPalette::Light));
    Painter.drawText(Box.translated(-1, -1), TextFlags(), Shown);
    Painter.setPen(FColour);
    Painter.drawText(Box, TextFlags(), Shown);
}

// --- TImage ---

TImage::TImage(QWidget* Parent) : QLabel(Parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::mousePressEvent(QMouseEvent* Event)
{
    FPressed = Event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Event);
}

void TImage::mouseReleaseEvent(QMouseEvent* Event)
{
    const bool Click =
        FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    FPressed = false;
    QLabel::mouseReleaseEvent(Event);
    if (Click)
        emit Clicked();
}

// --- TfsComboBox ---

namespace {

// Rows of one fixed height in the drop-down list.
class TFixedRowDelegate : public QStyledItemDelegate
{
public:
    TFixedRowDelegate(int Height, QObject* Parent) : QStyledItemDelegate(Parent), FHeight(Height) {}
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), FHeight};
    }

private:
    int FHeight;
};

constexpr int ComboButtonWidth = 15;

// Places the text field and the drop button of the flat list: the field fills the box inside its border,
// left of the button.
class TFlatComboStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl Control, const QStyleOptionComplex* Option, SubControl Part,
                         const QWidget* Widget) const override
    {
        if (Control != CC_ComboBox)
            return QProxyStyle::subControlRect(Control, Option, Part, Widget);
        const QRect Box = Option->rect;
        switch (Part) {
        case SC_ComboBoxEditField:
            return Box.adjusted(2, 1, -ComboButtonWidth - 1, -1);
        case SC_ComboBoxArrow:
            return QRect(Box.right() - ComboButtonWidth + 1, Box.top(), ComboButtonWidth, Box.height());
        case SC_ComboBoxFrame:
            return Box;
        case SC_ComboBoxListBoxPopup:
            return Box;
        default:
            return QProxyStyle::subControlRect(Control, Option, Part, Widget);
        }
    }

    SubControl hitTestComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                                     const QPoint& Position, const QWidget* Widget) const override
    {
        if (Control == CC_ComboBox)
            return subControlRect(Control, Option, SC_ComboBoxArrow, Widget).contains(Position)
                       ? SC_ComboBoxArrow
                       : SC_ComboBoxEditField;
        return QProxyStyle::hitTestComplexControl(Control, Option, Position, Widget);
    }
};

} // namespace

TfsComboBox::TfsComboBox(QWidget* Parent) : QComboBox(Parent)
{
    // One style for every flat list, made with the first and kept for the run.
    static QPointer<TFlatComboStyle> Flat;
    if (!Flat) {
        Flat = new TFlatComboStyle();
        Flat->setParent(QCoreApplication::instance());
    }
    setStyle(Flat);
    setEditable(true);
    setFrame(false);
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays exactly as typed: no completion from the list.
    setCompleter(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    SetItemHeight(FItemHeight);
    if (auto* List = qobject_cast<QListView*>(view()))
        List->setUniformItemSizes(true);
    // Leaving the field or pressing Enter in it is no choice of an entry: only picking one is. QComboBox
    // would pick the entry matching the typed text then, so those links of its own are cut.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TfsComboBox::Change);
    connect(this, &QComboBox::activated, this, [this] {
        emit Click();
        emit Change();
    });
}

void TfsComboBox::SetItemHeight(int Height)
{
    FItemHeight = Height;
    setItemDelegate(new TFixedRowDelegate(Height, this));
}

void TfsComboBox::SetText(const QString& Text)
{
    const QSignalBlocker Blocker(this);
    const QSignalBlocker EditBlocker(lineEdit());
    // The list's current entry follows the text, so the wheel and the arrow keys step from the entry shown;
    // a text that names no entry leaves it where it was.
    const int Entry = findText(Text, Qt::MatchFixedString);
    if (Entry >= 0)
        setCurrentIndex(Entry);
    lineEdit()->setText(Text);
}

void TfsComboBox::showPopup()
{
    // The field's text changes without the list's current entry following it (typed text, text set by the
    // program), so the entry is matched again here; a text that names no entry leaves the list as it was.
    const int Entry = findText(currentText(), Qt::MatchFixedString);
    if (Entry >= 0 && Entry != currentIndex()) {
        const QSignalBlocker Blocker(this);
        const QSignalBlocker EditBlocker(lineEdit());
        setCurrentIndex(Entry);
    }
    QComboBox::showPopup();
}

void TfsComboBox::paintEvent(QPaintEvent*)
{
    // A flat field: a one-pixel border in the shadow colour and a flat drop button with a small arrow; the
    // text field itself is the line edit on top.
    QPainter Painter(this);
    const QRect Box = rect().adjusted(0, 0, -1, -1);
    Painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRect Button(Box.right() - ComboButtonWidth + 1, Box.top() + 1, ComboButtonWidth - 1,
                       Box.height() - 1);
    Painter.fillRect(Button, palette().color(QPalette::Button));
    Painter.setPen(palette().color(QPalette::Dark));
    Painter.drawRect(Box);
    Painter.drawLine(Button.topLeft() - QPoint(1, 0), Button.bottomLeft() - QPoint(1, 0));
    const QPoint Centre = Button.center() + QPoint(1, 1);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Dark));
    const QPoint Arrow[3] = {Centre + QPoint(-3, -2), Centre + QPoint(4, -2), Centre + QPoint(0, 2)};
    Painter.drawPolygon(Arrow, 3);
}

void TControlTexts::Caption(QAbstractButton* Button, const TLangText& Text)
{
    FEntries.push_back({Button, Text, TKind::ButtonCaption});
}

void TControlTexts::Caption(TRxLabel* Label, const TLangText& Text)
{
    FEntries.push_back({Label, Text, TKind::LabelCaption});
}

void TControlTexts::Hint(QWidget* Control, const TLangText& Text)
{
    FEntries.push_back({Control, Text, TKind::Hint});
}

void TControlTexts::Add(QAbstractButton* Button, const TButtonTexts& Texts)
{
    Caption(Button, Texts.Caption);
    Hint(Button, Texts.Hint);
}

void TControlTexts::Apply(QStringView Language) const
{
    for (const TEntry& Entry : FEntries) {
        const QString Text = Entry.Text.Pick(Language);
        switch (Entry.Kind) {
        case TKind::ButtonCaption:
            static_cast<QAbstractButton*>(Entry.Control)->setText(Text);
            break;
        case TKind::LabelCaption:
            static_cast<TRxLabel*>(Entry.Control)->SetCaption(Text);
            break;
        case TKind::Hint:
            Entry.Control->setToolTip(Text);
            break;
        }
    }
}
