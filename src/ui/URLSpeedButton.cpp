// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "URLSpeedButton.h"

#include <QDesktopServices>

TURLSpeedButton::TURLSpeedButton(QWidget* Parent) : TSpeedButton(Parent)
{
    // The button itself is the connection's context, so the handler is disconnected when the
    // button is destroyed.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A URL never set is an empty QUrl, which is invalid, so such a click does nothing.
        if (FURL.isValid())
            QDesktopServices::openUrl(FURL);
    });
}
