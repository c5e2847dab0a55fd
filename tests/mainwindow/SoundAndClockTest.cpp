// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The success-sound player and the small rules of the status bar.

#include "../support/SoundStreams.h"
#include "ErrorBox.h"
#include "GameClock.h"
#include "MainWindowFixture.h"
#include "WavePlayer.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

static void InitResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

QByteArray Resource(const char* Path)
{
    InitResources();
    QFile File(QString::fromLatin1(Path));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// A RIFF WAVE image built from its parts.
QByteArray Chunk(const char* Id, const QByteArray& Body)
{
    QByteArray Bytes(Id, 4);
    char Size[4];
    qToLittleEndian<quint32>(quint32(Body.size()), Size);
    Bytes.append(Size, 4).append(Body);
    if (Body.size() % 2)
        Bytes.append('\0');
    return Bytes;
}

QByteArray Format(quint16 Tag, quint16 Channels, quint32 Rate, quint16 Bits)
{
    QByteArray Body(16, '\0');
    qToLittleEndian<quint16>(Tag, Body.data());
    qToLittleEndian<quint16>(Channels, Body.data() + 2);
    qToLittleEndian<quint32>(Rate, Body.data() + 4);
    qToLittleEndian<quint32>(Rate * Channels * Bits / 8, Body.data() + 8);
    qToLittleEndian<quint16>(quint16(Channels * Bits / 8), Body.data() + 12);
    qToLittleEndian<quint16>(Bits, Body.data() + 14);
    return Body;
}

QByteArray Riff(const QByteArray& Chunks)
{
    QByteArray Body = "WAVE" + Chunks;
    return Chunk("RIFF", Body);
}

// Sounds play on a device here: the test run always has a sound server; only a run by hand may lack one,
// and then the test is skipped.
#define REQUIRE_SOUND_DEVICE()                                                                               \
    if (QMediaDevices::defaultAudioOutput().isNull()) {                                                      \
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("ZELMOR_SOUND_SERVER_FILE"))                                 \
            << "the test run's sound server gives no sound device";                                          \
        GTEST_SKIP() << "no sound device on this machine";                                                   \
    }

} // namespace

