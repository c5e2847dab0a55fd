// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StringGrid.h"

#include "FileNameBytes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

// --- TGridRows ---

int TGridRows::rowCount(const QModelIndex& Parent) const
{
    // The model is flat: only the invisible root has rows, one per entry of FTexts, and no index
    // has children.
    return Parent.isValid() ? 0 : int(FTexts.size());
}

int TGridRows::columnCount(const QModelIndex& Parent) const
{
    // Column 0 is the row's marker and column 1 its text; no index has children, so only the root
    // gets columns.
    return Parent.isValid() ? 0 : 2;
}

QVariant TGridRows::data(const QModelIndex& Index, int Role) const
{
    // Only the text column holds data; the marker column is painted by TGridDelegate and reports
    // nothing, and a row past the list gives an empty value.
    if (!Index.isValid() || Index.column() != 1 || Index.row() >= FTexts.size())
        return {};
    // The texts are file names: bytes that are not UTF-8 show as their Windows-1252 characters.
    if (Role == Qt::DisplayRole)
        return DisplayFileName(FTexts[Index.row()]);
    return {};
}

Qt::ItemFlags TGridRows::flags(const QModelIndex& Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Growing appends empty texts and shrinking drops the tail, each wrapped in begin/end calls so
// attached views and their selection follow; for example, 3 rows set to 5 inserts rows 3 to 4, and
// set to 1 removes rows 1 to 2.
void TGridRows::SetRowCount(int Count)
{
    const int Now = int(FTexts.size());
    if (Count > Now) {
        beginInsertRows(QModelIndex(), Now, Count - 1);
        for (int I = Now; I < Count; ++I)
            FTexts.append(QString());
        endInsertRows();
    } else if (Count < Now) {
        beginRemoveRows(QModelIndex(), Count, Now - 1);
        FTexts.resize(Count);
        endRemoveRows();
    }
}

void TGridRows::SetText(int Row, const QString& Text)
{
    if (Row < 0 || Row >= FTexts.size())
        return;
    FTexts[Row] = Text;
    // Only the text cell of that row is reported as changed, since the marker cell has no data.
    emit dataChanged(index(Row, 1), index(Row, 1));
}

void TGridRows::MoveRow(int From, int To)
{
    const int Count = int(FTexts.size());
    if (From == To || From < 0 || To < 0 || From >= Count || To >= Count)
        return;
    // The model's destination is the row the entry is put before, counted before it leaves.
    beginMoveRows(QModelIndex(), From, From, QModelIndex(), To > From ? To + 1 : To);
    // QList::move takes the final index instead: moving row 1 to 3 tells the model 4, and the list
    // puts the entry at index 3.
    FTexts.move(From, To);
    endMoveRows();
}

void TGridRows::DeleteRow(int Row)
{
    if (Row < 0 || Row >= FTexts.size())
        return;
    beginRemoveRows(QModelIndex(), Row, Row);
    FTexts.removeAt(Row);
    endRemoveRows();
}

// --- TStringGrid ---

namespace {

// Marker cells are filled with the grid's fixed colour and edged by grid lines on the right and the
// bottom; text cells are drawn as usual, without an ellipsis.
class TGridDelegate : public QStyledItemDelegate
{
public:
    // Parented to the grid, so it is deleted with it; the grid pointer is read on every paint, so
    // a new fixed colour shows at the next repaint.
    explicit TGridDelegate(TStringGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        if (Index.column() != 0) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        // The grid's own lines are off (setShowGrid(false)), so the marker draws its right and
        // bottom edges itself.
        const QRect Box = Option.rect;
        Painter->fillRect(Box, FGrid->FixedColour());
        Painter->setPen(Option.palette.color(QPalette::Shadow));
        Painter->drawLine(Box.topRight(), Box.bottomRight());
        Painter->drawLine(Box.bottomLeft(), Box.bottomRight());
    }

private:
    TStringGrid* FGrid;
};

} // namespace

TStringGrid::TStringGrid(QWidget* Parent)
    : QTableView(Parent), FRows(new TGridRows(this)), FFixedColour(128, 128, 0)
{
    // At least one row exists from the start, and SetRow runs only after setModel, which gives the
    // view its selection model.
    FRows->SetRowCount(1);
    setModel(FRows);
    setItemDelegate(new TGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of 1 lets SetRowHeight and the marker column go very narrow; the Fixed mode keeps
    // rows from being resized by hand.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    SetRow(0);
}

void TStringGrid::SetRowCount(int Count)
{
    // A count of 0 or less still leaves one row; KeepSelection then moves the selection up if its
    // row was cut off.
    FRows->SetRowCount(std::max(1, Count));
    KeepSelection();
}

QString TStringGrid::Cell(int Row) const
{
    if (Row < 0 || Row >= RowCount())
        return QString();
    return FRows->Texts()[Row];
}

void TStringGrid::SetCell(int Row, const QString& Text)
{
    FRows->SetText(Row, Text);
}

int TStringGrid::Row() const
{
    const QModelIndex Current = currentIndex();
    // With no current index, row 0 is reported.
    return Current.isValid() ? Current.row() : 0;
}

void TStringGrid::SetRow(int Row)
{
    // RowCount() is at least 1, so the clamp range is never empty; selecting column 1 keeps the
    // current cell a text cell, and no Click is emitted.
    Row = std::clamp(Row, 0, RowCount() - 1);
    selectionModel()->setCurrentIndex(FRows->index(Row, 1),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TStringGrid::MoveRow(int From, int To)
{
    FRows->MoveRow(From, To);
    KeepSelection();
}

void TStringGrid::DeleteRow(int Row)
{
    // Refusing to delete the last row keeps the grid from ever being empty.
    if (RowCount() <= 1)
        return;
    FRows->DeleteRow(Row);
    KeepSelection();
}

void TStringGrid::SetRowHeight(int Height)
{
    verticalHeader()->setDefaultSectionSize(Height);
}

void TStringGrid::SetFixedColour(const QColor& Colour)
{
    FFixedColour = Colour;
    viewport()->update();
}

QRect TStringGrid::CellRect(int Column, int Row) const
{
    return visualRect(FRows->index(Row, Column));
}

// One row is always selected, and the current cell is a text cell.
void TStringGrid::KeepSelection()
{
    const QModelIndex Current = currentIndex();
    // A current row past the end is clamped: with row 4 current and 3 rows left, row 2 is taken;
    // with no current index, row 0.
    const int Row = Current.isValid() ? std::min(Current.row(), RowCount() - 1) : 0;
    // SetRow is called only when needed, so an already correct selection is not rebuilt.
    if (!Current.isValid() || Current.column() != 1 || !selectionModel()->isRowSelected(Row, QModelIndex()))
        SetRow(Row);
}

int TStringGrid::DropRowAt(int Y)
{
    const int Last = RowCount() - 1;
    if (Y < 0) {
        // Above the viewport the aim is one row above the topmost visible row, and scrolling to it
        // lets each mouse move scroll further: with row 5 on top, Y = -3 aims at row 4.
        const int Row = std::max(0, rowAt(0) - 1);
        scrollTo(FRows->index(Row, 1));
        return Row;
    }
    if (Y >= viewport()->height()) {
        const int Bottom = rowAt(viewport()->height() - 1);
        // rowAt gives -1 when the rows do not fill the viewport, so the aim is then the last row.
        const int Row = Bottom < 0 ? Last : std::min(Last, Bottom + 1);
        scrollTo(FRows->index(Row, 1));
        return Row;
    }
    const int Row = rowAt(Y);
    // Empty space below the last row aims at the last row.
    return Row < 0 ? Last : Row;
}

void TStringGrid::mousePressEvent(QMouseEvent* Event)
{
    const QModelIndex Index = indexAt(Event->position().toPoint());
    if (Event->button() != Qt::LeftButton || !Index.isValid()) {
        // Only the left button selects, and only on a row.
        setFocus(Qt::MouseFocusReason);
        Event->accept();
        return;
    }
    if (Index.column() == 0) {
        // A press on the marker starts a drag without touching the selection; the drop row starts
        // at the dragged row, so nothing moves unless the pointer leaves it.
        FDragRow = FDropRow = Index.row();
        setFocus(Qt::MouseFocusReason);
        viewport()->update();
        Event->accept();
        return;
    }
    // Click is emitted on every left press on a text cell, even one on the row already selected.
    QTableView::mousePressEvent(Event);
    KeepSelection();
    emit Click();
}

void TStringGrid::mouseMoveEvent(QMouseEvent* Event)
{
    // While dragging, the base class never sees the move, so the selection stays where it was.
    if (FDragRow >= 0) {
        FDropRow = DropRowAt(int(Event->position().y()));
        viewport()->update();
        Event->accept();
        return;
    }
    const int Before = Row();
    QTableView::mouseMoveEvent(Event);
    KeepSelection();
    if (Row() != Before)
        emit Click();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* Event)
{
    if (FDragRow >= 0) {
        const int From = FDragRow;
        const int To = FDropRow;
        // The drag state is cleared before the move, so the next paint draws no drop line; MoveRow
        // ignores a drop on the dragged row itself.
        FDragRow = FDropRow = -1;
        viewport()->update();
        MoveRow(From, To);
        Event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(Event);
    KeepSelection();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* Event)
{
    const QModelIndex Index = indexAt(Event->position().toPoint());
    if (Event->button() != Qt::LeftButton) {
        Event->accept();
        return;
    }
    // Only a left double-click on a text cell reaches the base class, but any left double-click
    // emits DblClick, also on a marker or empty space.
    if (Index.isValid() && Index.column() != 0) {
        QTableView::mouseDoubleClickEvent(Event);
        KeepSelection();
    }
    emit DblClick();
}

void TStringGrid::keyPressEvent(QKeyEvent* Event)
{
    const int Before = Row();
    // Home and End go to the first and the last row, as there is only one column to move along.
    if ((Event->key() == Qt::Key_Home || Event->key() == Qt::Key_End) &&
        Event->modifiers() == Qt::NoModifier) {
        SetRow(Event->key() == Qt::Key_Home ? 0 : RowCount() - 1);
        scrollTo(currentIndex());
        Event->accept();
    } else {
        QTableView::keyPressEvent(Event);
    }
    // The base class may put the current cell on the marker column (for instance with the Left
    // key), which this moves back to the text column.
    KeepSelection();
    if (Row() != Before)
        emit Click();
}

void TStringGrid::keyboardSearch(const QString&) {}

void TStringGrid::paintEvent(QPaintEvent* Event)
{
    QTableView::paintEvent(Event);
    // The line is drawn only while a row is dragged away from its own place.
    if (FDragRow < 0 || FDropRow == FDragRow)
        return;
    // Where the dragged row will land: above the aimed row when moving up, below it when moving down.
    const QRect Aimed = visualRect(FRows->index(FDropRow, 1)).united(visualRect(FRows->index(FDropRow, 0)));
    // Dragging row 5 to row 2 draws the line at the top of row 2, and dragging it to row 7 draws
    // it at the bottom of row 7, where MoveRow will put it.
    const int Y = FDropRow < FDragRow ? Aimed.top() : Aimed.bottom();
    QPainter Painter(viewport());
    // Two pixels high, kept inside the viewport at its top and bottom edges.
    const int Top = std::clamp(Y - 1, 0, std::max(0, viewport()->height() - 2));
    Painter.fillRect(QRect(0, Top, viewport()->width(), 2), palette().color(QPalette::WindowText));
}
