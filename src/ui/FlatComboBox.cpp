// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FlatComboBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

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
