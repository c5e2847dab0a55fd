// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LangText.h"

QString ForDisplay(QStringView Text)
{
    QString Shown = Text.toString();
    Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Shown.replace(u'\r', u'\n');
    return Shown;
}
