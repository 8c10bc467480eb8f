// The icon and cursor decoder and the 32-bit bitmap decoder on valid and malformed data, and the
// device-independent bitmap.
#include <gtest/gtest.h>

#include "IconDecoder.h"
#include "ImageFixtures.h"
#include "cGDIpImage.h"
#include "cImage.h"

using namespace fixtures;

namespace {

// A 2 x 2 one-bit entry: colours black and red; the top-left pixel's mask bit set.
std::string OneBitEntry() {
    // Each row of two one-bit pixels is padded to four bytes, and the high bit 0x80 is the left
    // pixel, so 0x80 reads "1 0" and 0x40 reads "0 1".
    std::string colour, mask;
    // Rows bottom-up, 4 bytes each: bottom row "1 0", top row "0 1".
    colour += std::string("\x80\0\0\0", 4);
    colour += std::string("\x40\0\0\0", 4);
    // The mask also runs bottom-up: the bottom row is clear, and the top row's 0x80 marks the
    // top-left pixel, which the test expects to be fully transparent.
    mask += std::string("\0\0\0\0", 4);
    mask += std::string("\x80\0\0\0", 4);
    // Table index 0 is black and index 1 is 0x00FF0000, which is red; a bit depth of 1 makes the
    // decoder report Indexed1.
    return BitmapEntry(2, 2, 1, {0x00000000, 0x00FF0000}, colour, mask);
}

// One 16-bit pixel takes two bytes, padded with two zero bytes to a four-byte row; the single mask
// row of zeros leaves the pixel opaque.
std::string SixteenBitEntry(uint16_t pixel) {
    std::string colour;
    Put16(colour, pixel);
    colour.append(2, '\0');
    return BitmapEntry(1, 1, 16, {}, colour, std::string(4, '\0'));
}

}  // namespace

TEST(IconDecoder, BitmapEntries) {
    IconDecoder::IconEntry e;
    ASSERT_TRUE(IconDecoder::DecodeIconEntry(IconFile(1, {OneBitEntry()}), 0, e));
    EXPECT_EQ(e.Format, PixelFormat::Indexed1);
    EXPECT_EQ(e.Image.size(), QSize(2, 2));
    EXPECT_EQ(qAlpha(e.Image.pixel(0, 0)), 0);  // mask bit set
    EXPECT_EQ(e.Image.pixel(1, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(e.Image.pixel(0, 1), qRgba(255, 0, 0, 255));
    EXPECT_EQ(e.Image.pixel(1, 1), qRgba(0, 0, 0, 255));

    // 16 bits: five-bit channels, 30 gives 247 and 31 gives 255.
    ASSERT_TRUE(IconDecoder::DecodeIconEntry(
        IconFile(1, {SixteenBitEntry(static_cast<uint16_t>(30 | (31 << 5)))}), 0, e));
    // The low five bits hold blue (30) and the next five hold green (31); bits 10 to 14 are zero,
    // so red is 0.
    EXPECT_EQ(qBlue(e.Image.pixel(0, 0)), 247);
    EXPECT_EQ(qGreen(e.Image.pixel(0, 0)), 255);
    EXPECT_EQ(qRed(e.Image.pixel(0, 0)), 0);

    // 32 bits keep their own alpha; no mask rows are needed.
    std::string colour;
    Put32(colour, 0x80102030);
    ASSERT_TRUE(IconDecoder::DecodeIconEntry(IconFile(1, {BitmapEntry(1, 1, 32, {}, colour, "")}), 0, e));
    // The colour word comes back whole, alpha 0x80 included, even though no mask rows follow it.
    EXPECT_EQ(e.Image.pixel(0, 0), 0x80102030u);
    EXPECT_EQ(e.Format, PixelFormat::ARGB32);

    // A PNG entry.
    QImage png(3, 2, QImage::Format_ARGB32);
    png.fill(qRgba(1, 2, 3, 200));
    // The PNG bytes stand as the entry's data; the decoder flags them with Png and keeps the alpha
    // of 200.
    ASSERT_TRUE(IconDecoder::DecodeIconEntry(IconFile(2, {PngBytes(png)}), 0, e));
    EXPECT_TRUE(e.Png);
    EXPECT_EQ(e.Image.pixel(2, 1), qRgba(1, 2, 3, 200));
}

TEST(IconDecoder, MalformedDataIsRefused) {
    const std::string good = IconFile(1, {OneBitEntry()});
    // Copies the valid file and overwrites four bytes at the given offset in host byte order, so
    // each case changes exactly one field.
    const auto patched = [&](size_t at, uint32_t value) {
        std::string s = good;
        std::memcpy(s.data() + at, &value, 4);
        return s;
    };
    // The six-byte directory header plus one 16-byte directory entry puts the bitmap header at 22.
    // In the entry, +8 is the data size and +12 its offset; in the bitmap header, +4 is width, +8
    // height, +12 planes then bit count, and +32 colours used.
    const size_t data = 6 + 16;  // the entry's data
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"directory only", good.substr(0, 6)},
        {"size beyond the data", patched(6 + 8, 10000)},
        {"offset beyond the data", patched(6 + 12, 0xFFFFFFF0u)},
        {"offset plus size wraps", patched(6 + 12, 0xFFFFFFFFu)},
        {"zero size", patched(6 + 8, 0)},
        {"header size 12", patched(data, 12)},
        {"width 0", patched(data + 4, 0)},
        {"negative height", patched(data + 8, 0xFFFFFFFEu)},
        {"bit count 3", patched(data + 12, 1 | (3u << 16))},
        {"colour table of 1000 entries", patched(data + 32, 1000)},
        {"huge width", patched(data + 4, 0x7FFFFFFF)},
        {"rows cut short", good.substr(0, good.size() - 5)},
        {"count beyond the directory",
         [&] {
             std::string s = good;
             // Offset 4 is the directory's image count; it claims 9 entries when only one 16-byte
             // entry follows.
             s[4] = 9;
             return s;
         }()},
    };
    for (const auto& c : cases) {
        IconDecoder::IconEntry e;
        EXPECT_FALSE(IconDecoder::DecodeIconEntry(c.bytes, 0, e)) << c.what;
    }
    IconDecoder::IconEntry e;
    // Entry index 1 does not exist in a one-entry file.
    EXPECT_FALSE(IconDecoder::DecodeIconEntry(good, 1, e));
    // The check looks at the entry's bounds as well as the header: the oversize entry fails it
    // while the good file passes.
    EXPECT_FALSE(IconDecoder::LooksLikeIconDirectory(patched(6 + 8, 10000)));
    EXPECT_TRUE(IconDecoder::LooksLikeIconDirectory(good));

    QImage image;
    PixelFormat format;
    std::string cut = AlphaBitmap(2, 2, {1, 2, 3, 4});
    EXPECT_TRUE(IconDecoder::DecodeAlphaBitmap(cut, image, format));
    // Dropping the last byte leaves the 2 x 2 pixel data one byte short, which must fail.
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(IconDecoder::DecodeAlphaBitmap(cut, image, format));
    std::string huge = AlphaBitmap(1, 1, {1});
    const uint32_t side = 30000;
    // Offsets 18 and 22 are width and height: the 14-byte file header plus +4 and +8 of the info
    // header. The header then claims 30000 x 30000 while only one pixel's bytes are present.
    std::memcpy(huge.data() + 18, &side, 4);
    std::memcpy(huge.data() + 22, &side, 4);
    EXPECT_FALSE(IconDecoder::DecodeAlphaBitmap(huge, image, format));
}

