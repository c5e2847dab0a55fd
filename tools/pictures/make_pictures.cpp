// Draws every picture of the game and writes it under a resources folder:
//
//   make_pictures RESOURCES
//       mainwindow/glyphs/<button>.bmp    the main window's button glyphs (enabled | disabled)
//       music/glyphs/<button>.bmp         the play-list window's button glyphs
//       mainwindow/flags/bUK.jpg, bPT.jpg the language flags, 21 x 14
//       mainwindow/markers/nFeito.bmp, NNFeito.bmp   the solved and unsolved markers, 15 x 15
//       icon/zelmor-sokoban.png           the window icon, 32 x 32
//       icon/hicolor/<N>x<N>/zelmor-sokoban.png      the icon drawn at each desktop size
//       icon/zelmor-sokoban.ico           the Windows icon (16, 32, 48 and 256)
//
//   make_pictures --sheet OUT.png RESOURCES
//       a contact sheet of the pictures found under RESOURCES, enlarged 8 times, for looking them over
//
// The pictures are committed under resources/; the "pictures" build target re-runs this tool and a test
// checks that the committed files are what it makes.

#include "Encoders.h"
#include "Glyphs.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cstdio>
#include <exception>
#include <map>

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kIcoSizes[] = {16, 32, 48, 256};
constexpr int kJpegQuality = 95;

// Every file the tool writes, by its path under the resources folder.
std::map<QString, QByteArray> AllPictures()
{
    std::map<QString, QByteArray> files;
    for (const Glyph& glyph : MainWindowGlyphs()) {
        files["mainwindow/glyphs/" + QString::fromStdString(glyph.name) + ".bmp"] =
            EncodeBmp(GlyphPicture(glyph));
    }
    for (const Glyph& glyph : PlayListGlyphs()) {
        files["music/glyphs/" + QString::fromStdString(glyph.name) + ".bmp"] = EncodeBmp(GlyphPicture(glyph));
    }
    files["mainwindow/flags/bUK.jpg"] = EncodeJpeg(DrawUnionFlag(), kJpegQuality);
    files["mainwindow/flags/bPT.jpg"] = EncodeJpeg(DrawPortugueseFlag(), kJpegQuality);
    files["mainwindow/markers/nFeito.bmp"] = EncodeBmp(IndexedImage({DrawMarker('L')}));
    files["mainwindow/markers/NNFeito.bmp"] = EncodeBmp(IndexedImage({DrawMarker('r')}));
    std::map<int, QImage> icons;
    for (int size : kIconSizes) {
        icons[size] = DrawIcon(size);
        files[QStringLiteral("icon/hicolor/%1x%1/zelmor-sokoban.png").arg(size)] = EncodePng(icons[size]);
    }
    files["icon/zelmor-sokoban.png"] = EncodePng(icons[32]);
    std::vector<QImage> ico;
    for (int size : kIcoSizes) {
        ico.push_back(icons[size]);
    }
    files["icon/zelmor-sokoban.ico"] = EncodeIco(ico);
    return files;
}

bool WriteAll(const QString& root)
{
    for (const auto& [path, bytes] : AllPictures()) {
        const QString target = QDir(root).filePath(path);
        QFile file(target);
        if (!QDir().mkpath(QFileInfo(target).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(bytes) != bytes.size() || !file.flush()) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(target));
            return false;
        }
    }
    return true;
}

// The picture as a window shows it: a glyph's or marker's bottom-left colour becomes transparent.
QImage AsShown(const QString& path)
{
    QImage image(path);
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (path.endsWith(".bmp")) {
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == key) {
                    image.setPixel(x, y, 0);
                }
            }
        }
    }
    return image;
}

bool WriteSheet(const QString& out, const QString& root)
{
    QStringList paths;
    for (const char* folder :
         {"mainwindow/glyphs", "music/glyphs", "mainwindow/markers", "mainwindow/flags"}) {
        for (const QFileInfo& info :
             QDir(QDir(root).filePath(folder)).entryInfoList(QDir::Files, QDir::Name)) {
            paths << info.filePath();
        }
    }
    for (int size : kIconSizes) {
        paths << QDir(root).filePath(QStringLiteral("icon/hicolor/%1x%1/zelmor-sokoban.png").arg(size));
    }
    constexpr int scale = 8;
    constexpr int width = 1800;
    constexpr int gap = 16;
    // Lay the pictures out in rows, on the button face, then once more on a dark ground for the icons.
    struct Placed
    {
        QImage image;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    for (const QString& path : paths) {
        const QImage image = AsShown(path);
        if (image.isNull()) {
            std::fprintf(stderr, "make_pictures: cannot read %s\n", qPrintable(path));
            return false;
        }
        const int factor = image.width() > 48 ? 2 : scale;
        const QImage big = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (x + big.width() + gap > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({big, QPoint(x, y)});
        x += big.width() + gap;
        rowHeight = std::max(rowHeight, big.height());
    }
    QImage sheet(width, y + rowHeight + gap, QImage::Format_ARGB32);
    sheet.fill(qRgb(240, 240, 240));
    QPainter painter(&sheet);
    for (const Placed& p : placed) {
        painter.drawImage(p.at, p.image);
    }
    painter.end();
    return sheet.save(out);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 2) {
            return WriteAll(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        }
        if (argc == 4 && QByteArray(argv[1]) == "--sheet") {
            return WriteSheet(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictures: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: make_pictures RESOURCES\n       make_pictures --sheet OUT.png RESOURCES\n");
    return 2;
}
