// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names whose bytes are not UTF-8, carried in a QString.
//
// On Linux a file's name is any bytes. Qt reads and writes names as UTF-8: it turns every byte that is not
// UTF-8 into U+FFFD, so such a name cannot come back, and its directory listings leave such files out. A
// path decoded here keeps every byte: the valid UTF-8 in it as its text, each other byte (0x80 to 0xFF) as a
// lone low surrogate, U+DC80 to U+DCFF, which no valid UTF-8 gives. Qt's own file functions cannot reach a
// name holding such an escape; IsFileAt and the music player can. On Windows a file's name is UTF-16 and an
// 8-bit name is in the ANSI code page, which gives every byte a character: nothing is escaped there, and
// these functions are QString::fromLocal8Bit, toLocal8Bit and QFileInfo.

// The name whose bytes are Bytes.
QString DecodeFileName(QByteArrayView Bytes);
// The bytes of Name, the escaped ones as they were: EncodeFileName(DecodeFileName(B)) is B for any B.
QByteArray EncodeFileName(QStringView Name);
// Name holds bytes that are not UTF-8.
bool HasEscapedBytes(QStringView Name);
// Path names a file (not a folder, device, pipe or socket), links followed.
bool IsFileAt(const QString& Path);

// Name as it is shown: each escaped byte as its character in the Windows ANSI code page of Western Europe
// (Windows-1252), the code page the bytes most likely come from; the five bytes that code page leaves
// undefined show as U+FFFD.
QString DisplayFileName(QStringView Name);

// Bytes read as Windows-1252: 0x80 to 0x9F as that code page has them (its five undefined bytes as the
// control characters of the same value, as Windows reads them), every other byte as Latin-1.
QString FromWindows1252(QByteArrayView Bytes);
