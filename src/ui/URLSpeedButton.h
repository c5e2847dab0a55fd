// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeedButton.h"

#include <QUrl>

// A flat button that holds a web address and asks the desktop to open it when clicked; whether that works
// is not reported.
class TURLSpeedButton : public TSpeedButton
{
    Q_OBJECT

public:
    explicit TURLSpeedButton(QWidget* Parent);

    void SetURL(const QUrl& Address) { FURL = Address; }
    QUrl URL() const { return FURL; }

private:
    QUrl FURL;
};
