// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlTexts.h"

#include "RxLabel.h"

#include <QAbstractButton>

void TControlTexts::Caption(QAbstractButton* Button, const TLangText& Text)
{
    // Nothing changes on screen here; each entry waits for Apply, and a control registered twice
    // gets both texts in turn, so the later one stays.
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
    // Two entries, one per text, so Apply sets the caption and the tooltip separately.
    Caption(Button, Texts.Caption);
    Hint(Button, Texts.Hint);
}

void TControlTexts::Apply(QStringView Language) const
{
    for (const TEntry& Entry : FEntries) {
        const QString Text = Entry.Text.Pick(Language);
        switch (Entry.Kind) {
        case TKind::ButtonCaption:
            // Only the QAbstractButton overload of Caption stores this kind, so the cast matches
            // the stored control.
            static_cast<QAbstractButton*>(Entry.Control)->setText(Text);
            break;
        case TKind::LabelCaption:
            // SetCaption returns early on an unchanged text; otherwise it refits an auto-sized
            // label.
            static_cast<TRxLabel*>(Entry.Control)->SetCaption(Text);
            break;
        case TKind::Hint:
            Entry.Control->setToolTip(Text);
            break;
        }
    }
}
