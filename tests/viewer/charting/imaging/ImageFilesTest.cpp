// Each format written and read back: size, resolution tag and pixels; the metafile's records; the
// encoder by extension; files replaced whole or not at all. One file of each format is left in the
// build folder's test-output for other programs to open.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ExportBitmapSettings.h"
#include "ImageCodecs.h"
#include "ImageToMetafile.h"
#include "ModGDI.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace Imaging;

namespace {

// 16 x 16 in four 8 x 8 quadrants (red, green / blue, white) with a black diagonal line: exact in
// the lossless formats, and blocks that JPEG keeps close.
QImage KnownImage() {
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y,
                           y < 8 ? (x < 8 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                 : (x < 8 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return image;
}

// A chart-like page: white, a frame, a polyline and filled bars.
QImage ChartImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(width / 10, height / 10, width * 8 / 10, height * 8 / 10);
    p.setPen(QPen(QColor(200, 0, 0), 3));
    QPolygon line;
    for (int i = 0; i <= 40; ++i)
        line << QPoint(width / 10 + i * width * 8 / 400, height / 2 + ((i * 37) % 23 - 11) * height / 60);
    p.drawPolyline(line);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 200));
    for (int i = 0; i < 5; ++i)
        p.drawRect(width / 5 + i * width / 8, height * 7 / 10, width / 20, height / 6);
    return image;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QImage Decode(const std::string& bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t{static_cast<uint8_t>(s[at])} << 24) | (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(s[at + 3])};
}
uint32_t Le32(const std::string& s, size_t at) {
    uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
uint16_t Le16(const std::string& s, size_t at) {
    uint16_t v;
    std::memcpy(&v, s.data() + at, 2);
    return v;
}

}  // namespace

TEST(ImageFiles, EachFormatReadsBack) {
    const struct {
        ImageFormat format;
        bool exact;
        bool tagged;
    } cases[] = {
        {ImageFormat::Png, true, true},  {ImageFormat::Bmp, true, true},   {ImageFormat::Tiff, true, true},
        {ImageFormat::Gif, true, false}, {ImageFormat::Jpeg, false, true},
    };
    QImage image = KnownImage();
    image.setDotsPerMeterX(DotsPerMeter(300));
    image.setDotsPerMeterY(DotsPerMeter(300));
    for (const auto& c : cases) {
        std::string bytes;
        ASSERT_TRUE(EncodeImage(image, c.format, bytes)) << FormatName(c.format);
        const QImage back = Decode(bytes);
        ASSERT_FALSE(back.isNull()) << FormatName(c.format);
        EXPECT_EQ(back.size(), QSize(16, 16)) << FormatName(c.format);
        if (c.tagged) {
            EXPECT_EQ(back.dotsPerMeterX(), 11811) << FormatName(c.format);
        }
        for (QPoint at : {QPoint(2, 2), QPoint(13, 2), QPoint(2, 13), QPoint(13, 13)}) {
            const QRgb want = image.pixel(at), got = back.pixel(at);
            const int tolerance = c.exact ? 0 : 8;
            EXPECT_NEAR(qRed(got), qRed(want), tolerance) << FormatName(c.format);
            EXPECT_NEAR(qGreen(got), qGreen(want), tolerance) << FormatName(c.format);
            EXPECT_NEAR(qBlue(got), qBlue(want), tolerance) << FormatName(c.format);
        }
    }
}

TEST(ImageFiles, ResolutionTagsInTheFiles) {
    QImage image = KnownImage();
    image.setDotsPerMeterX(DotsPerMeter(96));
    image.setDotsPerMeterY(DotsPerMeter(96));
    std::string png, bmp;
    ASSERT_TRUE(EncodeImage(image, ImageFormat::Png, png));
    ASSERT_TRUE(EncodeImage(image, ImageFormat::Bmp, bmp));
    const size_t phys = png.find("pHYs");
    ASSERT_NE(phys, std::string::npos);
    EXPECT_EQ(Be32(png, phys + 4), 3780u);  // 96 / 0.0254, rounded
    EXPECT_EQ(Be32(png, phys + 8), 3780u);
    EXPECT_EQ(png[phys + 12], 1);  // unit: metre
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 14 + 24), 3780u);  // biXPelsPerMeter
    EXPECT_EQ(Le32(bmp, 14 + 28), 3780u);
}

