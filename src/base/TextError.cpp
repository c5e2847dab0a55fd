// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextError.h"

ETextError::ETextError(const QString& Message) : std::runtime_error(Message.toStdString()) {}

QString ETextError::Message() const
{
    return QString::fromUtf8(what());
}
