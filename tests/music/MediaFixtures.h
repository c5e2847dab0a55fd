// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../support/TextPrinters.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Music files made at test time, and the sound output the tests play on.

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
// A file whose name is the bytes Name, which need not be UTF-8: written with Bytes when made, removed when
// destroyed. Qt can neither make nor list such a file, so a QTemporaryDir could not remove it.
class TFileAt
{
public:
    TFileAt(const QByteArray& Name, const QByteArray& Bytes);
    ~TFileAt();
    TFileAt(const TFileAt&) = delete;
    TFileAt& operator=(const TFileAt&) = delete;
    // The file was written in full.
    bool Made() const { return FMade; }

private:
    QByteArray FName;
    bool FMade = false;
};
QByteArray ReadFile(const QString& Path);

// One temporary folder with one music file of each kind, for the whole test program: made on first use.
struct TMusicFolder
{
    QTemporaryDir Dir;
    std::vector<TMusicFile> Files;
    // A WAV file of ten seconds, for music that must go on while a test works.
    QString Long;
    // A path in the folder.
    QString Path(const QString& Name) const;
};
const TMusicFolder& SharedMusic();

// A suite whose tests use the shared music files.
class TMusicFilesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Music = SharedMusic().Files; }
    static QString Folder() { return SharedMusic().Dir.path(); }
    static QString Path(const QString& Name) { return SharedMusic().Path(Name); }

    static std::vector<TMusicFile> Music;
};

// How many streams play on the sound server now, or -1 when there is no server to ask.
int SoundStreamCount();
