// The image object: loading, attributes, mirroring, cloning, saving, frames; the token that runs it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <fstream>

#include "ImageCodecs.h"
#include "ImageFixtures.h"
#include "TempDir.h"
#include "cGDIpImage.h"
#include "cGDIpRenderer.h"

using namespace fixtures;

namespace {

// 2 x 2: red, green / blue, white.
QImage Quad() {
    // The tests depend on where each colour sits. After a left-to-right mirror (0,0) reads green,
    // after a top-to-bottom one it reads blue, and white at (1,1) survives every format.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
// function that returns a value. A failed encode is recorded and yields an empty string, which the
// following load then fails on.
std::string Bytes(const QImage& image, Imaging::ImageFormat format) {
    std::string bytes;
    EXPECT_TRUE(Imaging::EncodeImage(image, format, bytes));
    return bytes;
}

// Qt guesses the format from the bytes' own header, so saved output is checked by a decoder other
// than the one under test. Unreadable bytes give a null image.
QImage Decode(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Each Recorder appends its id when the token calls Clear, so the shared log records the clearing
// order.
struct Recorder : cGDIpTokenUser {
    std::vector<int>* log;
    int id;
    Recorder(std::vector<int>* l, int i) : log(l), id(i) {}
    void Clear() override { log->push_back(id); }
};

// Every test gets a freshly started token and passes it to each load, since loads refuse without a
// live one.
class ImageObject : public ::testing::Test {
  protected:
    std::shared_ptr<cGDIpToken> token = cGDIpToken::Start();
};

}  // namespace

// The log shows the order in which users are cleared. `a`, `b` and `c` are added in that order,
// and the second `AddUser(&a)` must not add it again. `c` is removed before the scope ends, so
// only `b` then `a` are cleared, the last registered first, giving {2, 1}. The early
// `RemoveUser(&a)` must be harmless.
TEST(ImagingToken, ClearsUsersLastFirstThenStops) {
    std::vector<int> log;
    Recorder a(&log, 1), b(&log, 2), c(&log, 3);
    {
        cGDIpToken token;
        EXPECT_NE(token.Token(), 0u);
        token.RemoveUser(&a);  // before any registration: nothing
        token.AddUser(&a);
        token.AddUser(&b);
        token.AddUser(&c);
        token.AddUser(&a);  // once only
        token.RemoveUser(&c);
    }
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    // A token built with false is never started and reports 0.
    EXPECT_EQ(cGDIpToken(false).Token(), 0u);
}

// A refused or failed load must leave the previous image in place. After the dead-token refusal
// the type is still PNG, and after the empty and missing files the width is still 2.
TEST_F(ImageObject, LoadsRefuseWithoutALiveToken) {
    cGDIpImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(Bytes(Quad(), Imaging::ImageFormat::Png), token, true));
    const auto dead = std::make_shared<cGDIpToken>(false);
    EXPECT_EQ(image.LoadPicture_Stream(Bytes(Quad(), Imaging::ImageFormat::Bmp), dead, true).kind(),
              Outcome::Kind::Refused);
    EXPECT_EQ(image.ImageType(), cGDIpImage::TypePng);  // unchanged

    TempDir dir;
    // The temporary stream creates a zero-length file and closes it at the end of the statement.
    std::ofstream(dir.Path() / "empty.png");
    EXPECT_FALSE(image.LoadPicture_FileName(dir.Path() / "empty.png", token, true));
    EXPECT_FALSE(image.LoadPicture_FileName(dir.Path() / "missing.png", token, true));
    EXPECT_EQ(image.Width(), 2);

    // Shutting the token down clears the image it serves.
    token->Shutdown();
    // `Shutdown` on the shared token must reach every image loaded with it, leaving this one
    // without a handle.
    EXPECT_EQ(image.handle(), nullptr);
}

TEST_F(ImageObject, TypesAndFormatsOfLoadedFiles) {
    const struct {
        Imaging::ImageFormat format;
        int type;
    } cases[] = {
        {Imaging::ImageFormat::Png, cGDIpImage::TypePng},
        {Imaging::ImageFormat::Bmp, cGDIpImage::TypeBitmap},
        {Imaging::ImageFormat::Jpeg, cGDIpImage::TypeJpeg},
        {Imaging::ImageFormat::Gif, cGDIpImage::TypeGif},
        {Imaging::ImageFormat::Tiff, cGDIpImage::TypeTiff},
    };
    for (const auto& c : cases) {
        cGDIpImage image;
        ASSERT_TRUE(image.LoadPicture_Stream(Bytes(Quad(), c.format), token, true))
            << Imaging::FormatName(c.format);
        EXPECT_EQ(image.ImageType(), c.type) << Imaging::FormatName(c.format);
        EXPECT_EQ(image.Width(), 2);
        // Only the colour bits are compared: masking with 0xFFFFFF drops alpha, which differs
        // between formats with and without transparency.
        EXPECT_EQ(image.GetPixel(1, 1) & 0xFFFFFF, 0xFFFFFFu) << Imaging::FormatName(c.format);
    }
    // A one-page TIFF keeps nothing of its file; a GIF keeps its bytes.
    cGDIpImage tiff, gif;
    ASSERT_TRUE(tiff.LoadPicture_Stream(Bytes(Quad(), Imaging::ImageFormat::Tiff), token, true));
    // A single-page TIFF still reports one frame.
    EXPECT_EQ(tiff.MultiImageInfo().Count(), 1);
    const std::string gifBytes = Bytes(Quad(), Imaging::ImageFormat::Gif);
    ASSERT_TRUE(gif.LoadPicture_Stream(gifBytes, token, true));
    std::string original;
    ASSERT_TRUE(gif.SaveAsOriginalFormat(original));
    // Because the GIF keeps its file, saving in its original format hands back the exact bytes it
    // was loaded from.
    EXPECT_EQ(original, gifBytes);
    ASSERT_TRUE(tiff.SaveAsOriginalFormat(original));
    // The TIFF has no bytes to hand back, so its original-format save is a fresh encode, and only
    // a decoded pixel can be compared.
    EXPECT_EQ(Decode(original).pixel(0, 1), qRgb(0, 0, 255));
    // Five bytes are no icon and no image.
    cGDIpImage small;
    // Five bytes are shorter than the 6-byte header `IconFile` writes, let alone a 16-byte
    // directory entry.
    EXPECT_FALSE(small.LoadPicture_Stream(std::string("\0\0\1\0\1", 5), token, true));
}

// `AlphaBitmap` writes each pixel little-endian, so 0xAARRGGBB reaches the file as blue, green,
// red, alpha. Uniform alpha (all 0 or all 255) is expected to be ignored and read as RGB32. Red
// 0xFF over alpha 0x80 cannot be premultiplied, so that case expects ARGB32. Red 0x40 under alpha
// 0x80, next to an all-zero pixel, fits premultiplication and expects PARGB32.
TEST_F(ImageObject, AlphaBitmapClassification) {
    const struct {
        const char* what;
        std::vector<uint32_t> pixels;
        PixelFormat format;
    } cases[] = {
        {"all alpha 0", {0x00102030, 0x00405060}, PixelFormat::RGB32},
        {"all alpha 255", {0xFF102030, 0xFF405060}, PixelFormat::RGB32},
        {"red above partial alpha", {0x80FF0000, 0xFF000000}, PixelFormat::ARGB32},
        {"premultiplied", {0x80400000, 0x00000000}, PixelFormat::PARGB32},
    };
    for (const auto& c : cases) {
        cGDIpImage image;
        ASSERT_TRUE(image.LoadPicture_Stream(AlphaBitmap(2, 1, c.pixels), token, true)) << c.what;
        EXPECT_EQ(image.ColorFormat(), c.format) << c.what;
        EXPECT_EQ(image.ImageType(), cGDIpImage::TypeBitmap) << c.what;
    }
}

TEST_F(ImageObject, AttributeMatrix) {
    cGDIpImage image;
    ASSERT_TRUE(image.LoadPicture_DIBhandle(Quad(), token, true));
    image.SetGrayScale(9);
    image.SetGrayScale(-1);
    image.SetGlobalLightnessPct(101);
    image.SetGlobalTransparencyPct(-5);
    // Every value set above is out of range (grey 9 and -1, lightness 101, transparency -5), and
    // none may create an attribute matrix.
    EXPECT_EQ(image.ImageAttributesHandle(), nullptr);

    image.SetGlobalTransparencyPct(25);
    ASSERT_NE(image.ImageAttributesHandle(), nullptr);
    const auto& m = image.ImageAttributesHandle()->Matrix;
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[6], 1);
    EXPECT_EQ(m[12], 1);
    // The matrix is 5 x 5, stored row by row, so indices 0, 6, 12, 18 and 24 form the diagonal.
    // Index 18 scales alpha: 25 % transparency gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(m[18], 0.75f);
    EXPECT_EQ(m[24], 1);

