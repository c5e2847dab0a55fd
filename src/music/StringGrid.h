// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

// The rows of a play-list grid: one text per row, shown in the second of two columns as a file name
// (DisplayFileName); the first column is the row's marker and holds nothing.
class TGridRows : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    const QStringList& Texts() const { return FTexts; }
    void SetRowCount(int Count);
    void SetText(int Row, const QString& Text);
    void MoveRow(int From, int To);
    void DeleteRow(int Row);

private:
    QStringList FTexts;
};

// A grid of text rows with one fixed marker column, as the play list shows it: a click on a row's text
// selects the whole row (one at a time) and reports Click, as does moving the selection with the keyboard;
// a press on a row's marker starts dragging that row instead, and letting go moves it there (a dragged
// selected row stays selected); a double-click anywhere reports DblClick. Nothing can be edited. The grid
// always has at least one row, and always a selected row.
class TStringGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* Parent);

    int RowCount() const { return FRows->rowCount(); }
    // Rows are added empty at the end or taken off the end; at least one remains.
    void SetRowCount(int Count);
    // The text of a row; empty for a row beyond the grid.
    QString Cell(int Row) const;
    void SetCell(int Row, const QString& Text);
    QStringList Cells() const { return FRows->Texts(); }
    // The selected row. Selecting from the program reports no Click.
    int Row() const;
    void SetRow(int Row);
    void MoveRow(int From, int To);
    // Takes a row out; the rows below move up. The only row cannot be taken out.
    void DeleteRow(int Row);

    void SetRowHeight(int Height);
    void SetFixedColour(const QColor& Colour);
    const QColor& FixedColour() const { return FFixedColour; }
    // Where a cell lies, in the coordinates of the grid's viewport (column 0 is the marker).
    QRect CellRect(int Column, int Row) const;
    // The row a drag now aims at, or -1 while no row is dragged.
    int DropRow() const { return FDragRow >= 0 ? FDropRow : -1; }

signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Typing selects nothing: the grid has no search.
    void keyboardSearch(const QString& Search) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void KeepSelection();
    int DropRowAt(int Y);

    TGridRows* FRows;
    QColor FFixedColour;
    int FDragRow = -1;
    int FDropRow = -1;
};
