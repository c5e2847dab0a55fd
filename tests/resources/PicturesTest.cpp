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

QImage Load(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << qPrintable(path) << ": " << qPrintable(reader.errorString());
    return image;
}

QRgb Opaque(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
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
        const QImage image = Load(g.resource);
        ASSERT_EQ(image.size(), QSize(2 * g.size, g.size));
        const QRgb key = Opaque(image, 0, g.size - 1);
        EXPECT_EQ(key, Olive);
        int drawn = 0, grey = 0, white = 0;
        bool differ = false;
        for (int y = 0; y < g.size; ++y) {
            for (int x = 0; x < g.size; ++x) {
                const QRgb enabled = Opaque(image, x, y);
                const QRgb disabled = Opaque(image, g.size + x, y);
                drawn += enabled != key;
                differ = differ || enabled != disabled;
                ASSERT_TRUE(disabled == key || disabled == Grey || disabled == White) << x << "," << y;
                if (disabled == Grey) {
                    ++grey;
                    EXPECT_NE(enabled, key) << "grey where nothing is drawn at " << x << "," << y;
                    if (x + 1 < g.size && y + 1 < g.size) {
                        const QRgb below = Opaque(image, g.size + x + 1, y + 1);
                        EXPECT_TRUE(below == Grey || below == White) << "no white copy at " << x << "," << y;
                    }
                }
                white += disabled == White;
            }
        }
        EXPECT_GT(drawn, g.size * g.size / 8) << "the enabled image is nearly empty";
        EXPECT_GT(grey, 0);
        EXPECT_GT(white, 0);
        EXPECT_TRUE(differ);
    }
}

TEST(Markers, AreDiscsOnOliveCorners)
{
    const struct
    {
        const char* resource;
        QRgb disc;
    } markers[] = {{":/mainwindow/markers/nFeito.bmp", qRgb(0, 255, 0)},
                   {":/mainwindow/markers/NNFeito.bmp", qRgb(255, 0, 0)}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.resource);
        const QImage image = Load(m.resource);
        ASSERT_EQ(image.size(), QSize(15, 15));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(14, 0), QPoint(0, 14), QPoint(14, 14), QPoint(1, 1)}) {
            EXPECT_EQ(Opaque(image, corner.x(), corner.y()), Olive) << corner.x() << "," << corner.y();
        }
        // Round and 15 pixels across: the disc reaches every edge at its middle.
        for (const QPoint p : {QPoint(7, 7), QPoint(7, 0), QPoint(0, 7), QPoint(14, 7), QPoint(7, 14),
                               QPoint(3, 3), QPoint(11, 11)}) {
            EXPECT_EQ(Opaque(image, p.x(), p.y()), m.disc) << p.x() << "," << p.y();
        }
        QSet<QRgb> colours;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                colours.insert(Opaque(image, x, y));
            }
        }
        EXPECT_EQ(colours, (QSet<QRgb>{Olive, m.disc})) << "a solid disc with hard edges";
    }
}

