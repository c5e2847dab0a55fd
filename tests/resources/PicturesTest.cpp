// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures of the two windows as the program loads them from its resources: glyphs, flags, markers
// and the icon, and that the committed files are what tools/pictures draws.

#include "AssetFiles.h"

#include <QImage>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Olive = qRgb(128, 128, 0);
constexpr QRgb Grey = qRgb(128, 128, 128);
constexpr QRgb White = qRgb(255, 255, 255);

QImage Load(const QString& Path)
{
    QImageReader Reader(Path);
    const QImage Image = Reader.read();
    EXPECT_FALSE(Image.isNull()) << qPrintable(Path) << ": " << qPrintable(Reader.errorString());
    return Image;
}

QRgb Opaque(const QImage& Image, int x, int y)
{
    return Image.pixel(x, y) | 0xFF000000;
}

// Rough colour names, loose enough for JPEG and smooth edges.
bool IsRed(QRgb c)
{
    return qRed(c) >= 150 && qGreen(c) < 100 && qBlue(c) < 100;
}
bool IsGreen(QRgb c)
{
    return qGreen(c) >= 80 && qRed(c) < 60 && qBlue(c) < 60;
}
bool IsBlue(QRgb c)
{
    return qBlue(c) >= 80 && qRed(c) < 60 && qGreen(c) < 60;
}
bool IsYellow(QRgb c)
{
    return qRed(c) >= 180 && qGreen(c) >= 180 && qBlue(c) < 100;
}

struct GlyphCase
{
    const char* resource;
    int size; // of each of the two images
};

const GlyphCase kGlyphs[] = {
    {":/mainwindow/glyphs/Novo.bmp", 16},       {":/mainwindow/glyphs/Refazer.bmp", 16},
    {":/mainwindow/glyphs/Undo.bmp", 14},       {":/mainwindow/glyphs/GravarNivel.bmp", 16},
    {":/mainwindow/glyphs/ReporNivel.bmp", 16}, {":/mainwindow/glyphs/Musica.bmp", 16},
    {":/mainwindow/glyphs/Lista.bmp", 16},      {":/mainwindow/glyphs/URLSpeedButton2.bmp", 16},
    {":/mainwindow/glyphs/Ajuda.bmp", 16},      {":/mainwindow/glyphs/Sair.bmp", 16},
    {":/music/glyphs/Ficheiros.bmp", 16},       {":/music/glyphs/Pasta.bmp", 16},
    {":/music/glyphs/Abrir.bmp", 16},           {":/music/glyphs/Limpar.bmp", 16},
    {":/music/glyphs/Eliminar.bmp", 16},        {":/music/glyphs/Gravar.bmp", 16},
    {":/music/glyphs/Fechar.bmp", 16},
};

// Each glyph: the enabled image left, the disabled one right; the bottom-left pixel gives the transparent
// colour; the disabled image is a grey shape over a white copy one pixel down-right, drawn where the
// enabled image is drawn.
TEST(Glyphs, AreEnabledAndDisabledImagesOnATransparentColour)
{
    for (const GlyphCase& g : kGlyphs) {
        SCOPED_TRACE(g.resource);
        const QImage Image = Load(g.resource);
        ASSERT_EQ(Image.size(), QSize(2 * g.size, g.size));
        const QRgb Key = Opaque(Image, 0, g.size - 1);
        EXPECT_EQ(Key, Olive);
        int Drawn = 0, GreyCount = 0, WhiteCount = 0;
        bool Differ = false;
        for (int y = 0; y < g.size; ++y) {
            for (int x = 0; x < g.size; ++x) {
                const QRgb Enabled = Opaque(Image, x, y);
                const QRgb Disabled = Opaque(Image, g.size + x, y);
                Drawn += Enabled != Key;
                Differ = Differ || Enabled != Disabled;
                ASSERT_TRUE(Disabled == Key || Disabled == Grey || Disabled == White) << x << "," << y;
                if (Disabled == Grey) {
                    ++GreyCount;
                    EXPECT_NE(Enabled, Key) << "grey where nothing is drawn at " << x << "," << y;
                    if (x + 1 < g.size && y + 1 < g.size) {
                        const QRgb Below = Opaque(Image, g.size + x + 1, y + 1);
                        EXPECT_TRUE(Below == Grey || Below == White) << "no white copy at " << x << "," << y;
                    }
                }
                WhiteCount += Disabled == White;
            }
        }
        EXPECT_GT(Drawn, g.size * g.size / 8) << "the enabled image is nearly empty";
        EXPECT_GT(GreyCount, 0);
        EXPECT_GT(WhiteCount, 0);
        EXPECT_TRUE(Differ);
    }
}