    image.ResetImageAttributes();
    image.SetGrayScale(2);
    image.SetGlobalLightnessPct(20);
    const auto& g = image.ImageAttributesHandle()->Matrix;
    // Greyscale fills the first three rows with the luminance weights across the red, green and
    // blue columns. Row 4 (index 20 onward) is the added offset: 20 % lightness becomes 0.2.
    for (int col = 0; col < 3; ++col) {
        EXPECT_FLOAT_EQ(g[static_cast<size_t>(col)], 0.299f);
        EXPECT_FLOAT_EQ(g[static_cast<size_t>(5 + col)], 0.587f);
        EXPECT_FLOAT_EQ(g[static_cast<size_t>(10 + col)], 0.114f);
        EXPECT_FLOAT_EQ(g[static_cast<size_t>(20 + col)], 0.2f);
    }
    // Saved with its attributes, red becomes a light grey: 0.299 x 255 + 0.2 x 255 = 127.
    std::string png;
    ASSERT_TRUE(image.SaveAsPNG(png, true));
    EXPECT_EQ(QColor(Decode(png).pixel(0, 0)), QColor(127, 127, 127));

    // A colour key makes that colour transparent.
    image.ResetImageAttributes();
    image.SetExtraTransparentColor(0xFF00FF00);
    ASSERT_TRUE(image.SaveAsPNG(png, true));
    // Converting to ARGB32 makes `qAlpha` meaningful whatever pixel format the PNG was decoded
    // into. Green at (1,0) matches the key; red at (0,0) does not.
    const QImage keyed = Decode(png).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 255);
}

