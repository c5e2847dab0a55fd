// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResourcePicture.h"

#include <QFileInfo>
#include <QImageReader>

// Reads the file with only the image plug-in for Format or, when Format is empty, for the path's
// suffix, because content sniffing is turned off, then turns the decoded image into a pixmap.
QPixmap ResourcePicture(const QString& Path, QByteArrayView Format)
{
    QImageReader Reader(Path, Format.isEmpty() ? QFileInfo(Path).suffix().toLatin1() : Format.toByteArray());
    Reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(Reader.read());
}