TEST(IconDecoder, IconsAndCursorsInTheImageObject) {
    // The token from Start is passed to every LoadPicture_Stream call in this test.
    const auto token = cGDIpToken::Start();
    QImage png(2, 2, QImage::Format_ARGB32);
    png.fill(qRgba(0, 0, 255, 255));
    cGDIpImage cursor;
    ASSERT_TRUE(cursor.LoadPicture_Stream(IconFile(2, {PngBytes(png)}), token, true));
    // IconFile type 2 loads as a cursor, and its PNG entry adds the PngEntry flag to the type.
    EXPECT_EQ(cursor.ImageType(), cGDIpImage::TypeCursor + cGDIpImage::PngEntry);

    // Three entries; moving to entry 2 decodes it and keeps the attributes.
    std::string red, green;
    Put32(red, 0xFFFF0000);
    Put32(green, 0xFF00FF00);
    cGDIpImage icon;
    ASSERT_TRUE(icon.LoadPicture_Stream(IconFile(1, {BitmapEntry(1, 1, 32, {}, red, ""), OneBitEntry(),
                                                     BitmapEntry(1, 1, 32, {}, green, "")}),
                                        token, true));
    EXPECT_EQ(icon.ImageType(), cGDIpImage::TypeIcon);
    EXPECT_EQ(icon.MultiImageInfo().Count(), 3);
    EXPECT_EQ(icon.GetPixel(0, 0), 0xFFFF0000u);
    // The grey-scale attribute is set while entry 0 is shown, to prove it survives the switch of
    // index.
    icon.SetGrayScale(1);
    icon.MultiImageInfo().SetIndex(2);
    EXPECT_EQ(icon.GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(icon.GrayScale(), 1);
    std::string original;
    ASSERT_TRUE(icon.SaveAsOriginalFormat(original));
    // The saved bytes begin with the reserved word 0 and the type word 1, both little-endian, as
    // an icon directory header does.
    EXPECT_EQ(original.substr(0, 4), std::string("\0\0\1\0", 4));
}

TEST(DibImage, ScanLinesAndDepths) {
    const struct {
        int bits, width, bytes;
    } cases[] = {{1, 1, 4},  {4, 1, 4},   {8, 1, 4},   {24, 1, 4},
                 {1, 33, 8}, {4, 33, 20}, {8, 33, 36}, {24, 33, 100}};
    // Rows are padded to whole 32-bit words: 33 pixels take 33, 132, 264 and 792 bits, which give
    // 8, 20, 36 and 100 bytes.
    for (const auto& c : cases)
        EXPECT_EQ(cImage::BytesPerScanLine(c.bits, c.width), c.bytes) << c.bits << " " << c.width;
    cImage image;
    // A depth of 32 is refused and leaves no pixel buffer.
    EXPECT_FALSE(image.Create(10, 10, 32));
    EXPECT_EQ(image.DIBitsPtr(), nullptr);
    QImage argb(4, 4, QImage::Format_ARGB32);
    EXPECT_FALSE(image.CopyStdPicture(argb, 0));
    ASSERT_TRUE(image.Create(3, 1, 4));
    // A new 4-bit image gets a table in which entry 1 is grey 17 (one fifteenth of 255) and entry
    // 15 has full red.
    EXPECT_EQ(image.ColorTable()[1], qRgb(17, 17, 17));
    EXPECT_EQ(qRed(image.ColorTable()[15]), 255);
}

TEST(DibImage, CopiesTurnsAndMirrors) {
    // A 16-colour source makes a 4-bit copy with its table.
    QImage source(3, 2, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 16; ++i) table << qRgb(i * 16, 0, 255 - i * 16);
    source.setColorTable(table);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.setPixel(x, y, static_cast<uint>(y * 3 + x));
    cImage image;
    // With a 16-colour table, CopyHDC picks 4 bits per pixel and copies the table.
    ASSERT_TRUE(image.CopyHDC(source, 3, 2, 0, 0, 0));
    EXPECT_EQ(image.BitCount(), 4);
    EXPECT_EQ(image.PixelValue(2, 1), 5u);
    // PixelColour looks the value up in the table, so value 1 gives (16, 0, 239).
    EXPECT_EQ(image.PixelColour(1, 0), 0xFF000000u | table[1]);
    // The first row in memory is the bottom row: pixels 3, 4, 5 as nibbles.
    EXPECT_EQ(image.DIBitsPtr()[0], 0x34);

    const auto r90 = image.Rotate(90), r270 = image.Rotate(270), rm90 = image.Rotate(-90),
               r450 = image.Rotate(450);
    ASSERT_TRUE(r90 && r270 && rm90 && r450);
    // An angle that is not a multiple of 90 gives no image.
    EXPECT_EQ(image.Rotate(45), nullptr);
    EXPECT_EQ(r90->Width(), 2);
    EXPECT_EQ(r90->Height(), 3);
    EXPECT_EQ(r90->PixelValue(0, 0), 2u);   // the top-right corner comes to the top-left
    EXPECT_EQ(r270->PixelValue(0, 0), 3u);  // the bottom-left corner comes to the top-left
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            // Angles wrap every 360 degrees: -90 matches 270 and 450 matches 90, pixel by pixel.
            EXPECT_EQ(rm90->PixelValue(x, y), r270->PixelValue(x, y));
            EXPECT_EQ(r450->PixelValue(x, y), r90->PixelValue(x, y));
        }
    const auto across = image.Mirror(false), down = image.Mirror(true), half = image.Rotate(180);
    // The left-right mirror brings old (2, 0), value 2, to the origin; top-bottom brings old (0,
    // 1), value 3; a half turn brings old (2, 1), value 5.
    EXPECT_EQ(across->PixelValue(0, 0), 2u);
    EXPECT_EQ(down->PixelValue(0, 0), 3u);
    EXPECT_EQ(half->PixelValue(0, 0), 5u);

    const auto grey = image.Greyscale();
    // The grey copy is 8-bit even from a 4-bit source.
    EXPECT_EQ(grey->BitCount(), 8);
    EXPECT_EQ(grey->PixelColour(0, 0), qRgb(85, 85, 85));  // (0 + 0 + 255) / 3
    const auto big = image.Resample(6, 4);
    EXPECT_EQ(big->Width(), 6);
    // Resampling to 6 x 4 keeps the 4-bit depth.
    EXPECT_EQ(big->BitCount(), 4);

    QImage target(3, 2, QImage::Format_RGB32);
    target.fill(Qt::black);
    // 0x00CC0020 is the GDI SRCCOPY raster operation; the painted pixel at (2, 1) takes table
    // entry 5 exactly.
    EXPECT_TRUE(image.PaintHDC(target, 0, 0, 0x00CC0020));
    EXPECT_EQ(target.pixel(2, 1), 0xFF000000u | table[5]);
    // A raster operation code that PaintHDC does not handle makes it return false.
    EXPECT_FALSE(image.PaintHDC(target, 0, 0, 0x12345678));
}
