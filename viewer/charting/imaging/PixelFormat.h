// The pixel formats the image class records for a decoded image: what the file held, before any
// copy the class makes. The names follow the usual bit-count and channel notation.
#pragma once

#include <QImage>

enum class PixelFormat {
    Undefined,
    Indexed1,     // 1bppIndexed
    Indexed4,     // 4bppIndexed
    Indexed8,     // 8bppIndexed
    GrayScale16,  // 16bppGrayScale
    RGB555,       // 16bppRGB555
    RGB565,       // 16bppRGB565
    ARGB1555,     // 16bppARGB1555
    RGB24,        // 24bppRGB
    RGB32,        // 32bppRGB
    ARGB32,       // 32bppARGB
    PARGB32,      // 32bppPARGB
    RGB48,        // 48bppRGB
    ARGB64,       // 64bppARGB
    PARGB64,      // 64bppPARGB
};

// The format of a decoded QImage.
inline PixelFormat PixelFormatOf(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return PixelFormat::Indexed1;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
            return PixelFormat::Indexed8;
        case QImage::Format_Grayscale16:
            return PixelFormat::GrayScale16;
        case QImage::Format_RGB555:
            return PixelFormat::RGB555;
        case QImage::Format_RGB16:
            return PixelFormat::RGB565;
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
            return PixelFormat::RGB24;
        case QImage::Format_RGB32:
        case QImage::Format_RGBX8888:
            return PixelFormat::RGB32;
        case QImage::Format_ARGB32:
        case QImage::Format_RGBA8888:
            return PixelFormat::ARGB32;
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGBA8888_Premultiplied:
            return PixelFormat::PARGB32;
        case QImage::Format_RGBX64:
            return PixelFormat::RGB48;
        case QImage::Format_RGBA64:
            return PixelFormat::ARGB64;
        case QImage::Format_RGBA64_Premultiplied:
            return PixelFormat::PARGB64;
        default:
            return image.hasAlphaChannel() ? PixelFormat::ARGB32 : PixelFormat::RGB32;
    }
}

// Formats whose copies keep an alpha channel.
inline bool HasAlpha(PixelFormat f) {
    return f == PixelFormat::ARGB1555 || f == PixelFormat::ARGB32 || f == PixelFormat::PARGB32 ||
           f == PixelFormat::ARGB64 || f == PixelFormat::PARGB64;
}
