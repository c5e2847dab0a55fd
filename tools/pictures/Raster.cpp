#include "Raster.h"

QImage Sample(int width, int height, int grid, const ColourAt& colourAt)
{
    QImage image(width, height, QImage::Format_ARGB32);
    const int samples = grid * grid;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            long r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const double x = px + (sx + 0.5) / grid;
                    const double y = py + (sy + 0.5) / grid;
                    const QRgb c = colourAt(x, y);
                    const int alpha = qAlpha(c);
                    r += qRed(c) * alpha;
                    g += qGreen(c) * alpha;
                    b += qBlue(c) * alpha;
                    a += alpha;
                }
            }
            QRgb out = 0;
            if (a > 0) {
                const auto average = [a](long sum) { return static_cast<int>((sum + a / 2) / a); };
                out =
                    qRgba(average(r), average(g), average(b), static_cast<int>((a + samples / 2) / samples));
            }
            image.setPixel(px, py, out);
        }
    }
    return image;
}