// The flags go through Qt's JPEG reader as the status bar loads them.
TEST(Flags, DecodeAt21By14WithTheirColoursInPlace)
{
    const struct
    {
        const char* resource;
        std::vector<QPoint> red, green, blue, yellow;
    } flags[] = {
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
    for (const auto& f : flags) {
        SCOPED_TRACE(f.resource);
        ASSERT_EQ(QImageReader(f.resource).format(), "jpeg");
        const QImage image = Load(f.resource);
        ASSERT_EQ(image.size(), QSize(21, 14));
        const auto check = [&](const std::vector<QPoint>& points, bool (*is)(QRgb), const char* name) {
            for (const QPoint p : points) {
                const QRgb c = image.pixel(p);
                EXPECT_TRUE(is(c)) << name << " expected at " << p.x() << "," << p.y() << ", found "
                                   << qRed(c) << "," << qGreen(c) << "," << qBlue(c);
            }
        };
        check(f.red, IsRed, "red");
        check(f.green, IsGreen, "green");
        check(f.blue, IsBlue, "blue");
        check(f.yellow, IsYellow, "yellow");
    }
}

// The icon at every size: transparent corners, yellow centre, red diamond, green arrowheads; up to 48
// pixels flat colours only.
TEST(Icon, IsTheDiamondWithArrowheadsAtEverySize)
{
    std::vector<std::pair<QString, int>> icons = {{":/mainwindow/icon.png", 32}};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icons.emplace_back(QStringLiteral(RESOURCES_DIR "/icon/hicolor/%1x%1/zelmor-sokoban.png").arg(size),
                           size);
    }
    for (const auto& [path, n] : icons) {
        SCOPED_TRACE(qPrintable(path));
        const QImage image = Load(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(n, n));
        for (const QPoint corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        }
        const int c = n / 2;
        EXPECT_TRUE(IsYellow(image.pixel(c, c)) && IsYellow(image.pixel(c - 1, c - 1))) << "centre";
        EXPECT_TRUE(IsRed(image.pixel(c, n / 4)) && IsRed(image.pixel(n - 1 - n / 4, c))) << "diamond";
        const int tip = n * 3 / 64;
        for (const QPoint p :
             {QPoint(c, tip), QPoint(c, n - 1 - tip), QPoint(tip, c), QPoint(n - 1 - tip, c)}) {
            EXPECT_TRUE(IsGreen(image.pixel(p))) << "arrowhead at " << p.x() << "," << p.y();
        }
        if (n <= 48) {
            QSet<QRgb> colours;
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    const QRgb p = image.pixel(x, y);
                    ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << "soft edge at " << x << "," << y;
                    colours.insert(p);
                }
            }
            EXPECT_LE(colours.size(), 16);
        }
    }
}

// The Windows icon holds the 16, 32, 48 and 256 pixel drawings, each as the PNG of that size shows it.
TEST(Icon, WindowsIconHoldsFourSizesOfTheSameDrawings)
{
    const QString path = QStringLiteral(RESOURCES_DIR "/icon/zelmor-sokoban.ico");
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 6 + 4 * 16);
    EXPECT_EQ(bytes.left(6), QByteArray("\0\0\1\0\4\0", 6)); // reserved, icon, four entries
    QImageReader reader(path, "ico");
    ASSERT_EQ(reader.imageCount(), 4);
    const int sizes[] = {16, 32, 48, 256};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage entry = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage png =
            Load(QStringLiteral(RESOURCES_DIR "/icon/hicolor/%1x%1/zelmor-sokoban.png").arg(sizes[i]))
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(entry.size(), QSize(sizes[i], sizes[i]));
        EXPECT_TRUE(entry == png) << "entry " << i << " differs from the " << sizes[i] << " pixel PNG";
    }
}

TEST(PictureFiles, AreWhatTheDrawingToolMakes)
{
    const QStringList made = ExpectToolMakesCommittedFiles(QStringLiteral(MAKE_PICTURES), RESOURCES_DIR);
    EXPECT_EQ(made.size(), 17 + 2 + 2 + 1 + 8 + 1);
    // What the program carries is the committed files: the resource paths of the glyphs, flags and markers
    // are their file paths under resources/.
    QStringList carried = {":/mainwindow/flags/bUK.jpg", ":/mainwindow/flags/bPT.jpg",
                           ":/mainwindow/markers/nFeito.bmp", ":/mainwindow/markers/NNFeito.bmp"};
    for (const GlyphCase& g : kGlyphs) {
        carried << g.resource;
    }
    for (const QString& resource : carried) {
        EXPECT_TRUE(ReadAll(resource) == ReadAll(QStringLiteral(RESOURCES_DIR "/") + resource.mid(2)))
            << qPrintable(resource);
    }
    EXPECT_TRUE(ReadAll(":/mainwindow/icon.png") == ReadAll(RESOURCES_DIR "/icon/zelmor-sokoban.png"));
}

} // namespace