TEST(Markers, AreDiscsOnOliveCorners)
{
    const struct
    {
        const char* resource;
        QRgb disc;
    } Markers[] = {{":/mainwindow/markers/nFeito.bmp", qRgb(0, 255, 0)},
                   {":/mainwindow/markers/NNFeito.bmp", qRgb(255, 0, 0)}};
    for (const auto& m : Markers) {
        SCOPED_TRACE(m.resource);
        const QImage Image = Load(m.resource);
        ASSERT_EQ(Image.size(), QSize(15, 15));
        for (const QPoint Corner :
             {QPoint(0, 0), QPoint(14, 0), QPoint(0, 14), QPoint(14, 14), QPoint(1, 1)}) {
            EXPECT_EQ(Opaque(Image, Corner.x(), Corner.y()), Olive) << Corner.x() << "," << Corner.y();
        }
        // Round and 15 pixels across: the disc reaches every edge at its middle.
        for (const QPoint p : {QPoint(7, 7), QPoint(7, 0), QPoint(0, 7), QPoint(14, 7), QPoint(7, 14),
                               QPoint(3, 3), QPoint(11, 11)}) {
            EXPECT_EQ(Opaque(Image, p.x(), p.y()), m.disc) << p.x() << "," << p.y();
        }
        QSet<QRgb> Colours;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                Colours.insert(Opaque(Image, x, y));
            }
        }
        EXPECT_EQ(Colours, (QSet<QRgb>{Olive, m.disc})) << "a solid disc with hard edges";
    }
}

// The flags go through Qt's JPEG reader as the status bar loads them.
TEST(Flags, DecodeAt21By14WithTheirColoursInPlace)
{
    const struct
    {
        const char* resource;
        std::vector<QPoint> red, green, blue, yellow;
    } Flags[] = {
        // Portugal: green hoist, red fly, the yellow sphere on the border between them.
        {":/mainwindow/flags/bPT.jpg",
         {{18, 2}, {18, 11}, {14, 7}, {20, 0}},
         {{2, 2}, {2, 11}, {0, 0}, {6, 13}},
         {},
         {{5, 7}, {11, 7}}},
        // The Union flag: blue in the corner fields, the red cross through the middle.
        {":/mainwindow/flags/bUK.jpg",
         {{10, 6}, {10, 7}, {10, 0}, {10, 13}, {0, 6}, {20, 7}},
         {},
         {{5, 0}, {15, 0}, {5, 13}, {15, 13}, {0, 3}, {20, 3}, {0, 10}, {20, 10}},
         {}},
    };
    for (const auto& f : Flags) {
        SCOPED_TRACE(f.resource);
        ASSERT_EQ(QImageReader(f.resource).format(), "jpeg");
        const QImage Image = Load(f.resource);
        ASSERT_EQ(Image.size(), QSize(21, 14));
        const auto Check = [&](const std::vector<QPoint>& Points, bool (*is)(QRgb), const char* Name) {
            for (const QPoint p : Points) {
                const QRgb c = Image.pixel(p);
                EXPECT_TRUE(is(c)) << Name << " expected at " << p.x() << "," << p.y() << ", found "
                                   << qRed(c) << "," << qGreen(c) << "," << qBlue(c);
            }
        };
        Check(f.red, IsRed, "red");
        Check(f.green, IsGreen, "green");
        Check(f.blue, IsBlue, "blue");
        Check(f.yellow, IsYellow, "yellow");
    }
}

