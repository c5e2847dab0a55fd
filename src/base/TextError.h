// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <stdexcept>

// A failure whose text is shown to the player as it stands, in the error box. The text is kept as UTF-8, so
// what() can be shown too; Message() gives it back as a QString. The game's own failures derive from it,
// each under its own name: the settings store's, a text that is no number, the media layer's, a play list's.
class ETextError : public std::runtime_error
{
public:
    explicit ETextError(const QString& Message);
    QString Message() const;
};
