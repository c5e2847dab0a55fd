// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LangText.h"

#include <QStringView>
#include <vector>

class QAbstractButton;
class QWidget;
class TRxLabel;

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