// The icon at every size: transparent corners, yellow centre, red diamond, green arrowheads; up to 48
// pixels flat colours only.
TEST(Icon, IsTheDiamondWithArrowheadsAtEverySize)
{
    std::vector<std::pair<QString, int>> Icons = {{":/mainwindow/icon.png", 32}};
    for (int Size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        Icons.emplace_back(QStringLiteral(RESOURCES_DIR "/icon/hicolor/%1x%1/zelmor-sokoban.png").arg(Size),
                           Size);
    }
    for (const auto& [path, n] : Icons) {
        SCOPED_TRACE(qPrintable(path));
        const QImage Image = Load(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(Image.size(), QSize(n, n));
        for (const QPoint Corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)}) {
            EXPECT_EQ(qAlpha(Image.pixel(Corner)), 0);
        }
        const int c = n / 2;
        EXPECT_TRUE(IsYellow(Image.pixel(c, c)) && IsYellow(Image.pixel(c - 1, c - 1))) << "centre";
        EXPECT_TRUE(IsRed(Image.pixel(c, n / 4)) && IsRed(Image.pixel(n - 1 - n / 4, c))) << "diamond";
        const int Tip = n * 3 / 64;
        for (const QPoint p :
             {QPoint(c, Tip), QPoint(c, n - 1 - Tip), QPoint(Tip, c), QPoint(n - 1 - Tip, c)}) {
            EXPECT_TRUE(IsGreen(Image.pixel(p))) << "arrowhead at " << p.x() << "," << p.y();
        }
        if (n <= 48) {
            QSet<QRgb> Colours;
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    const QRgb p = Image.pixel(x, y);
                    ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << "soft edge at " << x << "," << y;
                    Colours.insert(p);
                }
            }
            EXPECT_LE(Colours.size(), 16);
        }
    }
}

// The Windows icon holds the 16, 32, 48 and 256 pixel drawings, each as the PNG of that size shows it.
TEST(Icon, WindowsIconHoldsFourSizesOfTheSameDrawings)
{
    const QString Path = QStringLiteral(RESOURCES_DIR "/icon/zelmor-sokoban.ico");
    const QByteArray Bytes = ReadAll(Path);
    ASSERT_GE(Bytes.size(), 6 + 4 * 16);
    EXPECT_EQ(Bytes.left(6), QByteArray("\0\0\1\0\4\0", 6)); // reserved, icon, four entries
    QImageReader Reader(Path, "ico");
    ASSERT_EQ(Reader.imageCount(), 4);
    const int Sizes[] = {16, 32, 48, 256};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Reader.jumpToImage(i));
        const QImage Entry = Reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage Png =
            Load(QStringLiteral(RESOURCES_DIR "/icon/hicolor/%1x%1/zelmor-sokoban.png").arg(Sizes[i]))
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(Entry.size(), QSize(Sizes[i], Sizes[i]));
        EXPECT_TRUE(Entry == Png) << "entry " << i << " differs from the " << Sizes[i] << " pixel PNG";
    }
}

TEST(PictureFiles, AreWhatTheDrawingToolMakes)
{
    const QStringList Made = ExpectToolMakesCommittedFiles(QStringLiteral(MAKE_PICTURES), RESOURCES_DIR);
    EXPECT_EQ(Made.size(), 17 + 2 + 2 + 1 + 8 + 1);
    // What the program carries is the committed files: the resource paths of the glyphs, flags and markers
    // are their file paths under resources/.
    QStringList Carried = {":/mainwindow/flags/bUK.jpg", ":/mainwindow/flags/bPT.jpg",
                           ":/mainwindow/markers/nFeito.bmp", ":/mainwindow/markers/NNFeito.bmp"};
    for (const GlyphCase& g : kGlyphs) {
        Carried << g.resource;
    }
    for (const QString& Resource : Carried) {
        EXPECT_TRUE(ReadAll(Resource) == ReadAll(QStringLiteral(RESOURCES_DIR "/") + Resource.mid(2)))
            << qPrintable(Resource);
    }
    EXPECT_TRUE(ReadAll(":/mainwindow/icon.png") == ReadAll(RESOURCES_DIR "/icon/zelmor-sokoban.png"));
}

} // namespace
