// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MediaPlayer.h"

#include "MediaFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using TMode = TMediaPlayer::TMode;

// Gives readable names for failure messages. "?" comes back only for a value outside the four
// enumerators.
const char* ModeName(TMode Mode)
{
    switch (Mode) {
    case TMode::NotOpen:
        return "not open";
    case TMode::Open:
        return "open";
    case TMode::Playing:
        return "playing";
    case TMode::Ended:
        return "ended";
    }
    return "?";
}

// The name is set before Open, so a failed open still leaves it on the player. Returns the
// EMCIDeviceError message, or an empty string when Open succeeds; any other exception type passes
// through to the test.
QString OpenError(TMediaPlayer& Player, const QString& FileName)
{
    Player.SetFileName(FileName);
    try {
        Player.Open();
    } catch (const EMCIDeviceError& Error) {
        return Error.Message();
    }
    return QString();
}

class MediaPlayerTest : public TMusicFilesTest
{
protected:
    // Waits until the player is in Mode; false when it does not get there within the time.
    bool Reaches(TMode Mode, int Milliseconds = 15000)
    {
        // qWaitFor keeps processing events between checks, so the player's own signals can change
        // its mode while this waits.
        return QTest::qWaitFor([&] { return Player.Mode() == Mode; }, Milliseconds);
    }

    // Each test gets a new player, which is destroyed with the fixture.
    TMediaPlayer Player;
};

} // namespace

TEST_F(MediaPlayerTest, EachKindPlaysOnceToItsEndAndStaysOpen)
{
    // One player opens each file in turn, so Open is also tried on a player whose previous file
    // has ended.
    for (const TMusicFile& File : Music) {
        SCOPED_TRACE(File.Kind);
        Player.SetFileName(File.Path);
        ASSERT_NO_THROW(Player.Open());
        EXPECT_EQ(Player.Mode(), TMode::Open);
        Player.Play();
        ASSERT_TRUE(Reaches(TMode::Playing, 5000)) << ModeName(Player.Mode());
        // The sound really goes to the sound server (when there is one to ask).
        if (SoundStreamCount() >= 0) {
            // The count is checked only when pactl answers; without a sound server only the
            // player's modes are checked.
            EXPECT_TRUE(QTest::qWaitFor([] { return SoundStreamCount() >= 1; }, 5000));
        }
        ASSERT_TRUE(Reaches(TMode::Ended)) << ModeName(Player.Mode());
        // Nothing repeats or advances: the file stays open and silent.
        QTest::qWait(1000);
        // After a one-second pause the player must still be Ended, with nothing started again.
        EXPECT_EQ(Player.Mode(), TMode::Ended);
        EXPECT_EQ(Player.FileName(), File.Path);
    }
    Player.Close();
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);
    if (SoundStreamCount() >= 0) {
        // Waiting for a count of zero assumes that no other program is playing on the sound
        // server.
        EXPECT_TRUE(QTest::qWaitFor([] { return SoundStreamCount() == 0; }, 5000));
    }
}

TEST_F(MediaPlayerTest, OpeningAgainStartsFromTheBeginningAndCloseStopsAtOnce)
{
    const QString Wav = Music[0].Path;
    Player.SetFileName(Wav);
    Player.Open();
    Player.Play();
    ASSERT_TRUE(Reaches(TMode::Ended));

    // Opening a file that has ended brings the player back to Open, ready to play from the start.
    Player.Open();
    EXPECT_EQ(Player.Mode(), TMode::Open);
    Player.Play();
    ASSERT_TRUE(Reaches(TMode::Playing, 5000));
    Player.Close();
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);
    // Waits longer than the one-second tone, so a player that went on playing after Close would
    // have had time to change its mode.
    QTest::qWait(1500);
    EXPECT_EQ(Player.Mode(), TMode::NotOpen) << "a closed file plays no more";
    Player.Close(); // nothing open: nothing happens
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);
}

TEST_F(MediaPlayerTest, AFileThatCannotBeOpenedRaisesTheMediaLayersTextAndLeavesNothingOpen)
{
    ASSERT_TRUE(WriteFile(Path("text.mp3"), "this is no music\n"));
    ASSERT_TRUE(WriteFile(Path("empty.wav"), ""));
    QDir(Folder()).mkdir("folder.mp3");
    // The expected texts are compared word for word. The empty name gets the player's own text
    // instead of a media-layer message.
    std::vector<std::pair<QString, QString>> Cases = {
        {Path("gone.mp3"), "Resource not found."},
        {Path("text.mp3"), "Could not determine type of stream."},
        {Path("empty.wav"), "Stream contains no data."},
        {QString(), "No file name was given to the media player"},
    };
#ifdef Q_OS_UNIX
    // A named pipe would never answer: the media layer, asked to open it, waits for a writer for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.mp3")).constData(), 0600), 0);
    Cases.push_back({Path("pipe.mp3"), "Not a file the media layer can play: a pipe, a socket or a device"});
#endif
    for (const auto& [File, Text] : Cases) {
        // What played before is closed first.
        Player.SetFileName(Music[1].Path);
        Player.Open();
        Player.Play();
        EXPECT_EQ(OpenError(Player, File), Text) << File.toStdString();
        // A failed Open leaves nothing open, yet the player keeps the name that failed.
        EXPECT_EQ(Player.Mode(), TMode::NotOpen);
        EXPECT_EQ(Player.FileName(), File);
    }
    // A folder must raise some message, but its text is not fixed here.
    EXPECT_FALSE(OpenError(Player, Path("folder.mp3")).isEmpty());
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);
}

TEST_F(MediaPlayerTest, TruncatedFilesOpenAndEndOrFailWithinTheTimeLimit)
{
    // Limits Open to 3000 ms, so a cut file that never finishes loading gives an error instead of
    // a hang.
    Player.SetOpenTimeout(3000);
    for (const TMusicFile& File : Music) {
        SCOPED_TRACE(File.Kind);
        const QString Cut = Path(QStringLiteral("cut-") + QFileInfo(File.Path).fileName());
        // Each cut file keeps only the first 600 bytes of its source.
        ASSERT_TRUE(WriteFile(Cut, ReadFile(File.Path).left(600)));
        const QString Error = OpenError(Player, Cut);
        // Either outcome passes: an open error that leaves NotOpen, or playing through to Ended.
        if (!Error.isEmpty()) {
            EXPECT_EQ(Player.Mode(), TMode::NotOpen) << Error.toStdString();
            continue;
        }
        Player.Play();
        EXPECT_TRUE(Reaches(TMode::Ended)) << ModeName(Player.Mode());
    }
}

TEST_F(MediaPlayerTest, DestroyingThePlayerStopsTheMusic)
{
    if (SoundStreamCount() < 0)
        GTEST_SKIP() << "no sound server to ask";
    {
        TMediaPlayer Playing;
        // Music[2] is the MIDI file.
        Playing.SetFileName(Music[2].Path);
        Playing.Open();
        Playing.Play();
        ASSERT_TRUE(QTest::qWaitFor([] { return SoundStreamCount() >= 1; }, 5000));
    }
    // Leaving the block destroys the player without a Close call; its stream must still disappear.
    EXPECT_TRUE(QTest::qWaitFor([] { return SoundStreamCount() == 0; }, 5000));
}
