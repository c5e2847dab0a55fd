#include "Encoders.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace {

QByteArray WithQtWriter(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        throw std::runtime_error(std::string("cannot encode ") + format);
    }
    return bytes;
}

void U8(QByteArray& out, unsigned v)
{
    out.append(static_cast<char>(v & 0xFF));
}
void U16(QByteArray& out, unsigned v)
{
    U8(out, v);
    U8(out, v >> 8);
}
void U32(QByteArray& out, unsigned v)
{
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
}

// The image of one icon entry: a BITMAPINFOHEADER of twice the height, the pixels bottom-up as BGRA, then
// the AND mask (one bit a pixel, rows padded to 32 bits, set where the pixel is transparent).
QByteArray IconBitmap(const QImage& image)
{
    const int size = image.width();
    const int maskStride = (size + 31) / 32 * 4;
    QByteArray out;
    U32(out, 40);
    U32(out, static_cast<unsigned>(size));
    U32(out, static_cast<unsigned>(2 * size));
    U16(out, 1);  // planes
    U16(out, 32); // bits per pixel
    U32(out, 0);  // uncompressed
    U32(out, static_cast<unsigned>(size * size * 4 + maskStride * size));
    U32(out, 0);
    U32(out, 0);
    U32(out, 0);
    U32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            U8(out, static_cast<unsigned>(qBlue(c)));
            U8(out, static_cast<unsigned>(qGreen(c)));
            U8(out, static_cast<unsigned>(qRed(c)));
            U8(out, static_cast<unsigned>(qAlpha(c)));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray EncodeBmp(const QImage& image)
{
    return WithQtWriter(image, "BMP");
}

QByteArray EncodePng(const QImage& image)
{
    return WithQtWriter(image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr); // a libjpeg error ends the tool with libjpeg's message
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

QByteArray EncodeIco(const std::vector<QImage>& images)
{
    std::vector<QByteArray> entries;
    for (const QImage& image : images) {
        if (image.width() != image.height() || image.width() > 256) {
            throw std::invalid_argument("icon pictures are squares of at most 256 pixels");
        }
        entries.push_back(image.width() == 256 ? EncodePng(image) : IconBitmap(image));
    }
    QByteArray out;
    U16(out, 0); // reserved
    U16(out, 1); // an icon
    U16(out, static_cast<unsigned>(entries.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int size = images[i].width();
        U8(out, size == 256 ? 0 : static_cast<unsigned>(size)); // 0 stands for 256
        U8(out, size == 256 ? 0 : static_cast<unsigned>(size));
        U8(out, 0); // no colour table
        U8(out, 0);
        U16(out, 1);  // planes
        U16(out, 32); // bits per pixel
        U32(out, static_cast<unsigned>(entries[i].size()));
        U32(out, offset);
        offset += static_cast<unsigned>(entries[i].size());
    }
    for (const QByteArray& entry : entries) {
        out.append(entry);
    }
    return out;
}
