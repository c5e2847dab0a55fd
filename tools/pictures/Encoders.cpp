// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Encoders.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace {

// Encodes through Qt's writer into an in-memory byte array and throws std::runtime_error naming
// the format when Qt cannot write it.
QByteArray WithQtWriter(const QImage& Image, const char* Format)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&Buffer, Format)) {
        throw std::runtime_error(std::string("cannot encode ") + Format);
    }
    return Bytes;
}

// These helpers append values little-endian, low byte first, so U32(Out, 40) appends the bytes 40,
// 0, 0, 0.
void U8(QByteArray& Out, unsigned v)
{
    Out.append(static_cast<char>(v & 0xFF));
}
void U16(QByteArray& Out, unsigned v)
{
    U8(Out, v);
    U8(Out, v >> 8);
}
void U32(QByteArray& Out, unsigned v)
{
    U16(Out, v & 0xFFFF);
    U16(Out, v >> 16);
}

// The image of one icon entry: a BITMAPINFOHEADER of twice the height, the pixels bottom-up as BGRA, then
// the AND mask (one bit a pixel, rows padded to 32 bits, set where the pixel is transparent).
QByteArray IconBitmap(const QImage& Image)
{
    const int Size = Image.width();
    // Each mask row is padded to whole 32-bit words: for 48 pixels, (48 + 31) / 32 * 4 = 8 bytes,
    // although 6 would hold the bits.
    const int MaskStride = (Size + 31) / 32 * 4;
    QByteArray Out;
    U32(Out, 40);
    U32(Out, static_cast<unsigned>(Size));
    // The height is doubled because the entry's bitmap covers the colour pixels and the AND mask
    // stacked together.
    U32(Out, static_cast<unsigned>(2 * Size));
    U16(Out, 1);  // planes
    U16(Out, 32); // bits per pixel
    U32(Out, 0);  // uncompressed
    // For 16 pixels this is 16 * 16 * 4 = 1024 pixel bytes plus 4 * 16 = 64 mask bytes, so 1088.
    U32(Out, static_cast<unsigned>(Size * Size * 4 + MaskStride * Size));
    U32(Out, 0);
    U32(Out, 0);
    U32(Out, 0);
    U32(Out, 0);
    // Rows are written from the bottom row up, as a bitmap with a positive height is stored.
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; ++x) {
            const QRgb c = Image.pixel(x, y);
            U8(Out, static_cast<unsigned>(qBlue(c)));
            U8(Out, static_cast<unsigned>(qGreen(c)));
            U8(Out, static_cast<unsigned>(qRed(c)));
            U8(Out, static_cast<unsigned>(qAlpha(c)));
        }
    }
    for (int y = Size - 1; y >= 0; --y) {
        QByteArray Row(MaskStride, '\0');
        for (int x = 0; x < Size; ++x) {
            if (qAlpha(Image.pixel(x, y)) == 0) {
                // The leftmost pixel takes the high bit of its byte: x = 9 sets bit 0x40 of byte
                // 1.
                Row[x / 8] = static_cast<char>(Row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        Out.append(Row);
    }
    return Out;
}

} // namespace

QByteArray EncodeBmp(const QImage& Image)
{
    return WithQtWriter(Image, "BMP");
}

QByteArray EncodePng(const QImage& Image)
{
    return WithQtWriter(Image.convertToFormat(QImage::Format_ARGB32), "PNG");
}

QByteArray EncodeJpeg(const QImage& Image, int Quality)
{
    // RGB888 gives packed R, G, B scanlines, matching the three components and JCS_RGB declared
    // below.
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct Cinfo{};
    jpeg_error_mgr Jerr{};
    Cinfo.err = jpeg_std_error(&Jerr); // a libjpeg error ends the tool with libjpeg's message
    jpeg_create_compress(&Cinfo);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    // libjpeg allocates and grows this buffer itself, and it is released with std::free once it
    // has been copied.
    jpeg_mem_dest(&Cinfo, &Buffer, &Size);
    Cinfo.image_width = static_cast<JDIMENSION>(Rgb.width());
    Cinfo.image_height = static_cast<JDIMENSION>(Rgb.height());
    Cinfo.input_components = 3;
    Cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults comes first because it would reset the quality and sampling factors set
    // after it.
    jpeg_set_defaults(&Cinfo);
    jpeg_set_quality(&Cinfo, Quality, TRUE);
    // One-by-one sampling on all three components keeps full-resolution colour (4:4:4).
    for (int c = 0; c < 3; ++c) {
        Cinfo.comp_info[c].h_samp_factor = 1;
        Cinfo.comp_info[c].v_samp_factor = 1;
    }
    Cinfo.dct_method = JDCT_ISLOW;
    Cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&Cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop passes one row per call until the
    // last.
    while (Cinfo.next_scanline < Cinfo.image_height) {
        JSAMPROW Row = const_cast<JSAMPROW>(Rgb.constScanLine(static_cast<int>(Cinfo.next_scanline)));
        jpeg_write_scanlines(&Cinfo, &Row, 1);
    }
    jpeg_finish_compress(&Cinfo);
    jpeg_destroy_compress(&Cinfo);
    QByteArray Bytes(reinterpret_cast<const char*>(Buffer), static_cast<qsizetype>(Size));
    std::free(Buffer);
    return Bytes;
}

QByteArray EncodeIco(const std::vector<QImage>& Images)
{
    std::vector<QByteArray> Entries;
    for (const QImage& Image : Images) {
        if (Image.width() != Image.height() || Image.width() > 256) {
            throw std::invalid_argument("icon pictures are squares of at most 256 pixels");
        }
        Entries.push_back(Image.width() == 256 ? EncodePng(Image) : IconBitmap(Image));
    }
    QByteArray Out;
    U16(Out, 0); // reserved
    U16(Out, 1); // an icon
    U16(Out, static_cast<unsigned>(Entries.size()));
    // Image data begins after the 6-byte header and one 16-byte directory entry per picture: 3
    // pictures start at 54.
    unsigned Offset = 6 + 16 * static_cast<unsigned>(Entries.size());
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const int Size = Images[i].width();
        U8(Out, Size == 256 ? 0 : static_cast<unsigned>(Size)); // 0 stands for 256
        U8(Out, Size == 256 ? 0 : static_cast<unsigned>(Size));
        U8(Out, 0); // no colour table
        U8(Out, 0);
        U16(Out, 1);  // planes
        U16(Out, 32); // bits per pixel
        U32(Out, static_cast<unsigned>(Entries[i].size()));
        U32(Out, Offset);
        // Offsets accumulate in entry order, the order in which the images are appended below.
        Offset += static_cast<unsigned>(Entries[i].size());
    }
    for (const QByteArray& Entry : Entries) {
        Out.append(Entry);
    }
    return Out;
}
