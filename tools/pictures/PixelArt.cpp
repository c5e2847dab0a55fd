#include "PixelArt.h"

#include <stdexcept>

const std::vector<Ink>& Legend()
{
    static const std::vector<Ink> legend = {
        {'.', qRgb(128, 128, 0)},   // background (transparent)
        {'k', qRgb(0, 0, 0)},       // black
        {'d', qRgb(64, 64, 64)},    // dark grey
        {'g', qRgb(128, 128, 128)}, // grey
        {'s', qRgb(192, 192, 192)}, // silver
        {'w', qRgb(255, 255, 255)}, // white
        {'r', qRgb(255, 0, 0)},     // red
        {'a', qRgb(176, 128, 0)},   // amber, the rim of yellow things
        {'y', qRgb(255, 255, 0)},   // yellow
        {'e', qRgb(232, 184, 120)}, // bare wood
        {'L', qRgb(0, 255, 0)},     // pure green
        {'l', qRgb(96, 128, 0)},    // land olive, darker than the background
        {'n', qRgb(0, 0, 128)},     // navy
        {'b', qRgb(0, 0, 255)},     // blue
        {'c', qRgb(0, 255, 255)},   // cyan
    };
    return legend;
}

QRgb InkColour(char letter)
{
    for (const Ink& ink : Legend()) {
        if (ink.letter == letter) {
            return ink.colour;
        }
    }
    throw std::invalid_argument(std::string("no ink '") + letter + "'");
}

namespace {

int LegendIndex(char letter)
{
    const auto& legend = Legend();
    for (std::size_t i = 0; i < legend.size(); ++i) {
        if (legend[i].letter == letter) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument(std::string("no ink '") + letter + "'");
}

// Drawn, and dark enough to stay visible in the disabled look.
bool IsDark(char letter)
{
    if (letter == kBackground) {
        return false;
    }
    const QRgb c = InkColour(letter);
    return 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) < 160 * 1000;
}

} // namespace

PixelArt ArtFromRows(const std::vector<std::string_view>& rows)
{
    if (rows.empty()) {
        throw std::invalid_argument("empty picture");
    }
    PixelArt art;
    art.width = static_cast<int>(rows.front().size());
    art.height = static_cast<int>(rows.size());
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != art.width) {
            throw std::invalid_argument("rows of different lengths: " + std::string(row));
        }
        for (char letter : row) {
            LegendIndex(letter);
        }
        art.pixels += row;
    }
    return art;
}

PixelArt DisabledLook(const PixelArt& art, std::string_view light)
{
    PixelArt out{art.width, art.height, std::string(art.pixels.size(), kBackground)};
    for (const char ink : {'w', 'g'}) {
        const int shift = ink == 'w' ? 1 : 0;
        for (int y = 0; y < art.height; ++y) {
            for (int x = 0; x < art.width; ++x) {
                const int tx = x + shift;
                const int ty = y + shift;
                const char letter = art.At(x, y);
                const bool dark = IsDark(letter) && light.find(letter) == std::string_view::npos;
                if (dark && tx < art.width && ty < art.height) {
                    out.Set(tx, ty, ink);
                }
            }
        }
    }
    return out;
}

QImage IndexedImage(const std::vector<PixelArt>& parts)
{
    int width = 0;
    for (const PixelArt& part : parts) {
        width += part.width;
    }
    const int height = parts.empty() ? 0 : parts.front().height;
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Ink& ink : Legend()) {
        table.append(ink.colour);
    }
    image.setColorTable(table);
    int left = 0;
    for (const PixelArt& part : parts) {
        if (part.height != height) {
            throw std::invalid_argument("parts of different heights");
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                image.setPixel(left + x, y, static_cast<uint>(LegendIndex(part.At(x, y))));
            }
        }
        left += part.width;
    }
    return image;
}
