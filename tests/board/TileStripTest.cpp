// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's tile strip: format, colours and geometry of the eight tiles, and that the committed file is
// what the drawing tool makes.

#include "Sokoban.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr QRgb SkyBlue = qRgb(166, 202, 240);
constexpr QRgb PaleGreen = qRgb(192, 220, 192);
constexpr QRgb Grey = qRgb(160, 160, 164);
constexpr QRgb GoalYellow = qRgb(224, 224, 0);
constexpr QRgb Purple = qRgb(128, 0, 128);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Ochre = qRgb(224, 192, 64);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Olive = qRgb(96, 128, 0);
constexpr QRgb DarkGreen = qRgb(0, 64, 0);
constexpr QRgb Teal = qRgb(0, 128, 128);

QByteArray StripBytes()
{
    TileBitmap(); // brings the board's resources in
    QFile File(QStringLiteral(":/SOKOBAN"));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class TileStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Strip = QImage::fromData(StripBytes(), "BMP");
        ASSERT_FALSE(Strip.isNull());
    }
    QRgb At(int Code, int x, int y) const { return Strip.pixel(x, Code * 20 + y) | 0xFF000000; }
    QImage Strip;
};

TEST_F(TileStrip, IsAnEightBitBitmapWithAColourTable)
{
    const QByteArray Bmp = StripBytes();
    ASSERT_GE(Bmp.size(), 54);
    const auto U16 = [&](int at) { return quint8(Bmp[at]) | quint8(Bmp[at + 1]) << 8; };
    EXPECT_EQ(Bmp.left(2), "BM");
    EXPECT_EQ(U16(28), 8); // bits per pixel
    EXPECT_EQ(U16(30), 0); // uncompressed
    EXPECT_GT(U16(46), 0); // colours in the table
    EXPECT_EQ(Strip.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Strip.size(), QSize(20, 160));
}

// Floor and goal: the ground colour with square outlines 1, 4 and 7 pixels inside the edge.
TEST_F(TileStrip, FloorAndGoalHaveThreeOutlines)
{
    const struct
    {
        int code;
        QRgb ground, lines;
    } Tiles[] = {{0, SkyBlue, PaleGreen}, {1, Grey, GoalYellow}};
    for (const auto& t : Tiles) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const int Inset = std::min({x, y, 19 - x, 19 - y});
                const QRgb Expected = (Inset == 1 || Inset == 4 || Inset == 7) ? t.lines : t.ground;
                ASSERT_EQ(At(t.code, x, y), Expected) << "tile " << t.code << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(TileStrip, WallIsOffsetBrickCourses)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const int Course = y / 5;
            const bool MortarRow = y % 5 == 0;
            const bool Joint = Course % 2 == 0 ? (x == 0 || x == 11) : (x == 5 || x == 17);
            ASSERT_EQ(At(6, x, y), MortarRow || Joint ? DarkGreen : Olive) << x << "," << y;
        }
    }
}

TEST_F(TileStrip, PlainIsTealAllOver)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(At(7, x, y), Teal);
        }
    }
}

struct Sample
{
    int code, x, y;
    QRgb colour;
};

TEST_F(TileStrip, BoxesAndPlayersAtTheirLandmarks)
{
    const Sample Samples[] = {
        // Box on floor: floor edge and outline, purple then red frame, yellow field, red cross edged in
        // purple, purple marks at the middle of the sides.
        {2, 0, 0, SkyBlue},
        {2, 1, 1, PaleGreen},
        {2, 1, 10, PaleGreen},
        {2, 2, 2, Purple},
        {2, 17, 10, Purple},
        {2, 3, 3, Red},
        {2, 16, 9, Red},
        {2, 4, 4, Red},
        {2, 15, 4, Red},
        {2, 9, 9, Red},
        {2, 10, 9, Red},
        {2, 6, 6, Red},
        {2, 7, 6, Purple},
        {2, 5, 6, Purple},
        {2, 9, 6, Yellow},
        {2, 7, 4, Yellow},
        {2, 9, 4, Purple},
        {2, 4, 10, Purple},
        {2, 15, 9, Purple},
        {2, 10, 15, Purple},
        // Box on goal: goal edge and outline, ochre instead of red, pale green instead of yellow.
        {3, 0, 0, Grey},
        {3, 1, 1, GoalYellow},
        {3, 2, 2, Purple},
        {3, 3, 3, Ochre},
        {3, 6, 6, Ochre},
        {3, 7, 6, Purple},
        {3, 9, 6, PaleGreen},
        {3, 9, 4, Purple},
        // Player: yellow centre four across, red diamond ten across, green triangles to 2 pixels from the
        // edge, floor or goal around.
        {4, 8, 9, Yellow},
        {4, 11, 10, Yellow},
        {4, 7, 9, Red},
        {4, 5, 9, Red},
        {4, 14, 10, Red},
        {4, 9, 5, Red},
        {4, 10, 14, Red},
        {4, 9, 7, Red},
        {4, 4, 9, Green},
        {4, 2, 9, Green},
        {4, 9, 2, Green},
        {4, 10, 17, Green},
        {4, 17, 10, Green},
        {4, 4, 7, Green},
        {4, 2, 8, SkyBlue},
        {4, 9, 1, PaleGreen},
        {4, 1, 9, PaleGreen},
        {4, 0, 0, SkyBlue},
        {4, 5, 5, SkyBlue},
        {5, 9, 9, Yellow},
        {5, 5, 9, Red},
        {5, 9, 2, Green},
        {5, 0, 0, Grey},
        {5, 1, 1, GoalYellow},
    };
    for (const Sample& s : Samples) {
        EXPECT_EQ(At(s.code, s.x, s.y), s.colour) << "tile " << s.code << " at " << s.x << "," << s.y;
    }
    // The figure is symmetric about both centre lines of the tile.
    for (int Code : {2, 4}) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                ASSERT_EQ(At(Code, x, y), At(Code, 19 - x, y)) << Code << ": " << x << "," << y;
                ASSERT_EQ(At(Code, x, y), At(Code, x, 19 - y)) << Code << ": " << x << "," << y;
            }
        }
    }
}

TEST(TileStripFile, IsWhatTheDrawingToolMakes)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Out = Dir.filePath(QStringLiteral("strip.bmp"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(MAKE_TILES), {Out}), 0);
    QFile Made(Out);
    QFile Committed(QStringLiteral(COMMITTED_STRIP));
    ASSERT_TRUE(Made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Committed.open(QIODevice::ReadOnly));
    const QByteArray Bytes = Made.readAll();
    EXPECT_EQ(Bytes, Committed.readAll()) << "run the 'tiles' build target and commit the strip";
    EXPECT_EQ(Bytes, StripBytes()) << "the program carries another strip than the committed one";
}

} // namespace