TEST(ImageFiles, TransparentPixelsSurviveGif) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    image.setPixel(1, 1, qRgba(10, 20, 30, 255));
    std::string gif;
    ASSERT_TRUE(EncodeImage(image, ImageFormat::Gif, gif));
    const QImage back = Decode(gif).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(1, 1), qRgba(10, 20, 30, 255));
}

TEST(ImageFiles, TiffPagesAndDepths) {
    QImage grey(8, 4, QImage::Format_Indexed8);
    grey.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    grey.fill(0);
    grey.setPixel(3, 1, 1);
    std::string bytes;
    ASSERT_TRUE(EncodeTiffPages({{KnownImage(), 24}, {grey, 1}, {KnownImage(), 32}}, true, bytes));
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "tiff");
    EXPECT_EQ(reader.imageCount(), 3);
    ASSERT_TRUE(reader.jumpToImage(1));
    const QImage page = reader.read();
    EXPECT_EQ(page.size(), QSize(8, 4));
    EXPECT_EQ(QColor(page.pixel(3, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(2, 1)), QColor(Qt::black));
    // A page with more colours than its depth holds cannot be written at that depth.
    EXPECT_FALSE(EncodeTiffPages({{KnownImage(), 1}}, false, bytes));
}

// The placeable header: key, handle, the frame, units per inch, checksum of the ten words before it.
void ExpectPlaceable(const std::string& wmf, int width, int height, int inch) {
    ASSERT_GE(wmf.size(), 22u);
    EXPECT_EQ(Le32(wmf, 0), 0x9AC6CDD7u);
    EXPECT_EQ(Le16(wmf, 4), 0);
    EXPECT_EQ(Le16(wmf, 6), 0);  // left, top, right, bottom
    EXPECT_EQ(Le16(wmf, 8), 0);
    EXPECT_EQ(Le16(wmf, 10), width);
    EXPECT_EQ(Le16(wmf, 12), height);
    EXPECT_EQ(Le16(wmf, 14), inch);
    uint16_t checksum = 0;
    for (size_t at = 0; at < 20; at += 2) checksum ^= Le16(wmf, at);
    EXPECT_EQ(Le16(wmf, 20), checksum);
}

