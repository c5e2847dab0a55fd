// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QPixmap>
#include <QString>

// A picture among the program's resources, read as the kind of image Format names, or when Format is empty
// as the kind its name ends in (".bmp", ".jpg", ".png"), without asking every image plug-in whether it knows
// the file (that would load them all at start-up); null when it cannot be read.
QPixmap ResourcePicture(const QString& Path, QByteArrayView Format = {});
