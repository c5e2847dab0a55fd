// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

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
