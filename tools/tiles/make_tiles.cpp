// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the board's tile strip: 20 x 160 pixels, 8 bits per pixel with a colour table, eight 20 x 20 tiles
// stacked top to bottom in cell-code order (floor, goal, box, box on goal, player, player on goal, wall,
// plain).
//
//   make_tiles OUTPUT.bmp
//
// The strip is committed as resources/tiles/sokoban.bmp; the "tiles" build target re-runs this tool and a
// test checks that the committed file is what the tool makes.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kTile = 20;
constexpr int kTiles = 8;

// The palette, in colour-table order.
enum Colour : unsigned char {
    SkyBlue,    // (166, 202, 240)
    PaleGreen,  // (192, 220, 192)
    Grey,       // (160, 160, 164)
    GoalYellow, // (224, 224, 0)
    Purple,     // (128, 0, 128)
    Red,        // (255, 0, 0)
    Yellow,     // (255, 255, 0)
    Ochre,      // (224, 192, 64)
    Green,      // (0, 128, 0)
    Olive,      // (96, 128, 0)
    DarkGreen,  // (0, 64, 0)
    Teal,       // (0, 128, 128)
    ColourCount
};

struct Rgb
{
    std::uint8_t r, g, b;
};
constexpr Rgb kPalette[ColourCount] = {
    {166, 202, 240}, {192, 220, 192}, {160, 160, 164}, {224, 224, 0}, {128, 0, 128}, {255, 0, 0},
    {255, 255, 0},   {224, 192, 64},  {0, 128, 0},     {96, 128, 0},  {0, 64, 0},    {0, 128, 128},
};

using uchar = unsigned char;
using Tile = uchar[kTile][kTile]; // [y][x]

void Fill(Tile& t, uchar c)
{
    for (auto& Row : t) {
        for (auto& p : Row) {
            p = c;
        }
    }
}

// A one-pixel square outline `Inset` pixels inside the tile's edge.
void Outline(Tile& t, int Inset, uchar c)
{
    const int lo = Inset;
    const int hi = kTile - 1 - Inset;
    for (int i = lo; i <= hi; ++i) {
        t[lo][i] = t[hi][i] = t[i][lo] = t[i][hi] = c;
    }
}

// Floor and goal: a ground colour with outlines 1, 4 and 7 pixels inside the edge.
void Ground(Tile& t, uchar Ground, uchar Lines)
{
    Fill(t, Ground);
    Outline(t, 1, Lines);
    Outline(t, 4, Lines);
    Outline(t, 7, Lines);
}

// A box filling the inner 16 x 16 pixels over a ground's outer edge and outer outline.
void Box(Tile& t, uchar Ground, uchar Lines, uchar Frame, uchar Field)
{
    Fill(t, Ground);
    Outline(t, 1, Lines);
    for (int y = 2; y <= 17; ++y) {
        for (int x = 2; x <= 17; ++x) {
            t[y][x] = Field;
        }
    }
    Outline(t, 2, Purple);
    Outline(t, 3, Frame);
    // The diagonal cross over the field (pixels 4 to 15), one pixel wide, edged in purple.
    for (int i = 0; i < 12; ++i) {
        const int y = 4 + i;
        for (int x : {4 + i, 15 - i}) {
            t[y][x] = Frame;
        }
    }
    for (int i = 0; i < 12; ++i) {
        const int y = 4 + i;
        for (int x : {4 + i, 15 - i}) {
            for (int ex : {x - 1, x + 1}) {
                if (ex >= 4 && ex <= 15 && t[y][ex] == Field) {
                    t[y][ex] = Purple;
                }
            }
        }
    }
    // A small purple mark at the middle of each side of the field.
    for (int m : {9, 10}) {
        t[4][m] = t[15][m] = t[m][4] = t[m][15] = Purple;
    }
}