TEST(ImageFiles, MetafileHoldsTheBitmap) {
    QImage image = KnownImage();
    image.setDotsPerMeterX(DotsPerMeter(300));
    image.setDotsPerMeterY(DotsPerMeter(300));
    std::string wmf;
    ASSERT_TRUE(GIS_Module::EncodeImageAsWmf(image, {}, wmf));
    // The placeable header gives the picture its size on paper: 16 pixels at 300 dpi.
    ExpectPlaceable(wmf, 16, 16, 300);
    const size_t header = 22;
    const uint16_t type = Le16(wmf, header);
    EXPECT_TRUE(type == 1 || type == 2);
    EXPECT_EQ(Le16(wmf, header + 2), 9);                   // header size in words
    EXPECT_EQ(Le32(wmf, header + 6) * 2, wmf.size() - 22);  // metafile size in words
    // Walk the records.
    bool anisotropic = false, ended = false;
    size_t dib = 0;
    uint32_t largest = 0;
    for (size_t at = header + 18; at + 6 <= wmf.size();) {
        const uint32_t words = Le32(wmf, at);
        const uint16_t function = Le16(wmf, at + 4);
        ASSERT_GE(words, 3u);
        largest = std::max(largest, words);
        if (function == 0x0103) anisotropic = Le16(wmf, at + 6) == 8;
        if (function == 0x020C) {
            EXPECT_EQ(Le16(wmf, at + 6), 16);  // window extent: height, then width
            EXPECT_EQ(Le16(wmf, at + 8), 16);
        }
        if (function == 0x0F43) dib = at + 28;
        if (function == 0x0000) ended = true;
        at += size_t{words} * 2;
    }
    EXPECT_EQ(Le32(wmf, header + 12), largest);
    EXPECT_TRUE(anisotropic);
    EXPECT_TRUE(ended);
    ASSERT_NE(dib, 0u);
    EXPECT_EQ(Le32(wmf, dib), 40u);
    EXPECT_EQ(Le32(wmf, dib + 4), 16u);
    EXPECT_EQ(Le16(wmf, dib + 14), 24);
    EXPECT_EQ(Le32(wmf, dib + 24), 11811u);  // the pixels' own resolution
    // Rows bottom-up, blue-green-red: the first pixel is the bottom-left, blue; the last row's last
    // pixel the top-right, green.
    const size_t bits = dib + 40;
    EXPECT_EQ(static_cast<uint8_t>(wmf[bits]), 255);
    EXPECT_EQ(static_cast<uint8_t>(wmf[bits + 1]), 0);
    EXPECT_EQ(static_cast<uint8_t>(wmf[bits + 2]), 0);
    EXPECT_EQ(static_cast<uint8_t>(wmf[bits + 15 * 48 + 15 * 3 + 1]), 255);
    EXPECT_EQ(static_cast<uint8_t>(wmf[bits + 15 * 48 + 15 * 3 + 2]), 0);
    // A frame of 0 takes the image's own size.
    std::string same;
    ASSERT_TRUE(GIS_Module::EncodeImageAsWmf(image, QSize(16, 16), same));
    EXPECT_EQ(same, wmf);
    // A frame of other units keeps the size on paper.
    ASSERT_TRUE(GIS_Module::EncodeImageAsWmf(image, QSize(32, 32), same));
    ExpectPlaceable(same, 32, 32, 600);
}

// TIFF keeps its resolution as a fraction of dots per inch: a whole number of dots per inch is written
// as that number, not as the nearest whole dots per metre converted back (299.9994 for 300).
TEST(ImageFiles, TiffResolutionIsTheDotsPerInchAsked) {
    for (const int dpi : {100, 150, 300, 96}) {
        QImage image = KnownImage();
        image.setDotsPerMeterX(DotsPerMeter(dpi));
        image.setDotsPerMeterY(DotsPerMeter(dpi));
        std::string tif;
        ASSERT_TRUE(EncodeImage(image, ImageFormat::Tiff, tif));
        ASSERT_EQ(tif.substr(0, 2), "II");
        // The first directory's X and Y resolutions (tags 282, 283: rationals at an offset).
        const uint32_t directory = Le32(tif, 4);
        const uint16_t entries = Le16(tif, directory);
        int found = 0;
        for (uint16_t e = 0; e < entries; ++e) {
            const size_t at = directory + 2 + size_t{e} * 12;
            const uint16_t tag = Le16(tif, at);
            if (tag != 282 && tag != 283) continue;
            const uint32_t value = Le32(tif, at + 8);
            const double resolution = double(Le32(tif, value)) / Le32(tif, value + 4);
            EXPECT_EQ(resolution, dpi) << "tag " << tag;
            ++found;
        }
        EXPECT_EQ(found, 2) << dpi;
    }
}

