// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two success sounds as the main window carries them: the RIFF WAVE layout of each file, a clean
// waveform, that Qt's sound player loads them, and that the committed files are what tools/sounds makes.

#include "AssetFiles.h"

#include <QSoundEffect>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

quint32 U32(const QByteArray& b, int at)
{
    return quint8(b[at]) | quint8(b[at + 1]) << 8 | quint8(b[at + 2]) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 U16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

struct SoundCase
{
    const char* resource;
    int fileSize;
    int formatSize; // 16, or 18 with the extra-size field
    int samples;
};

const SoundCase kSounds[] = {
    {":/mainwindow/sounds/Wave2.wav", 26470, 18, 26411}, // a solved level, about 2.4 s
    {":/mainwindow/sounds/Wave1.wav", 33152, 16, 33095}, // the whole collection, about 3.0 s
};

TEST(Sounds, AreRiffWaveFilesLaidOutChunkByChunk)
{
    for (const SoundCase& s : kSounds) {
        SCOPED_TRACE(s.resource);
        const QByteArray b = ReadAll(s.resource);
        ASSERT_EQ(b.size(), s.fileSize);
        EXPECT_EQ(b.mid(0, 4), "RIFF");
        EXPECT_EQ(U32(b, 4), quint32(s.fileSize - 8));
        EXPECT_EQ(b.mid(8, 4), "WAVE");
        // "fmt ": PCM, mono, 11025 samples and bytes a second, one byte a block, 8 bits.
        EXPECT_EQ(b.mid(12, 4), "fmt ");
        ASSERT_EQ(U32(b, 16), quint32(s.formatSize));
        EXPECT_EQ(U16(b, 20), 1);
        EXPECT_EQ(U16(b, 22), 1);
        EXPECT_EQ(U32(b, 24), 11025u);
        EXPECT_EQ(U32(b, 28), 11025u);
        EXPECT_EQ(U16(b, 32), 1);
        EXPECT_EQ(U16(b, 34), 8);
        if (s.formatSize == 18) {
            EXPECT_EQ(U16(b, 36), 0) << "extra-size field";
        }
        const int Fact = 20 + s.formatSize;
        EXPECT_EQ(b.mid(Fact, 4), "fact");
        EXPECT_EQ(U32(b, Fact + 4), 4u);
        EXPECT_EQ(U32(b, Fact + 8), quint32(s.samples));
        const int Data = Fact + 12;
        EXPECT_EQ(b.mid(Data, 4), "data");
        EXPECT_EQ(U32(b, Data + 4), quint32(s.samples));
        // The odd-sized data chunk is followed by its pad byte, which ends the file.
        EXPECT_EQ(Data + 8 + s.samples + 1, s.fileSize);
        EXPECT_EQ(b.back(), '\0');
    }
}

// 8-bit unsigned samples around 128: loud enough, never at the limits (no clipping), centred (no DC
// offset), and starting and ending at silence (no click).
TEST(Sounds, AreCleanWaveforms)
{
    for (const SoundCase& s : kSounds) {
        SCOPED_TRACE(s.resource);
        const QByteArray b = ReadAll(s.resource);
        ASSERT_EQ(b.size(), s.fileSize);
        const QByteArray Pcm = b.mid(s.fileSize - 1 - s.samples, s.samples);
        int Peak = 0;
        qint64 Sum = 0;
        for (char c : Pcm) {
            const int v = quint8(c) - 128;
            Peak = std::max(Peak, std::abs(v));
            Sum += v;
        }
        EXPECT_GE(Peak, 96);
        EXPECT_LE(Peak, 120);
        EXPECT_LT(std::abs(double(Sum) / s.samples), 0.5);
        const auto Level = [&](int i) { return std::abs(quint8(Pcm[i]) - 128); };
        EXPECT_LE(Level(0), 1);
        for (int i = 0; i < 11; ++i) { // the first millisecond rises gently
            EXPECT_LE(Level(i), 8) << "sample " << i;
        }
        for (int i = s.samples - 110; i < s.samples; ++i) { // the last 10 ms are silent
            EXPECT_LE(Level(i), 1) << "sample " << i;
        }
    }
}

TEST(Sounds, LoadInQtsSoundPlayer)
{
    for (const SoundCase& s : kSounds) {
        SCOPED_TRACE(s.resource);
        QSoundEffect Effect;
        Effect.setSource(QUrl(QStringLiteral("qrc") + s.resource));
        QTRY_VERIFY_WITH_TIMEOUT(
            Effect.status() != QSoundEffect::Loading && Effect.status() != QSoundEffect::Null, 5000);
        EXPECT_EQ(Effect.status(), QSoundEffect::Ready);
    }
}

TEST(SoundFiles, AreWhatTheSoundToolMakes)
{
    const QStringList Made =
        ExpectToolMakesCommittedFiles(QStringLiteral(MAKE_SOUNDS), RESOURCES_DIR "/sounds");
    EXPECT_EQ(Made, (QStringList{"Wave1.wav", "Wave2.wav"}));
    EXPECT_TRUE(ReadAll(":/mainwindow/sounds/Wave1.wav") == ReadAll(RESOURCES_DIR "/sounds/Wave1.wav"));
    EXPECT_TRUE(ReadAll(":/mainwindow/sounds/Wave2.wav") == ReadAll(RESOURCES_DIR "/sounds/Wave2.wav"));
}

} // namespace