// The player: a red diamond ten pixels across with a yellow centre four across, and a green triangle
// outside each point, pointing outwards and reaching to 2 pixels from the tile's edge.
void Player(Tile& t)
{
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // Distances from the tile's centre, which lies between pixels 9 and 10.
            const int ax = x < 10 ? 9 - x : x - 10;
            const int ay = y < 10 ? 9 - y : y - 10;
            if (ax + ay <= 4) {
                t[y][x] = ax + ay <= 1 ? Yellow : Red;
            }
        }
    }
    // Triangles in the three rows (or columns) 2 to 4 and 15 to 17: widths 2, 4 and 6 from the tip.
    for (int k = 0; k < 3; ++k) {
        for (int i = 9 - k; i <= 10 + k; ++i) {
            t[2 + k][i] = Green;  // up
            t[17 - k][i] = Green; // down
            t[i][2 + k] = Green;  // left
            t[i][17 - k] = Green; // right
        }
    }
}

// Olive bricks four pixels high in dark-green mortar, the courses offset.
void Wall(Tile& t)
{
    Fill(t, Olive);
    for (int Row : {0, 5, 10, 15}) {
        for (int x = 0; x < kTile; ++x) {
            t[Row][x] = DarkGreen;
        }
    }
    for (int Course = 0; Course < 4; ++Course) {
        const int Top = Course * 5 + 1;
        const int Joints[2] = {Course % 2 == 0 ? 0 : 5, Course % 2 == 0 ? 11 : 17};
        for (int y = Top; y < Top + 4; ++y) {
            for (int x : Joints) {
                t[y][x] = DarkGreen;
            }
        }
    }
}

class LittleEndian
{
public:
    void U16(unsigned v) { Bytes(v, 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void U8(unsigned v) { data.push_back(static_cast<char>(v)); }
    std::vector<char> data;

private:
    void Bytes(std::uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i) {
            U8((v >> (8 * i)) & 0xFF);
        }
    }
};

// An uncompressed 8-bit Windows bitmap with a colour table of the palette, rows stored bottom-up.
bool WriteBmp(const char* Path, const Tile (&Tiles)[kTiles])
{
    constexpr int Width = kTile;
    constexpr int Height = kTile * kTiles;
    constexpr int Stride = (Width + 3) / 4 * 4;
    constexpr std::uint32_t Headers = 14 + 40 + 4 * ColourCount;
    constexpr std::uint32_t ImageSize = Stride * Height;
    LittleEndian Out;
    Out.U8('B');
    Out.U8('M');
    Out.U32(Headers + ImageSize);
    Out.U32(0);       // reserved
    Out.U32(Headers); // offset of the pixels
    Out.U32(40);      // BITMAPINFOHEADER
    Out.U32(Width);
    Out.U32(Height);
    Out.U16(1); // planes
    Out.U16(8); // bits per pixel
    Out.U32(0); // BI_RGB
    Out.U32(ImageSize);
    Out.U32(3780); // 96 pixels per inch
    Out.U32(3780);
    Out.U32(ColourCount);
    Out.U32(ColourCount);
    for (const Rgb& c : kPalette) {
        Out.U8(c.b);
        Out.U8(c.g);
        Out.U8(c.r);
        Out.U8(0);
    }
    for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Stride; ++x) {
            Out.U8(x < Width ? Tiles[y / kTile][y % kTile][x] : 0);
        }
    }
    std::ofstream File(Path, std::ios::binary);
    File.write(Out.data.data(), static_cast<std::streamsize>(Out.data.size()));
    return static_cast<bool>(File);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tiles OUTPUT.bmp\n");
        return 2;
    }

    Tile Tiles[kTiles];
    Ground(Tiles[0], SkyBlue, PaleGreen);
    Ground(Tiles[1], Grey, GoalYellow);
    Box(Tiles[2], SkyBlue, PaleGreen, Red, Yellow);
    Box(Tiles[3], Grey, GoalYellow, Ochre, PaleGreen);
    Ground(Tiles[4], SkyBlue, PaleGreen);
    Player(Tiles[4]);
    Ground(Tiles[5], Grey, GoalYellow);
    Player(Tiles[5]);
    Wall(Tiles[6]);
    Fill(Tiles[7], Teal);

    if (!WriteBmp(argv[1], Tiles)) {
        std::fprintf(stderr, "make_tiles: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