TEST(WaveImage, ParsesTheGamesSoundsAndRefusesWhatItCannotPlay)
{
    const auto Level = ParseWave(Resource(":/mainwindow/sounds/Wave2.wav"));
    ASSERT_TRUE(Level.has_value());
    EXPECT_EQ(Level->SampleRate, 11025);
    EXPECT_EQ(Level->Channels, 1);
    EXPECT_EQ(Level->BitsPerSample, 8);
    EXPECT_EQ(Level->DataSize, 26411); // the fact chunk lies between "fmt " and "data"
    const auto Collection = ParseWave(Resource(":/mainwindow/sounds/Wave1.wav"));
    ASSERT_TRUE(Collection.has_value());
    EXPECT_EQ(Collection->DataSize, 33095);

    const QByteArray Samples(100, '\x80');
    const auto Stereo = ParseWave(Riff(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", Samples)));
    ASSERT_TRUE(Stereo.has_value());
    EXPECT_EQ(Stereo->DataSize, 100);

    // A chunk of odd size is followed by its pad byte before the next chunk begins.
    const QByteArray Padded =
        Riff(Chunk("fmt ", Format(1, 1, 11025, 8)) + Chunk("LIST", "abc") + Chunk("data", Samples + "\x7f"));
    const auto AfterOdd = ParseWave(Padded);
    ASSERT_TRUE(AfterOdd.has_value());
    EXPECT_EQ(AfterOdd->DataOffset, Padded.indexOf("data") + 8);
    EXPECT_EQ(AfterOdd->DataSize, 101);
    EXPECT_EQ(Padded.mid(AfterOdd->DataOffset, AfterOdd->DataSize), Samples + "\x7f");

    struct TCase
    {
        const char* What;
        QByteArray Image;
    };
    const TCase Refused[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX") + QByteArray(40, '\0')},
        {"compressed", Riff(Chunk("fmt ", Format(2, 1, 11025, 8)) + Chunk("data", Samples))},
        {"24 bits", Riff(Chunk("fmt ", Format(1, 1, 11025, 24)) + Chunk("data", Samples))},
        {"no format", Riff(Chunk("data", Samples))},
        {"short format", Riff(Chunk("fmt ", QByteArray(8, '\0')) + Chunk("data", Samples))},
        {"no data", Riff(Chunk("fmt ", Format(1, 1, 11025, 8)))},
        {"chunk past the end", Riff(Chunk("fmt ", Format(1, 1, 11025, 8))).append("LIST\xff\xff\xff\x7f", 8)},
    };
    for (const TCase& Case : Refused)
        EXPECT_FALSE(ParseWave(Case.Image).has_value()) << Case.What;

    // A data chunk that claims more than the image holds is cut to what is there, to whole frames.
    QByteArray Cut = Riff(Chunk("fmt ", Format(1, 2, 11025, 16)) + Chunk("data", QByteArray(6, '\0')));
    qToLittleEndian<quint32>(1000, Cut.data() + Cut.indexOf("data") + 4);
    const auto Short = ParseWave(Cut);
    ASSERT_TRUE(Short.has_value());
    EXPECT_EQ(Short->DataSize, 4);
}

TEST(WavePlayer, PlaysOnlyWhatItHoldsAndNeverLoopsByDefault)
{
    TWavePlayer Player;
    QSignalSpy Started(&Player, &TWavePlayer::Started);
    EXPECT_FALSE(Player.Active());
    EXPECT_FALSE(Player.StopOthers());
    EXPECT_FALSE(Player.WaitToStop());
    EXPECT_FALSE(Player.Loop());

    Player.Play(); // nothing to play
    EXPECT_EQ(Started.count(), 0);
    EXPECT_FALSE(Player.Active());

    Player.Sound() = Resource(":/mainwindow/sounds/Wave2.wav");
    Player.Play();
    EXPECT_EQ(Started.count(), 1);
    EXPECT_FALSE(Player.Active()); // a one-shot sound
    Player.Stop();
    EXPECT_FALSE(TWavePlayer::SoundPlaying());

    // Not a sound: plays nothing and shows nothing.
    Player.Sound() = QByteArray("not a wave file");
    Player.Play();
    EXPECT_FALSE(TWavePlayer::SoundPlaying());
}

// With a sound device (the test command starts a silent one when the machine has none) the sounds really
// play: asynchronously, as the 8-bit mono sounds they are, a new one cutting off the one playing, and to
// their end.
TEST(WavePlayer, PlaysThroughTheSoundDevice)
{
    REQUIRE_SOUND_DEVICE();
    TWavePlayer Level;
    TWavePlayer Collection;
    Level.Sound() = Resource(":/mainwindow/sounds/Wave2.wav");
    Collection.Sound() = Resource(":/mainwindow/sounds/Wave1.wav");
    const QStringList OneByteStream{QStringLiteral("u8 1ch 11025Hz")};

    Level.Play();
    EXPECT_TRUE(TWavePlayer::SoundPlaying());
    EXPECT_EQ(OwnSoundStreams(), OneByteStream);
    QTest::qWait(300);
    Collection.Play();
    EXPECT_TRUE(TWavePlayer::SoundPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return OwnSoundStreams() == OneByteStream; }, 2000))
        << OwnSoundStreams().value_or(QStringList{"no server"}).join(", ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !TWavePlayer::SoundPlaying(); }, 6000));

    // Looping keeps a short sound going until Stop: long past the end of its first round its stream is
    // open and playing (sampled for a while, as the output is idle for a moment at each restart).
    TWavePlayer Short;
    QByteArray Tone(2756, '\x60'); // a quarter of a second
    for (qsizetype i = 0; i < Tone.size(); i += 50)
        Tone.replace(i, 25, QByteArray(25, '\xa0'));
    Short.Sound() = Riff(Chunk("fmt ", Format(1, 1, 11025, 8)) + Chunk("data", Tone));
    Short.SetLoop(true);
    Short.SetActive(true);
    EXPECT_TRUE(Short.Active());
    QTest::qWait(3000);
    EXPECT_EQ(OwnSoundStreams(), OneByteStream);
    EXPECT_TRUE(QTest::qWaitFor([] { return TWavePlayer::SoundPlaying(); }, 1000));
    Short.SetActive(false);
    EXPECT_FALSE(TWavePlayer::SoundPlaying());
}

// The sound of a win, through the window: it plays to its end, then the program lets the sound device go
// until the next sound.
TEST_F(MainWindowTest, TheWinSoundLetsTheSoundDeviceGoOnceItHasPlayed)
{
    REQUIRE_SOUND_DEVICE();
    Store({{"NiveisF", SolvedFlags({0, 1, 2, 3})}});
    Start();
    QElapsedTimer SinceSound;
    QObject::connect(Form->Wave2, &TWavePlayer::Started, [&] { SinceSound.start(); });
    const auto NoStream = [] {
        const std::optional<QStringList> Streams = OwnSoundStreams();
        return Streams && Streams->isEmpty();
    };

    Play(SolutionOf(4));
    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    ASSERT_TRUE(SinceSound.isValid());
    EXPECT_EQ(OwnSoundStreams(), QStringList{"u8 1ch 11025Hz"});
    EXPECT_TRUE(QTest::qWaitFor(NoStream, 6000)) << "the stream is still open after the sound";
    EXPECT_GE(SinceSound.elapsed(), 2395) << "the sound (2.4 s) was cut off";

    Play(SolutionOf(5));
    ASSERT_EQ(Dialogs.Seen.size(), 2u);
    EXPECT_EQ(OwnSoundStreams(), QStringList{"u8 1ch 11025Hz"});
    EXPECT_TRUE(QTest::qWaitFor(NoStream, 6000));
}

TEST(LevelText, OnlyNumbersOfLevelsNameALevel)
{
    const std::pair<const char*, int> Levels[] = {{"0", 0},       {"7", 7},     {"007", 7},
                                                  {"1775", 1775}, {" 12 ", 12}, {"+3", 3}};
    for (const auto& [Text, Number] : Levels)
        EXPECT_EQ(ParseLevelText(QString::fromLatin1(Text)), std::optional<int>(Number)) << Text;
    for (const char* Text : {"", " ", "abc", "-1", "1776", "99999", "12a", "0x10", "1.5", "9999999999999"})
        EXPECT_EQ(ParseLevelText(QString::fromLatin1(Text)), std::nullopt) << Text;
    // A NUL character inside, as a paste may bring it.
    for (const QString& Text : {QString::fromLatin1("12\0abc", 6), QString::fromLatin1("7\0", 2)})
        EXPECT_EQ(ParseLevelText(Text), std::nullopt) << Text.toStdString();
}

TEST(ElapsedTime, ShownAsHoursMinutesSecondsAndWrappingAtMidnight)
{
    auto At = [](int H, int M, double S) { return (H * 3600 + M * 60 + S) / 86400.0; };
    struct TCase
    {
        double Now;
        double Start;
        const char* Shown;
    };
    const TCase Cases[] = {
        {At(12, 0, 0), At(12, 0, 0), "00:00:00"},
        {At(13, 2, 3), At(12, 0, 0), "01:02:03"},
        {At(12, 0, 0.9996), At(12, 0, 0), "00:00:01"}, // rounded to the millisecond first
        {At(12, 0, 0.9994), At(12, 0, 0), "00:00:00"},
        {At(0, 1, 15), At(23, 59, 0), "00:02:15"}, // past midnight
        {At(9, 30, 5), 0, "09:30:05"},             // no level started: the time of day
        {At(23, 59, 59), At(0, 0, 0), "23:59:59"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ElapsedText(Case.Now, Case.Start), Case.Shown) << Case.Shown;
    EXPECT_DOUBLE_EQ(TimeOfDay(QTime(6, 0)), 0.25);
}

TEST(ErrorBox, AppendsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    const std::pair<QString, QString> Cases[] = {
        {"Erro: Valor não criado", "Erro: Valor não criado."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"Ends with a stop.", "Ends with a stop."},
        {"Ends with a bracket)", "Ends with a bracket)"},
        {"Ends with a quote'", "Ends with a quote'"},
        {"Level 12", "Level 12."},
        {"Não", "Não."},
        {"", ""},
    };
    for (const auto& [Text, Shown] : Cases)
        EXPECT_EQ(ErrorBoxText(Text), Shown) << Text.toStdString();
}
