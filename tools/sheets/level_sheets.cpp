// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws contact sheets of the level collection: one PNG per band of 100 levels, eight levels evenly
// spread over the band, each drawn with the game's own tile strip and cut to its layout, with its number,
// box count and the pushes of its stored solution above it. They are for looking at the collection as a
// player sees it, not part of the game.
//
//   level_sheets LEVELS.xsb SOLUTIONS.txt TILES.bmp OUTDIR [LEVELGEN-LOG.txt]
//
// writes OUTDIR/levels-0000.png, OUTDIR/levels-0100.png, ... (the first level number of each band); with
// the generator's log, also OUTDIR/motif-NAME.png for every motif it names: eight levels of the motif,
// evenly spread over the collection from level 100 on, so that each motif is seen early and late.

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
#include <map>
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
TCrop CropOf(const TLevelText& Rows)
{
    const levelkit::TExtent e = levelkit::ExtentOf(Rows);
    if (e.floor == 0) {
        return {0, 0, LevelColumns - 1, LevelRowCount - 1};
    }
    return {std::max(0, e.x0 - 1), std::max(0, e.y0 - 1), std::min(LevelColumns - 1, e.x0 + e.width),
            std::min(LevelRowCount - 1, e.y0 + e.height)};
}

// The levels a band's sheet shows: eight, evenly spread.
std::vector<int> SheetLevels(int First, int Count)
{
    std::vector<int> Out;
    for (int k = 0; k < kPerSheet && k < Count; ++k) {
        Out.push_back(First + (2 * k + 1) * Count / (2 * kPerSheet));
    }
    return Out;
}

// Draws one sheet of the levels `Shown` into `Path`.
bool DrawSheet(const std::vector<TLevelText>& Levels, const std::vector<std::string>& Solutions,
               const QImage& Tiles, const std::vector<int>& Shown, const QString& Path)
{
    QFont Font;
    Font.setPixelSize(14);
    int SlotW = 0;
    int SlotH = 0;
    for (int n : Shown) {
        const TCrop c = CropOf(Levels[n]);
        SlotW = std::max(SlotW, (c.x1 - c.x0 + 1) * kCell);
        SlotH = std::max(SlotH, (c.y1 - c.y0 + 1) * kCell);
    }
    SlotW = std::max(SlotW, 160);
    const int Rows = (static_cast<int>(Shown.size()) + kColumns - 1) / kColumns;
    QImage Sheet(kGap + kColumns * (SlotW + kGap), kGap + Rows * (kCaption + SlotH + kGap),
                 QImage::Format_RGB32);
    Sheet.fill(QColor(236, 236, 236));
    QPainter Paint(&Sheet);
    Paint.setFont(Font);
    for (std::size_t k = 0; k < Shown.size(); ++k) {
        const int n = Shown[k];
        const TLevelText& Level = Levels[n];
        const TCrop c = CropOf(Level);
        const int w = (c.x1 - c.x0 + 1) * kCell;
        const int h = (c.y1 - c.y0 + 1) * kCell;
        const int Left = kGap + static_cast<int>(k % kColumns) * (SlotW + kGap);
        const int Top = kGap + static_cast<int>(k / kColumns) * (kCaption + SlotH + kGap);
        levelkit::TPuzzle Puzzle;
        int Pushes = 0;
        if (Puzzle.Parse(Level)) {
            Pushes = levelkit::MeasureLurd(Puzzle, Solutions[n]).pushes;
        }
        Paint.setPen(Qt::black);
        Paint.drawText(
            Left, Top, SlotW, kCaption - 4, Qt::AlignLeft | Qt::AlignBottom,
            QStringLiteral("%1 · %2 boxes · %3 pushes").arg(n).arg(Puzzle.boxes.size()).arg(Pushes));
        const int ox = Left + (SlotW - w) / 2;
        const int oy = Top + kCaption + (SlotH - h) / 2;
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) {
                const int Code = CellCodeOf(Level[y][x]);
                Paint.drawImage(QPoint(ox + (x - c.x0) * kCell, oy + (y - c.y0) * kCell), Tiles,
                                QRect(0, Code * kCell, kCell, kCell));
            }
        }
    }
    Paint.end();
    return Sheet.save(Path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: level_sheets LEVELS.xsb SOLUTIONS.txt TILES.bmp OUTDIR [LEVELGEN-LOG.txt]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication App(argc, argv);
    std::vector<TLevelText> Levels;
    std::vector<std::string> Solutions;
    std::string Error;
    if (!ReadCollectionAndSolutions(argv[1], argv[2], Levels, Solutions, Error)) {
        std::cerr << Error << "\n";
        return 1;
    }
    const QImage Tiles(QString::fromLocal8Bit(argv[3]));
    if (Tiles.width() < kCell || Tiles.height() < kCell * 8) {
        std::cerr << argv[3] << ": not a tile strip of eight 20 x 20 tiles\n";
        return 1;
    }
    const QString OutDir = QString::fromLocal8Bit(argv[4]);
    if (!QDir().mkpath(OutDir)) {
        std::cerr << argv[4] << ": cannot make the folder\n";
        return 1;
    }
    for (int First = 0; First < static_cast<int>(Levels.size()); First += 100) {
        const int Count = std::min(100, static_cast<int>(Levels.size()) - First);
        char Name[32];
        std::snprintf(Name, sizeof Name, "/levels-%04d.png", First);
        if (!DrawSheet(Levels, Solutions, Tiles, SheetLevels(First, Count),
                       OutDir + QString::fromLatin1(Name))) {
            std::cerr << argv[4] << Name << ": cannot write\n";
            return 1;
        }
    }
    if (argc == 6) {
        std::vector<levelkit::TGeneratorLogLine> Log;
        if (!levelkit::ReadGeneratorLog(argv[5], Levels.size(), Log, Error)) {
            std::cerr << Error << "\n";
            return 1;
        }
        std::map<std::string, std::vector<int>> ByMotif;
        for (std::size_t n = 100; n < Levels.size(); ++n) {
            if (Log[n].present) {
                ByMotif[Log[n].motif].push_back(static_cast<int>(n));
            }
        }
        for (const auto& [Motif, Numbers] : ByMotif) {
            std::vector<int> Shown;
            const int Count = static_cast<int>(Numbers.size());
            for (int k = 0; k < kPerSheet && k < Count; ++k) {
                Shown.push_back(Numbers[(2 * k + 1) * Count / (2 * kPerSheet)]);
            }
            const QString Path = OutDir + QStringLiteral("/motif-") + QString::fromStdString(Motif) + ".png";
            if (!DrawSheet(Levels, Solutions, Tiles, Shown, Path)) {
                std::cerr << Path.toStdString() << ": cannot write\n";
                return 1;
            }
        }
    }
    return 0;
}
