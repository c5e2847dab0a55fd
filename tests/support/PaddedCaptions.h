// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LangText.h"

#include <gtest/gtest.h>
#include <initializer_list>

// Captions of one window's buttons are padded to one length per language.
inline void ExpectPadded(std::initializer_list<const TButtonTexts*> Buttons, qsizetype PT, qsizetype UK)
{
    for (const TButtonTexts* Button : Buttons) {
        SCOPED_TRACE(Button->Caption.PT.toString().toStdString());
        EXPECT_EQ(Button->Caption.PT.size(), PT);
        EXPECT_EQ(Button->Caption.UK.size(), UK);
    }
}
