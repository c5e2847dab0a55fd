// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayListFile.h"

#include "FileNameBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype BlockBytes = 64 * 1024;
constexpr char DosEndOfFile = 26;
// How often reading reports its progress: after so many lines, or so many bytes, whichever comes first.
constexpr qint64 ProgressLines = 1024;
constexpr qint64 ProgressBytes = 1024 * 1024;

// "<file>: <what went wrong>", the file in the platform's own notation.
QString FileErrorText(const QString& FileName, const QString& Error)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(FileName), Error);
}

// Letter by letter, each UTF-16 unit in upper case, as Windows file systems order names; names that differ
// only in case keep one fixed order.
bool NameBefore(const QString& A, const QString& B)
{
    const qsizetype Common = std::min(A.size(), B.size());
    for (qsizetype I = 0; I < Common; ++I) {
        const char16_t UpperA = A[I].toUpper().unicode();
        const char16_t UpperB = B[I].toUpper().unicode();
        if (UpperA != UpperB)
            return UpperA < UpperB;
    }
    if (A.size() != B.size())
        return A.size() < B.size();
    return A < B;
}

} // namespace

// --- Reading ---

namespace {

// A path of a play list: a relative one counts from Base.
QString FullPath(const QDir& Base, const QString& Path)
{
    if (!QDir::isRelativePath(Path))
        return Path;
    return QDir::toNativeSeparators(QDir::cleanPath(Base.absoluteFilePath(Path)));
}

} // namespace

TPlayListReader::TPlayListReader(QIODevice& Source) : FSource(Source) {}

bool TPlayListReader::Fill()
{
    if (FEnd)
        return false;
    FBuffer.resize(BlockBytes);
    const qint64 Read = FSource.read(FBuffer.data(), BlockBytes);
    if (Read < 0)
        throw EPlayListError(FSource.errorString());
    FBuffer.resize(Read);
    FPos = 0;
    if (Read == 0)
        FEnd = true;
    return Read > 0;
}

bool TPlayListReader::ReadLine(QByteArray& Line)
{
    Line.clear();
    FOverlong = false;
    // Bytes of the line so far, line end included, and the last of them; Line keeps at most one byte past
    // MaxLineBytes so a CR before the LF can still be taken off.
    qsizetype Length = 0;
    char Last = 0;
    bool Started = false;
    for (;;) {
        if (FPos >= FBuffer.size() && !Fill()) {
            if (!Started)
                return false;
            break; // a last line without a line end
        }
        if (!Started) {
            if (FBuffer[FPos] == DosEndOfFile) {
                FEnd = true;
                FBuffer.clear();
                FPos = 0;
                return false;
            }
            Started = true;
        }
        const char* Begin = FBuffer.constData() + FPos;
        const qsizetype Available = FBuffer.size() - FPos;
        const auto* LineFeed = static_cast<const char*>(std::memchr(Begin, '\n', size_t(Available)));
        const qsizetype Take = LineFeed ? LineFeed - Begin : Available;
        if (Take > 0) {
            const qsizetype Room = MaxLineBytes + 1 - Line.size();
            if (Room > 0)
                Line.append(Begin, std::min(Take, Room));
            Length += Take;
            Last = Begin[Take - 1];
        }
        FPos += Take;
        if (LineFeed) {
            ++FPos;
            if (Length > 0 && Last == '\r')
                --Length;
            break;
        }
    }
    FOverlong = Length > MaxLineBytes;
    Line.truncate(std::min(Length, MaxLineBytes));
    return true;
}

