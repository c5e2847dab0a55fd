#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Music files made at test time, and the sound output the tests play on.

// Failures show texts as text.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.left(200).toStdString() << (Text.size() > 200 ? "...\"" : "\"");
}

inline void PrintTo(const QStringList& Texts, std::ostream* Out)
{
    *Out << '[';
    for (const QString& Text : Texts) {
        PrintTo(Text, Out);
        *Out << ' ';
    }
    *Out << ']';
}

// A music file of each kind the play list offers.
struct TMusicFile
{
    const char* Kind;
    QString Path;
};

// About one second of sound in each of the four kinds, made in Folder: WAV, MP3 and WMA by ffmpeg, MIDI
// written here. Adds a test failure when ffmpeg is missing or fails.
std::vector<TMusicFile> MakeMusicFiles(const QString& Folder);

// A standard MIDI file (format 0) playing a few notes for about a second.
QByteArray MidiTune();

// Writes Bytes to Path; false when it cannot.
bool WriteFile(const QString& Path, const QByteArray& Bytes);
QByteArray ReadFile(const QString& Path);

// A suite whose tests share one set of music files in a temporary folder.
class TMusicFilesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // A path in the shared folder.
    static QString Path(const QString& Name);

    static std::unique_ptr<QTemporaryDir> Temp;
    static std::vector<TMusicFile> Music;
};

// The sound server the tests were given (see sound-server.sh): connects this process to it. Call before the
// first media object is made.
void UseTestSoundServer();
// How many streams play on the sound server now, or -1 when there is no server to ask.
int SoundStreamCount();
