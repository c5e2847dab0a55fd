// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Packs the low Bytes bytes of Value, most significant first, which is the byte order MIDI chunk
// fields use; any higher bytes are dropped. For example, Value 480 with Bytes 2 gives 0x01 then
// 0xE0.
QByteArray BigEndian(quint32 Value, int Bytes)
{
    QByteArray Out;
    for (int I = Bytes - 1; I >= 0; --I)
        Out.append(char((Value >> (8 * I)) & 0xFF));
    return Out;
}

// Runs ffmpeg with -y, so a file already there is overwritten, and with -nostdin, so it never
// waits on the terminal. It must start within 10 s and exit with code 0 within 60 s. Otherwise it
// adds a gtest failure and returns false, and the test goes on.
bool RunFfmpeg(const QStringList& Arguments)
{
    QProcess Ffmpeg;
    Ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + Arguments);
    if (!Ffmpeg.waitForStarted(10000)) {
        ADD_FAILURE() << "ffmpeg did not start (install it with scripts/setup.sh)";
        return false;
    }
    if (!Ffmpeg.waitForFinished(60000) || Ffmpeg.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg failed: " << Ffmpeg.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

} // namespace

QByteArray MidiTune()
{
    // Piano, then C, E and G, each a quarter note at 120 beats a minute (480 ticks a beat).
    QByteArray Track;
    Track.append(QByteArray::fromHex("00C000"));
    for (const char Note : {60, 64, 67}) {
        Track.append(QByteArray::fromHex("0090") + char(Note) + char(100));
        Track.append(QByteArray::fromHex("8360")); // 480 ticks later
        Track.append(QByteArray::fromHex("80") + char(Note) + char(0));
    }
    Track.append(QByteArray::fromHex("00FF2F00"));
    // The header chunk holds length 6, format 0, one track and 480 ticks per beat. The track chunk
    // carries its own byte length, so Track must be complete before this line.
    return QByteArray("MThd") + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(480, 2) +
           QByteArray("MTrk") + BigEndian(quint32(Track.size()), 4) + Track;
}

bool WriteFile(const QString& Path, const QByteArray& Bytes)
{
    QFile File(Path);
    // A short write counts as a failure. An empty Bytes still gives true, which lets tests make
    // empty files.
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

TFileAt::TFileAt(const QByteArray& Name, const QByteArray& Bytes) : FName(Name)
{
    // POSIX calls take Name as raw bytes, so a name that is not valid UTF-8 reaches the file
    // system unchanged. O_TRUNC replaces a file already there.
    const int Handle = ::open(Name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (Handle < 0)
        return;
    const bool Written = ::write(Handle, Bytes.constData(), size_t(Bytes.size())) == Bytes.size();
    // FMade stays false when open fails, and also when close reports an error after a full write.
    FMade = ::close(Handle) == 0 && Written;
}

// Unlinks by the same raw bytes even when the file was never made; the result is ignored.
TFileAt::~TFileAt()
{
    ::unlink(FName.constData());
}

QByteArray ReadFile(const QString& Path)
{
    QFile File(Path);
    // An unreadable file and an empty file both give an empty array.
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

std::vector<TMusicFile> MakeMusicFiles(const QString& Folder)
{
    const QDir Dir(Folder);
    const QStringList Tone{"-f", "lavfi", "-i", "sine=frequency=440:duration=1"};
    // Tests pick files by this index: 0 WAV, 1 MP3, 2 MIDI, 3 WMA.
    std::vector<TMusicFile> Files = {
        {"WAV", Dir.filePath("tone.wav")},
        {"MP3", Dir.filePath("tone.mp3")},
        {"MIDI", Dir.filePath("tune.mid")},
        {"WMA", Dir.filePath("tone.wma")},
    };
    RunFfmpeg(Tone + QStringList{Files[0].Path});
    RunFfmpeg(Tone + QStringList{"-c:a", "libmp3lame", Files[1].Path});
    EXPECT_TRUE(WriteFile(Files[2].Path, MidiTune()));
    RunFfmpeg(Tone + QStringList{"-c:a", "wmav2", Files[3].Path});
    // A missing file has size 0, so this check catches a failed ffmpeg run or a failed MIDI write.
    for (const TMusicFile& File : Files)
        EXPECT_GT(QFileInfo(File.Path).size(), 0) << File.Kind;
    return Files;
}

QString TMusicFolder::Path(const QString& Name) const
{
    return QDir(Dir.path()).filePath(Name);
}

const TMusicFolder& SharedMusic()
{
    // The static is made on the first call, and its temporary folder lasts until the program
    // exits. The check on Files keeps later calls from making the files again.
    static TMusicFolder Shared;
    if (Shared.Files.empty()) {
        Shared.Files = MakeMusicFiles(Shared.Dir.path());
        Shared.Long = Shared.Path("long.wav");
        RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=330:duration=10", Shared.Long});
    }
    return Shared;
}

std::vector<TMusicFile> TMusicFilesTest::Music;

int SoundStreamCount()
{
    QProcess Pactl;
    Pactl.start(QStringLiteral("pactl"), {"list", "short", "sink-inputs"});
    if (!Pactl.waitForFinished(10000) || Pactl.exitStatus() != QProcess::NormalExit || Pactl.exitCode() != 0)
        return -1;
    const QList<QByteArray> Lines = Pactl.readAllStandardOutput().split('\n');
    // The short listing gives one line per stream, so counting the non-blank lines counts the
    // streams.
    return int(std::count_if(Lines.begin(), Lines.end(),
                             [](const QByteArray& Line) { return !Line.trimmed().isEmpty(); }));
}
