// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileNameBytes.h"

#include <array>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

namespace {

// Windows-1252 from 0x80 to 0x9F; from 0xA0 on it is Latin-1. The undefined bytes keep their own value.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t Windows1252(unsigned char Byte)
{
    return Byte >= 0x80 && Byte < 0xA0 ? Windows1252High[Byte - 0x80] : char16_t(Byte);
}

#ifndef Q_OS_WIN

constexpr char16_t EscapeBase = 0xDC00;

// The escape of a byte that is not UTF-8 is U+DC80 to U+DCFF standing alone: the low half of a surrogate
// pair is no escape.
bool IsEscapeAt(QStringView Name, qsizetype I)
{
    const char16_t Unit = Name[I].unicode();
    return Unit >= EscapeBase + 0x80 && Unit <= EscapeBase + 0xFF &&
           (I == 0 || !Name[I - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at Bytes[I], or 0 when the byte there begins none: no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
qsizetype Utf8SequenceAt(QByteArrayView Bytes, qsizetype I)
{
    const auto Byte = [&](qsizetype At) { return At < Bytes.size() ? (unsigned char)Bytes[At] : 0u; };
    const unsigned Lead = Byte(I);
    if (Lead < 0x80)
        return 1;
    const auto Follows = [&](qsizetype At, unsigned Low = 0x80, unsigned High = 0xBF) {
        const unsigned Next = Byte(At);
        return Next >= Low && Next <= High;
    };
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return Follows(I + 1) ? 2 : 0;
    if (Lead >= 0xE0 && Lead <= 0xEF) {
        const unsigned Low = Lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned High = Lead == 0xED ? 0x9F : 0xBF;
        return Follows(I + 1, Low, High) && Follows(I + 2) ? 3 : 0;
    }
    if (Lead >= 0xF0 && Lead <= 0xF4) {
        const unsigned Low = Lead == 0xF0 ? 0x90 : 0x80;
        const unsigned High = Lead == 0xF4 ? 0x8F : 0xBF;
        return Follows(I + 1, Low, High) && Follows(I + 2) && Follows(I + 3) ? 4 : 0;
    }
    return 0;
}

#endif

} // namespace

#ifdef Q_OS_WIN

QString DecodeFileName(QByteArrayView Bytes)
{
    return QString::fromLocal8Bit(Bytes);
}

QByteArray EncodeFileName(QStringView Name)
{
    return Name.toLocal8Bit();
}

bool HasEscapedBytes(QStringView)
{
    return false;
}

bool IsFileAt(const QString& Path)
{
    return QFileInfo(Path).isFile();
}

QString DisplayFileName(QStringView Name)
{
    return Name.toString();
}

#else

QString DecodeFileName(QByteArrayView Bytes)
{
    QString Name;
    Name.reserve(Bytes.size());
    qsizetype Run = 0; // where the UTF-8 not yet taken begins
    for (qsizetype I = 0; I < Bytes.size();) {
        const qsizetype Length = Utf8SequenceAt(Bytes, I);
        if (Length > 0) {
            I += Length;
            continue;
        }
        Name += QString::fromUtf8(Bytes.sliced(Run, I - Run));
        Name += QChar(char16_t(EscapeBase + (unsigned char)Bytes[I]));
        Run = ++I;
    }
    Name += QString::fromUtf8(Bytes.sliced(Run));
    return Name;
}

QByteArray EncodeFileName(QStringView Name)
{
    QByteArray Bytes;
    Bytes.reserve(Name.size());
    qsizetype Run = 0;
    for (qsizetype I = 0; I < Name.size(); ++I) {
        if (!IsEscapeAt(Name, I))
            continue;
        Bytes += Name.sliced(Run, I - Run).toUtf8();
        Bytes += char(Name[I].unicode() - EscapeBase);
        Run = I + 1;
    }
    Bytes += Name.sliced(Run).toUtf8();
    return Bytes;
}

bool HasEscapedBytes(QStringView Name)
{
    for (qsizetype I = 0; I < Name.size(); ++I)
        if (IsEscapeAt(Name, I))
            return true;
    return false;
}

bool IsFileAt(const QString& Path)
{
    const QByteArray Bytes = EncodeFileName(Path);
    // A NUL would end the name early on its way to the system.
    struct stat Status = {};
    return !Bytes.isEmpty() && !Bytes.contains('\0') && stat(Bytes.constData(), &Status) == 0 &&
           S_ISREG(Status.st_mode);
}

QString DisplayFileName(QStringView Name)
{
    QString Shown = Name.toString();
    for (qsizetype I = 0; I < Shown.size(); ++I) {
        if (!IsEscapeAt(Name, I))
            continue;
        const char16_t Character = Windows1252((unsigned char)(Name[I].unicode() - EscapeBase));
        Shown[I] = Character < 0xA0 ? QChar(QChar::ReplacementCharacter) : QChar(Character);
    }
    return Shown;
}

#endif

QString FromWindows1252(QByteArrayView Bytes)
{
    QString Text(Bytes.size(), Qt::Uninitialized);
    for (qsizetype I = 0; I < Bytes.size(); ++I)
        Text[I] = QChar(Windows1252((unsigned char)Bytes[I]));
    return Text;
}