TEST_F(ImageObject, MirroringComposesAndSavesKeepTheObject) {
    cGDIpImage image;
    ASSERT_TRUE(image.LoadPicture_DIBhandle(Quad(), token, true));
    image.SetMirrored(2);  // left to right
    // A left-to-right mirror brings green from (1,0) to (0,0).
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF00FF00u);
    image.SetMirrored(3);  // top to bottom: one turn by 4 xor 6 = 2 from the stored pixels
    EXPECT_EQ(image.Mirrored(), 3);
    // Value 3 is expected to read blue at (0,0), the top-to-bottom view of the loaded pixels,
    // rather than a mirror stacked on the previous one.
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
    image.SetMirrored(4);  // ignored
    EXPECT_EQ(image.Mirrored(), 3);

    std::string bmp;
    // The boolean chooses between the stored, mirrored pixels and those as loaded. Neither save
    // may change the object.
    ASSERT_TRUE(image.SaveAsBMP(bmp, true));  // as stored: mirrored
    EXPECT_EQ(Decode(bmp).pixel(0, 0), qRgb(0, 0, 255));
    ASSERT_TRUE(image.SaveAsBMP(bmp, false));  // the pixels as loaded
    EXPECT_EQ(Decode(bmp).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);  // still mirrored

    // Loading with the attributes kept stores the new pixels mirrored the same way.
    ASSERT_TRUE(image.LoadPicture_Stream(Bytes(Quad(), Imaging::ImageFormat::Png), token, false));
    // Passing false as the last argument keeps the attributes, so the new pixels come in already
    // mirrored.
    EXPECT_EQ(image.Mirrored(), 3);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
    image.ResetImageAttributes();
    // Resetting the attributes undoes the mirror and brings red back to (0,0).
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF0000u);
}

