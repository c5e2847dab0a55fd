// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EasyReg.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// What the tests of the settings store's files share.

// The three operations, so a case can be checked against each of them.
inline const std::vector<std::pair<const char*, std::function<void(TEasyReg&)>>> Operations = {
    {"WriteText", [](TEasyReg& R) { R.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT")); }},
    {"ReadText", [](TEasyReg& R) { R.ReadText(QStringLiteral("Linguagem")); }},
    {"HasValue", [](TEasyReg& R) { R.HasValue(QStringLiteral("Linguagem")); }},
};

inline const QString NotCreated = QString::fromUtf8("Erro: Valor não criado");