QStringList ReadPlayList(QIODevice& Source, const QString& BaseFolder, const TReadProgress& Progress)
{
    const QDir Base(BaseFolder);
    TPlayListReader Reader(Source);
    QStringList Entries;
    QByteArray Line;
    qint64 Lines = 0;
    qint64 Reported = 0;
    while (Reader.ReadLine(Line)) {
        if (Progress && (++Lines % ProgressLines == 0 || Source.pos() - Reported >= ProgressBytes)) {
            Reported = Source.pos();
            if (!Progress(Reported, Source.size()))
                throw EPlayListCancelled();
        }
        // A NUL would cut the name short on its way to the file system, so such a line names no file.
        if (Reader.Overlong() || Line.isEmpty() || Line.contains('\0'))
            continue;
        const QString Name = DecodeFileName(Line);
        const QString Path = FullPath(Base, Name);
        if (IsFileAt(Path)) {
            Entries.append(Path);
            continue;
        }
        // Bytes that are not UTF-8 and name no file may be a list of the Windows game, in its ANSI code page.
        if (HasEscapedBytes(Name)) {
            const QString Western = FullPath(Base, FromWindows1252(Line));
            if (IsFileAt(Western))
                Entries.append(Western);
        }
    }
    return Entries;
}

QStringList ReadPlayList(const QString& FileName, const TReadProgress& Progress)
{
    const QFileInfo Info(FileName);
    if (Info.exists() && !Info.isFile())
        throw EPlayListError(FileErrorText(FileName, QStringLiteral("not a file")));
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlayListError(FileErrorText(FileName, File.errorString()));
    try {
        return ReadPlayList(File, Info.absolutePath(), Progress);
    } catch (const EPlayListError& Error) {
        throw EPlayListError(FileErrorText(FileName, Error.Message()));
    }
}

// --- Writing ---

QByteArray PlayListBytes(const QStringList& Rows)
{
    if (Rows.isEmpty())
        return QByteArrayLiteral("\r\n");
    QByteArray Bytes;
    for (const QString& Row : Rows) {
        Bytes += EncodeFileName(Row);
        Bytes += "\r\n";
    }
    return Bytes;
}

void WritePlayList(const QString& FileName, const QStringList& Rows)
{
    // Unbuffered, and every write checked: a commit does not see a failure to flush a buffer (QTBUG-75077),
    // and a short write leaves no error of its own until the rest is tried.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EPlayListError(FileErrorText(FileName, File.errorString()));
    const QByteArray Bytes = PlayListBytes(Rows);
    for (qsizetype Written = 0; Written < Bytes.size();) {
        const qint64 Now = File.write(Bytes.constData() + Written, Bytes.size() - Written);
        if (Now <= 0)
            throw EPlayListError(FileErrorText(FileName, File.errorString()));
        Written += Now;
    }
    if (!File.commit())
        throw EPlayListError(FileErrorText(FileName, File.errorString()));
}

QString PlayListFileName(const QString& Chosen)
{
    qsizetype NameStart = Chosen.lastIndexOf(u'/') + 1;
#ifdef Q_OS_WIN
    NameStart = std::max(NameStart, Chosen.lastIndexOf(u'\\') + 1);
#endif
    const qsizetype Dot = Chosen.lastIndexOf(u'.');
    const QString Stem = Dot >= NameStart ? Chosen.left(Dot) : Chosen;
    return Stem + QStringLiteral(".ZPL");
}

// --- Music folders ---

bool IsMusicFileName(QStringView Name)
{
    const qsizetype Dot = Name.lastIndexOf(u'.');
    if (Dot < 0)
        return false;
    const QStringView Extension = Name.mid(Dot);
    return Extension == u".mp3" || Extension == u".wav" || Extension == u".mid" || Extension == u".wma";
}

QStringList MusicFilesIn(const QString& Folder)
{
    // Without QDir::System the listing leaves out devices, pipes, sockets and dangling links.
    QDirIterator Entries(Folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList Names;
    while (Entries.hasNext()) {
        Entries.next();
        const QString Name = Entries.fileName();
        if (IsMusicFileName(Name))
            Names.append(Name);
    }
    std::sort(Names.begin(), Names.end(), NameBefore);

    QString Prefix = QDir::toNativeSeparators(Folder);
    if (!Prefix.endsWith(QDir::separator()))
        Prefix += QDir::separator();
    for (QString& Name : Names)
        Name.prepend(Prefix);
    return Names;
}
