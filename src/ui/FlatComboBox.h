// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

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
