// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TextError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QIODevice;

// Play-list files (.ZPL) and music folders, without any window.
//
// A play-list file holds one full path per line, in the system's 8-bit code page (the ANSI code page on
// Windows, UTF-8 elsewhere), without byte-order mark, header or count. Every line, the last one included,
// ends in CR LF; the empty list is one empty line, CR LF alone. Outside Windows a line is the bytes of the
// file's name, UTF-8 or not, and an entry read from a list keeps them (FileNameBytes.h).

// A file error while reading or writing a play list; the text is the file system's.
class EPlayListError : public ETextError
{
public:
    using ETextError::ETextError;
};

// Splits a play list into lines as it reads them, a block at a time, so a file of any size reads in little
// memory. A line ends at LF or at CR LF (a lone CR belongs to the line); a last line without an end counts;
// reading stops at the end or at a byte 26 (the DOS end-of-file mark) where a line would begin.
class TPlayListReader
{
public:
    // The longest line kept whole. No path name is that long, so a longer line cannot name a file: its text
    // is cut here and the line comes back marked overlong.
    static constexpr qsizetype MaxLineBytes = 65536;

    explicit TPlayListReader(QIODevice& Source);

    // The next line, without its line end, into Line. False at the end of the list. Raises EPlayListError
    // with the device's text when reading fails.
    bool ReadLine(QByteArray& Line);
    // The line ReadLine gave last was longer than MaxLineBytes.
    bool Overlong() const { return FOverlong; }

private:
    bool Fill();

    QIODevice& FSource;
    QByteArray FBuffer;
    qsizetype FPos = 0;
    bool FEnd = false;
    bool FOverlong = false;
};

// Reading was stopped by its progress callback.
class EPlayListCancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "reading the play list was cancelled"; }
};

// Told now and then how far reading has come (bytes read of the source's size); false stops reading. Every
// line is looked up in the file system, so a huge list of short lines takes its time.
using TReadProgress = std::function<bool(qint64 Done, qint64 Total)>;

// The entries of a play list: each line that names an existing file (not a folder, device, pipe or socket),
// in file order; other lines (empty ones, lines with a NUL byte, overlong ones) are skipped without notice.
// A relative path counts from BaseFolder and becomes a full path. Outside Windows a line names the file whose
// name is its bytes, UTF-8 or not; a line that is not UTF-8 and names no file so is read once more as
// Windows-1252, the code page the Windows game writes its lists in on Western systems, and names the file
// so named, if any. Raises EPlayListError when reading fails and EPlayListCancelled when Progress stops it.
QStringList ReadPlayList(QIODevice& Source, const QString& BaseFolder, const TReadProgress& Progress = {});
// The same for a file, relative paths counting from the file's folder. Raises EPlayListError with the file
// system's text when the file cannot be opened or read, and when it is no regular file (reading a pipe or a
// device could wait or run for ever).
QStringList ReadPlayList(const QString& FileName, const TReadProgress& Progress = {});

// The bytes of a play-list file holding Rows, one line each (EncodeFileName: an entry read from a list goes
// back as the bytes it was read from); an empty Rows is written as the empty list.
QByteArray PlayListBytes(const QStringList& Rows);
// Writes Rows to FileName as a play-list file, replacing any file of that name. The file is written in full
// or not at all: on failure an existing file is left as it was. Raises EPlayListError with the file system's
// text.
void WritePlayList(const QString& FileName, const QStringList& Rows);

// The name a list chosen as Chosen is saved under: the text from the last "." of the file-name part on is
// replaced by ".ZPL", and a name without a "." gets ".ZPL" appended (mylist, mylist.txt and mylist.zpl all
// give mylist.ZPL).
QString PlayListFileName(const QString& Chosen);

// True for a name whose extension (the text from its last ".") is exactly ".mp3", ".wav", ".mid" or ".wma",
// letter case included.
bool IsMusicFileName(QStringView Name);

// The full paths of the music files in Folder, as adding a folder appends them: every entry whose name
// passes IsMusicFileName, hidden ones and subfolders included, links followed, devices, pipes, sockets and
// dangling links skipped; subfolders are not entered. Entries come by name, compared letter by letter
// without regard to case (the order of Windows file systems), and each path is the folder's path, the
// platform's separator and the name. A folder that cannot be listed gives no entry.
QStringList MusicFilesIn(const QString& Folder);
