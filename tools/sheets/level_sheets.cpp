// Draws contact sheets of the level collection: one PNG per band of 100 levels, eight levels evenly
// spread over the band, each drawn with the game's own tile strip and cut to its layout, with its number,
// box count and the pushes of its stored solution above it. They are for looking at the collection as a
// player sees it, not part of the game.
//
//   level_sheets LEVELS.xsb SOLUTIONS.txt TILES.bmp OUTDIR
//
// writes OUTDIR/levels-0000.png, OUTDIR/levels-0100.png, ... (the first level number of each band).

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "SokoCore.h"
#include "SokoSolver.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

constexpr int kCell = 20;
constexpr int kPerSheet = 8;
constexpr int kColumns = 4;
constexpr int kCaption = 24;
constexpr int kGap = 16;

struct TCrop
{
    int x0, y0, x1, y1; // inclusive, in cells
};

// The layout's non-wall cells with one ring of wall around them.
TCrop CropOf(const TLevelText& rows)
{
    const levelkit::TExtent e = levelkit::ExtentOf(rows);
    if (e.floor == 0) {
        return {0, 0, LevelColumns - 1, LevelRowCount - 1};
    }
    return {std::max(0, e.x0 - 1), std::max(0, e.y0 - 1), std::min(LevelColumns - 1, e.x0 + e.width),
            std::min(LevelRowCount - 1, e.y0 + e.height)};
}

// The levels a band's sheet shows: eight, evenly spread.
std::vector<int> SheetLevels(int first, int count)
{
    std::vector<int> out;
    for (int k = 0; k < kPerSheet && k < count; ++k) {
        out.push_back(first + (2 * k + 1) * count / (2 * kPerSheet));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: level_sheets LEVELS.xsb SOLUTIONS.txt TILES.bmp OUTDIR\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    std::vector<TLevelText> levels;
    std::vector<std::string> solutions;
    std::string error;
    if (!ReadCollection(argv[1], levels, error) || !ReadSolutions(argv[2], levels.size(), solutions, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const QImage tiles(QString::fromLocal8Bit(argv[3]));
    if (tiles.width() < kCell || tiles.height() < kCell * 8) {
        std::cerr << argv[3] << ": not a tile strip of eight 20 x 20 tiles\n";
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[4]);
    if (!QDir().mkpath(outDir)) {
        std::cerr << argv[4] << ": cannot make the folder\n";
        return 1;
    }
    QFont font;
    font.setPixelSize(14);
    for (int first = 0; first < static_cast<int>(levels.size()); first += 100) {
        const int count = std::min(100, static_cast<int>(levels.size()) - first);
        const std::vector<int> shown = SheetLevels(first, count);
        int slotW = 0;
        int slotH = 0;
        for (int n : shown) {
            const TCrop c = CropOf(levels[n]);
            slotW = std::max(slotW, (c.x1 - c.x0 + 1) * kCell);
            slotH = std::max(slotH, (c.y1 - c.y0 + 1) * kCell);
        }
        slotW = std::max(slotW, 160);
        const int rows = (static_cast<int>(shown.size()) + kColumns - 1) / kColumns;
        QImage sheet(kGap + kColumns * (slotW + kGap), kGap + rows * (kCaption + slotH + kGap),
                     QImage::Format_RGB32);
        sheet.fill(QColor(236, 236, 236));
        QPainter paint(&sheet);
        paint.setFont(font);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const int n = shown[k];
            const TLevelText& rows = levels[n];
            const TCrop c = CropOf(rows);
            const int w = (c.x1 - c.x0 + 1) * kCell;
            const int h = (c.y1 - c.y0 + 1) * kCell;
            const int left = kGap + static_cast<int>(k % kColumns) * (slotW + kGap);
            const int top = kGap + static_cast<int>(k / kColumns) * (kCaption + slotH + kGap);
            levelkit::TPuzzle puzzle;
            int pushes = 0;
            if (puzzle.Parse(rows)) {
                pushes = levelkit::MeasureLurd(puzzle, solutions[n]).pushes;
            }
            paint.setPen(Qt::black);
            paint.drawText(
                left, top, slotW, kCaption - 4, Qt::AlignLeft | Qt::AlignBottom,
                QStringLiteral("%1 · %2 boxes · %3 pushes").arg(n).arg(puzzle.boxes.size()).arg(pushes));
            const int ox = left + (slotW - w) / 2;
            const int oy = top + kCaption + (slotH - h) / 2;
            for (int y = c.y0; y <= c.y1; ++y) {
                for (int x = c.x0; x <= c.x1; ++x) {
                    const int code = CellCodeOf(rows[y][x]);
                    paint.drawImage(QPoint(ox + (x - c.x0) * kCell, oy + (y - c.y0) * kCell), tiles,
                                    QRect(0, code * kCell, kCell, kCell));
                }
            }
        }
        paint.end();
        char name[32];
        std::snprintf(name, sizeof name, "/levels-%04d.png", first);
        if (!sheet.save(outDir + QString::fromLatin1(name))) {
            std::cerr << argv[4] << name << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
