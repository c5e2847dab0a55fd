// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    std::map<QString, QByteArray> Files;
    for (const Glyph& Glyph : MainWindowGlyphs()) {
        Files["mainwindow/glyphs/" + QString::fromStdString(Glyph.name) + ".bmp"] =
            EncodeBmp(GlyphPicture(Glyph));
    }
    for (const Glyph& Glyph : PlayListGlyphs()) {
        Files["music/glyphs/" + QString::fromStdString(Glyph.name) + ".bmp"] = EncodeBmp(GlyphPicture(Glyph));
    }
    Files["mainwindow/flags/bUK.jpg"] = EncodeJpeg(DrawUnionFlag(), kJpegQuality);
    Files["mainwindow/flags/bPT.jpg"] = EncodeJpeg(DrawPortugueseFlag(), kJpegQuality);
    Files["mainwindow/markers/nFeito.bmp"] = EncodeBmp(IndexedImage({DrawMarker('L')}));
    Files["mainwindow/markers/NNFeito.bmp"] = EncodeBmp(IndexedImage({DrawMarker('r')}));
    std::map<int, QImage> Icons;
    for (int Size : kIconSizes) {
        Icons[Size] = DrawIcon(Size);
        Files[QStringLiteral("icon/hicolor/%1x%1/zelmor-sokoban.png").arg(Size)] = EncodePng(Icons[Size]);
    }
    Files["icon/zelmor-sokoban.png"] = EncodePng(Icons[32]);
    std::vector<QImage> Ico;
    for (int Size : kIcoSizes) {
        Ico.push_back(Icons[Size]);
    }
    Files["icon/zelmor-sokoban.ico"] = EncodeIco(Ico);
    return Files;
}

bool WriteAll(const QString& Root)
{
    for (const auto& [path, bytes] : AllPictures()) {
        const QString Target = QDir(Root).filePath(path);
        QFile File(Target);
        if (!QDir().mkpath(QFileInfo(Target).path()) || !File.open(QIODevice::WriteOnly) ||
            File.write(bytes) != bytes.size() || !File.flush()) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(Target));
            return false;
        }
    }
    return true;
}

// The picture as a window shows it: a glyph's or marker's bottom-left colour becomes transparent.
QImage AsShown(const QString& Path)
{
    QImage Image(Path);
    Image = Image.convertToFormat(QImage::Format_ARGB32);
    if (Path.endsWith(".bmp")) {
        const QRgb Key = Image.pixel(0, Image.height() - 1);
        for (int y = 0; y < Image.height(); ++y) {
            for (int x = 0; x < Image.width(); ++x) {
                if (Image.pixel(x, y) == Key) {
                    Image.setPixel(x, y, 0);
                }
            }
        }
    }
    return Image;
}

bool WriteSheet(const QString& Out, const QString& Root)
{
    QStringList Paths;
    for (const char* Folder :
         {"mainwindow/glyphs", "music/glyphs", "mainwindow/markers", "mainwindow/flags"}) {
        for (const QFileInfo& Info :
             QDir(QDir(Root).filePath(Folder)).entryInfoList(QDir::Files, QDir::Name)) {
            Paths << Info.filePath();
        }
    }
    for (int Size : kIconSizes) {
        Paths << QDir(Root).filePath(QStringLiteral("icon/hicolor/%1x%1/zelmor-sokoban.png").arg(Size));
    }
    constexpr int Scale = 8;
    constexpr int Width = 1800;
    constexpr int Gap = 16;
    // Lay the pictures out in rows, on the button face, then once more on a dark ground for the icons.
    struct Placed
    {
        QImage image;
        QPoint at;
    };
    std::vector<Placed> Layout;
    int x = Gap, y = Gap, RowHeight = 0;
    for (const QString& Path : Paths) {
        const QImage Image = AsShown(Path);
        if (Image.isNull()) {
            std::fprintf(stderr, "make_pictures: cannot read %s\n", qPrintable(Path));
            return false;
        }
        const int Factor = Image.width() > 48 ? 2 : Scale;
        const QImage Big = Image.scaled(Image.size() * Factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (x + Big.width() + Gap > Width) {
            x = Gap;
            y += RowHeight + Gap;
            RowHeight = 0;
        }
        Layout.push_back({Big, QPoint(x, y)});
        x += Big.width() + Gap;
        RowHeight = std::max(RowHeight, Big.height());
    }
    QImage Sheet(Width, y + RowHeight + Gap, QImage::Format_ARGB32);
    Sheet.fill(qRgb(240, 240, 240));
    QPainter Painter(&Sheet);
    for (const Placed& p : Layout) {
        Painter.drawImage(p.at, p.image);
    }
    Painter.end();
    return Sheet.save(Out);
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