// A GIF holds 256 colours: a picture of no more keeps every one; a chart of more (its texts smoothed)
// keeps its most frequent colours, the flat ones and the background, exactly and gives the few others
// the nearest of them, without the dots of dithering.
TEST(ImageFiles, GifKeepsTheChartsColours) {
    // 255 flat colours in blocks of four pixels on a pale background that no fixed palette holds.
    QImage flat(128, 64, QImage::Format_RGB32);
    flat.fill(qRgb(255, 255, 200));
    for (int i = 0; i < 255; ++i)
        for (int k = 0; k < 4; ++k) flat.setPixel(i % 32 * 4 + k, 8 + i / 32 * 2, qRgb(i, 255 - i, (i * 7) % 256));
    // The same with 300 faint colours added in a few rows, as a smoothed text's edges.
    QImage smoothed = flat.copy();
    for (int x = 0; x < 60; ++x)
        for (int k = 0; k < 5; ++k) smoothed.setPixel(x, 50 + k, qRgb(250 - k, 250 - x, 190 + k));
    for (const QImage* image : {&flat, &smoothed}) {
        std::string gif;
        ASSERT_TRUE(EncodeImage(*image, ImageFormat::Gif, gif));
        const QImage back = Decode(gif).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), image->size());
        int changed = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                if (y >= 50 && y < 55 && x < 60)
                    changed += back.pixel(x, y) != image->pixel(x, y);
                else
                    EXPECT_EQ(back.pixel(x, y), image->pixel(x, y)) << x << ", " << y;
            }
        EXPECT_EQ(changed > 0, image == &smoothed);
    }
}

TEST(ImageFiles, EncoderByExtensionAndLookup) {
    const struct {
        const char* name;
        ImageFormat format;
    } cases[] = {
        {"a.png", ImageFormat::Png},   {"a.PNG", ImageFormat::Png},  {"a.jpg", ImageFormat::Jpeg},
        {"a.Jpeg", ImageFormat::Jpeg}, {"a.tif", ImageFormat::Tiff}, {"a.TIFF", ImageFormat::Tiff},
        {"a.gif", ImageFormat::Gif},   {"a.bmp", ImageFormat::Bmp},  {"a.wmf", ImageFormat::Wmf},
        {"a.emf", ImageFormat::None},  {"png", ImageFormat::None},   {"a.tiff.bak", ImageFormat::None},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFromPath(c.name), c.format) << c.name;
    ASSERT_NE(ModGDI::GetEncoderClsid("IMAGE/PNG"), nullptr);
    EXPECT_EQ(ModGDI::GetEncoderClsid("IMAGE/PNG")->Format, ImageFormat::Png);
    EXPECT_EQ(ModGDI::GetEncoderClsid("image/x-png"), nullptr);
}

TEST(ImageFiles, StatusTexts) {
    EXPECT_EQ(ModGDI::CheckGdipStatus(0), "");
    EXPECT_EQ(ModGDI::CheckGdipStatus(10), "File Not Found. GDI+ Error:10");
    EXPECT_EQ(ModGDI::CheckGdipStatus(25), "Unknown GDI+ Error. GDI+ Error:25");
    EXPECT_EQ(ModGDI::GdipStatusText(20), "Property Not Supported.");
}

TEST(ImageFiles, SavingReplacesWholeOrNothing) {
    TempDir dir;
    const fs::path target = dir.Path() / "plot.wmf";
    { std::ofstream(target) << std::string(200000, 'x'); }
    ASSERT_TRUE(GIS_Module::ImageToMetafile(KnownImage(), target));
    std::string wmf;
    ASSERT_TRUE(GIS_Module::EncodeImageAsWmf(KnownImage(), {}, wmf));
    EXPECT_EQ(ReadAll(target), wmf);  // truncated to the new metafile

    // An extension that names no format leaves the file alone; so does an image too large.
    const fs::path other = dir.Path() / "plot.jpeg2";
    std::ofstream(other) << "keep";
    const Outcome unknown = ModGDI_Plus::SaveBitmapToFile(KnownImage(), other);
    EXPECT_EQ(unknown.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(ReadAll(other), "keep");
    EXPECT_EQ(CheckImageSize(20001, 10, "x").kind(), Outcome::Kind::Refused);
    EXPECT_TRUE(CheckImageSize(20000, 13000, "x"));
    EXPECT_FALSE(CheckImageSize(20000, 14000, "x"));  // 1.12 GB

    // A folder that does not exist: a file error naming the file, nothing created.
    const Outcome missing = ModGDI::SavePictureAsPng(KnownImage(), dir.Path() / "no" / "a.png");
    EXPECT_EQ(missing.kind(), Outcome::Kind::FileError);
    EXPECT_NE(missing.Message().find("a.png"), std::string::npos);

    // Only the target is left in the folder: no temporary file.
    ASSERT_TRUE(ModGDI_Plus::SaveBitmapToFile(KnownImage(), dir.Path() / "x.TIFF"));
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 3);
}