TEST_F(ImageObject, CloningWithRotationTrims) {
    // A 100 x 50 rectangle is used because its 45-degree turn has a known size: the diagonal
    // sqrt(100² + 50²) ≈ 112 sets the canvas, and the turned box is about 106. The tolerance of 2
    // allows for rounding.
    QImage wide(100, 50, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    cGDIpImage image, copy;
    ASSERT_TRUE(image.LoadPicture_DIBhandle(wide, token, true));
    image.SetRotation(45);
    ASSERT_TRUE(image.cloneImage(copy, 0, 0, true));
    // The 112 x 112 canvas trimmed to the turned rectangle's box, (100 + 50) / sqrt 2 = 106 across.
    EXPECT_NEAR(copy.Width(), 106, 2);
    EXPECT_NEAR(copy.Height(), 106, 2);
    // The corner lies outside the turned rectangle, so it stays fully transparent. The centre
    // carries the fill colour.
    EXPECT_EQ(qAlpha(copy.GetPixel(0, 0)), 0);
    EXPECT_EQ(copy.GetPixel(copy.Width() / 2, copy.Height() / 2) & 0xFFFFFF,
              QColor(Qt::darkCyan).rgb() & 0xFFFFFF);

    // Saved with attributes, a rotated copy; the object itself is unchanged.
    std::string png;
    ASSERT_TRUE(image.SaveAsPNG(png, true));
    EXPECT_NEAR(Decode(png).width(), 106, 2);
    EXPECT_EQ(image.Width(), 100);

    // Into itself with its own size: attributes reset, true.
    EXPECT_TRUE(image.cloneImage(image, 0, 0, false));
    EXPECT_EQ(image.Rotation(), 0);

    // A plain copy at another size.
    ASSERT_TRUE(image.cloneImage(copy, 50, 25, false));
    EXPECT_EQ(copy.Width(), 50);
    EXPECT_EQ(copy.Height(), 25);
}

TEST_F(ImageObject, ScaledSizes) {
    QImage wide(100, 50, QImage::Format_RGB32);
    cGDIpImage image;
    int w = 0, h = 0;
    // With nothing loaded there is no size to scale, so the call must fail.
    EXPECT_FALSE(image.GetScaledImageSizes(200, 200, w, h, false));
    ASSERT_TRUE(image.LoadPicture_DIBhandle(wide, token, true));
    const struct {
        int dw, dh;
        bool up;
        int w, h;
    } cases[] = {{200, 200, false, 100, 50},
                 {200, 200, true, 200, 100},
                 {50, 50, false, 50, 25},
                 {100, 10, true, 20, 10}};
    for (const auto& c : cases) {
        ASSERT_TRUE(image.GetScaledImageSizes(c.dw, c.dh, w, h, c.up));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

TEST_F(ImageObject, SavesAndPages) {
    cGDIpImage a, b;
    ASSERT_TRUE(a.LoadPicture_DIBhandle(Quad(), token, true));
    ASSERT_TRUE(b.LoadPicture_DIBhandle(Quad().scaled(4, 4), token, true));
    // `SetResolution` returns 0 when it succeeds and 2 on an empty image (below).
    EXPECT_EQ(a.SetResolution(300, 300), 0);
    std::string jpg5, jpg100, png;
    ASSERT_TRUE(a.SaveAsJPG(jpg5, 5, true));
    ASSERT_TRUE(a.SaveAsJPG(jpg100, 100, true));
    EXPECT_EQ(jpg5, jpg100);
    ASSERT_TRUE(a.SaveAsPNG(png, true));
    // 300 dots per inch is 300 / 0.0254 ≈ 11811.02 dots per metre, which PNG stores as the whole
    // number 11811.
    EXPECT_EQ(Decode(png).dotsPerMeterX(), 11811);

    std::string tiff;
    // The null entry between the two pages is expected to be skipped, so the file holds 2 pages,
    // not 3.
    const std::vector<cGDIpImage*> pages = {&a, nullptr, &b};
    ASSERT_TRUE(a.SaveAsTIFF(tiff, &pages, true, 0, true));
    QByteArray data(tiff.data(), static_cast<qsizetype>(tiff.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(QImageReader(&buffer, "tiff").imageCount(), 2);

    cGDIpImage empty;
    std::string out = "untouched";
    // A failed save must leave the caller's string exactly as it was.
    EXPECT_FALSE(empty.SaveAsBMP(out, true));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(empty.SetResolution(96, 96), 2);
}

TEST_F(ImageObject, GifFramesDelaysAndLoop) {
    cGDIpImage image;
    // Frames are red, green and blue (indexes 0, 1, 2 of the fixture's table). Delays are in
    // hundredths of a second, and the loop count is 3.
    ASSERT_TRUE(image.LoadPicture_Stream(AnimatedGif({0, 1, 2}, {5, 0, 20}, 3, false), token, true));
    cGDIpMultiImage& frames = image.MultiImageInfo();
    ASSERT_EQ(frames.Count(), 3);
    // Delays come back in milliseconds: 5 → 50 and 20 → 200. The zero delay is read as 10.
    EXPECT_EQ(frames.GifFrameDelay(0), 50);
    EXPECT_EQ(frames.GifFrameDelay(1), 10);
    EXPECT_EQ(frames.GifFrameDelay(2), 200);
    frames.SetGifMinimumFrameDelay(60);
    // The minimum of 60 raises only the delays below it; 200 is unchanged.
    EXPECT_EQ(frames.GifFrameDelay(0), 60);
    EXPECT_EQ(frames.GifFrameDelay(1), 60);
    EXPECT_EQ(frames.GifFrameDelay(2), 200);
    EXPECT_EQ(frames.GetGifLoopCount(), 3);

    std::vector<int> changes;
    // The original callback is kept and chained, so the image still follows each frame change
    // while the test records the indexes.
    const auto owner = frames.FrameChanged;
    frames.FrameChanged = [&](int i) {
        changes.push_back(i);
        owner(i);
    };
    frames.MoveLast();
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
    frames.MoveNext();
    // Moving past the last frame wraps to the first, and moving back from the first wraps to the
    // last.
    EXPECT_EQ(frames.Index(), 0);
    frames.MovePrevious();
    EXPECT_EQ(frames.Index(), 2);
    frames.SetIndex(3);
    // An index out of range is ignored and fires no change, so only three changes are logged: {2,
    // 0, 2}.
    EXPECT_EQ(frames.Index(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));

    // Mirroring a multi-frame image goes through a copy of the frame; the frame list stays.
    image.SetMirrored(2);
    // The frame shown is solid blue, so mirroring leaves its pixel unchanged. The check is that
    // the frame list survives the copy.
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
    frames.MoveFirst();
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.Mirrored(), 2);

    std::vector<QRgb> palette;
    // The starting value 5 shows that the call overwrites it: -1 means no transparent entry.
    int transparent = 5;
    ASSERT_TRUE(frames.GetGifFramePalette(palette, transparent));
    EXPECT_EQ(palette.size(), 4u);
    EXPECT_EQ(transparent, -1);

    cGDIpImage clear;
    ASSERT_TRUE(clear.LoadPicture_Stream(AnimatedGif({3}, {0}, -1, true), token, true));
    ASSERT_TRUE(clear.MultiImageInfo().GetGifFramePalette(palette, transparent));
    // Here entry 3 is marked transparent, so the solid frame built from it has alpha 0. With no
    // loop extension the count reads 0.
    EXPECT_EQ(transparent, 3);
    EXPECT_EQ(qAlpha(clear.GetPixel(1, 1)), 0);
    EXPECT_EQ(clear.MultiImageInfo().GetGifLoopCount(), 0);
    // A single-frame image cannot move.
    clear.MultiImageInfo().MoveNext();
    EXPECT_EQ(clear.MultiImageInfo().Index(), 0);
}

TEST_F(ImageObject, PixelsAndLocks) {
    cGDIpImage image;
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
    ASSERT_TRUE(image.LoadPicture_DIBhandle(Quad(), token, true));
    EXPECT_TRUE(image.SetPixel(1, 1, 0xFF123456));
    EXPECT_EQ(image.GetPixel(1, 1), 0xFF123456u);
    // x = 2 is one past the last column of a 2-pixel-wide image.
    EXPECT_FALSE(image.SetPixel(2, 0, 0));

    PixelFormat format = PixelFormat::ARGB32;
    int w = 2, h = 1, stride = 0;
    uchar* bits =
        image.LockImageBits(cGDIpImage::LockRead | cGDIpImage::LockWrite, format, 0, 1, w, h, stride);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(image.LockImageBits(cGDIpImage::LockRead, format, 0, 0, w, h, stride),
              nullptr);  // one lock at a time
    // The write goes to the first pixel of the locked row and must reach pixel (0,1) after the
    // unlock.
    reinterpret_cast<QRgb*>(bits)[0] = 0xFF00FFFF;
    ASSERT_TRUE(image.UnLockImageBits(format, w, h, stride, bits));
    EXPECT_EQ(image.GetPixel(0, 1), 0xFF00FFFFu);
    int big = 3;
    // The lock is released by now, so this refusal comes only from a width of 3 overrunning the
    // 2-pixel image.
    EXPECT_EQ(image.LockImageBits(cGDIpImage::LockRead, format, 0, 0, big, h, stride), nullptr);
}

TEST_F(ImageObject, RendererAndPens) {
    cGDIpRenderer renderer;
    QImage canvas(10, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    renderer.AttachTokenClass(std::make_shared<cGDIpToken>(false));
    // A graphics object needs a live token; the attached one was never started.
    EXPECT_EQ(renderer.CreateHGraphicsFromHDC(&canvas), nullptr);  // no live token
    renderer.AttachTokenClass(token);
    GraphicsHandle g = renderer.CreateHGraphicsFromHDC(&canvas);
    ASSERT_NE(g, nullptr);
    // Colour 0 is expected to be refused, while an opaque red one draws.
    EXPECT_FALSE(renderer.DrawRectangle(g.get(), 0, 0, 4, 4, nullptr, 0, nullptr));
    EXPECT_TRUE(renderer.DrawRectangle(g.get(), 0, 0, 4, 4, nullptr, 0xFFFF0000, nullptr));

    cGDIpPenBrush set;
    EXPECT_EQ(set.CreatePen(0xFF000000, 1, 0, 0), 0);  // no token yet
    set.AttachTokenClass(token);
    // Width 0 is refused with id 0, and the set stays empty. Id 0 therefore signals failure.
    EXPECT_EQ(set.CreatePen(0xFF000000, 0, 0, 0), 0);
    EXPECT_EQ(set.Count(), 0);
    const int pen = set.CreatePen(0xFF0000FF, 1, 0, 0);
    const int hatch = set.CreateHatchBrush(4, 0xFF000000, 0xFFFFFFFF);
    EXPECT_TRUE(renderer.DrawLine(g.get(), set.Pen(pen), 0, 8, 9, 8));
    EXPECT_EQ(set.GetBrushType(hatch), GpBrush::Hatch);
    uint32_t fore = 0, back = 0;
    EXPECT_TRUE(set.GetHatchBrushColors(hatch, fore, back));
    EXPECT_EQ(back, 0xFFFFFFFFu);
    renderer.DestroyHGraphics(g);
    // The canvas is read only after `DestroyHGraphics` releases the graphics. (1,1) is inside the
    // red rectangle, and (5,8) is on the blue line along row 8.
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(5, 8), qRgb(0, 0, 255));
    EXPECT_TRUE(set.DestroyPen(pen));
    // Once destroyed, the same id no longer names a pen.
    EXPECT_FALSE(set.DestroyPen(pen));
    set.Clear();
    EXPECT_EQ(set.Count(), 0);

    int opacity = 0;
    // The RGB value here keeps red in its lowest byte, so 255 is pure red. Opacity 128 (0x80)
    // becomes the alpha byte: 0x80FF0000.
    EXPECT_EQ(cGDIpPenBrush::RGBtoARGB(255, 128), 0x80FF0000u);
    EXPECT_EQ(cGDIpPenBrush::ARGBtoRGB(0x80FF0000u, opacity), 255u);
    EXPECT_EQ(opacity, 128);
    EXPECT_FLOAT_EQ(ReducedAngle(370), 10);
    // Whole turns are removed and the sign kept: -725.5 + 720 = -5.5.
    EXPECT_FLOAT_EQ(ReducedAngle(-725.5f), -5.5f);

    // The whole image at its own size when every size is 0; a parallelogram copy.
    cGDIpImage quad;
    ASSERT_TRUE(quad.LoadPicture_DIBhandle(Quad(), token, true));
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    ASSERT_TRUE(renderer.RenderImageClassToDC(quad, &target, QRect(), QRect(), InterpolationNearestNeighbor,
                                              0, 0, nullptr));
    // With empty rectangles the 2 x 2 image is drawn at the origin at its own size. (1,1) gets its
    // white pixel, and (2,2) keeps the black fill.
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 0, 0));
    // The points give the upper-left corner at (4,0), the upper-right at (0,0) and the lower-left
    // at (4,4). The copy is therefore flipped left to right and stretched to 4 x 4, putting red at
    // (3,0).
    ASSERT_TRUE(renderer.PlgBltImageClassToDC(quad, &target, QPoint(4, 0), QPoint(0, 0), QPoint(4, 4),
                                              QRect(), InterpolationNearestNeighbor, 0, 0, nullptr));
    EXPECT_EQ(target.pixel(3, 0), qRgb(255, 0, 0));  // mirrored left to right
}