TEST(ImageFiles, JpegQualityIsClamped) {
    TempDir dir;
    const struct { int asked, used; } cases[] = {{150, 100}, {-5, 0}, {60, 60}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ModGDI::SavePictureAsJpeg(ChartImage(64, 48), dir.Path() / "a.jpg", c.asked));
        EncodeOptions options;
        options.Quality = c.used;
        std::string expected;
        ASSERT_TRUE(EncodeImage(ChartImage(64, 48), ImageFormat::Jpeg, expected, options));
        EXPECT_EQ(ReadAll(dir.Path() / "a.jpg"), expected) << c.asked;
    }
}

TEST(ImageFiles, LoadPictureChecksTheFile) {
    TempDir dir;
    const fs::path png = dir.Path() / "a.png";
    ASSERT_TRUE(ModGDI::SavePictureAsPng(KnownImage(), png));
    const Loaded<QImage> loaded = ModGDI::LoadPictureGdip(png);
    ASSERT_TRUE(loaded) << loaded.outcome.Message();
    EXPECT_EQ(loaded.value.pixel(13, 13), qRgb(255, 255, 255));
    EXPECT_FALSE(ModGDI::LoadPictureGdip(dir.Path() / "missing.png"));
    std::ofstream(dir.Path() / "text.png") << "not an image";
    const Loaded<QImage> text = ModGDI::LoadPictureGdip(dir.Path() / "text.png");
    EXPECT_EQ(text.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_NE(text.outcome.Message().find("text.png"), std::string::npos);
    // A GIF whose screen claims 30000 x 30000 pixels is refused.
    std::string bytes;
    ASSERT_TRUE(EncodeImage(KnownImage(), ImageFormat::Gif, bytes));
    const uint16_t huge = 30000;
    bytes.replace(6, 2, reinterpret_cast<const char*>(&huge), 2);
    bytes.replace(8, 2, reinterpret_cast<const char*>(&huge), 2);
    std::ofstream(dir.Path() / "huge.gif", std::ios::binary) << bytes;
    const Loaded<QImage> big = ModGDI::LoadPictureGdip(dir.Path() / "huge.gif");
    EXPECT_EQ(big.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_NE(big.outcome.Message().find("huge.gif"), std::string::npos);
}

TEST(ImageFiles, ExportWritesEveryFormat) {
    // The time-series page, 9 x 6.5 in at 40 dpi, exported in all six formats; the files stay in
    // test-output for other programs to open.
    const fs::path out = QX_TEST_OUTPUT;
    fs::create_directories(out);
    const QImage chart = ChartImage(360, 260);
    for (const char* ext : {"png", "jpg", "gif", "bmp", "tif", "wmf"}) {
        const fs::path path = out / (std::string("TS_sample.") + ext);
        const Outcome o = ExportBitmap::SaveExportImage(chart, path, 40);
        ASSERT_TRUE(o) << ext << ": " << o.Message();
        const std::string bytes = ReadAll(path);
        ASSERT_FALSE(bytes.empty()) << ext;
        if (std::string(ext) == "wmf") continue;
        const QImage back = Decode(bytes);
        EXPECT_EQ(back.size(), QSize(360, 260)) << ext;
        EXPECT_EQ(qBlue(back.pixel(5, 5)), 255) << ext;  // the white margin
    }
    const Outcome unknown = ExportBitmap::SaveExportImage(chart, out / "TS_sample.xyz", 96);
    EXPECT_EQ(unknown.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(unknown.Message().rfind(ExportBitmap::kGenerateFailed, 0), 0u);
    EXPECT_FALSE(fs::exists(out / "TS_sample.xyz"));
}
