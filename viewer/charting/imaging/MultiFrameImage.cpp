/*
 * Decodes GIF or TIFF bytes into an image of several frames that can be selected by index. A GIF
 * is decoded fully at Decode through giflib. Each frame is drawn onto one shared canvas after the
 * previous frame's disposal, and a copy of the composed canvas is kept with the frame's palette,
 * transparent index and delay. A TIFF keeps only its bytes and page count; SelectActiveFrame
 * decodes a page through QImageReader each time it is chosen. frame_ holds the picture of the
 * active frame, and Decode hands out the object only after decoding succeeds.
 */
#include "MultiFrameImage.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "ImageCodecs.h"

namespace {

// Read cursor over the bytes. The string must outlive the giflib handle that reads through it.
struct GifSource {
    const std::string* bytes;
    size_t position = 0;
};

int GifRead(GifFileType* gif, GifByteType* buffer, int length) {
    auto* s = static_cast<GifSource*>(gif->UserData);
    // position never exceeds the size, so the subtraction cannot wrap. Near the end fewer bytes
    // than asked are copied, and 0 at the end. A negative length counts as 0.
    const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), s->bytes->size() - s->position);
    std::memcpy(buffer, s->bytes->data() + s->position, n);
    s->position += n;
    return static_cast<int>(n);
}

Outcome GifFailure(const std::string& what, int code) {
    const char* text = GifErrorString(code);
    // When giflib has no text for the code, the bracketed part is left out.
    return Outcome::Refused("GIF image: " + what + (text ? std::string(" (") + text + ")" : std::string()) +
                            ".");
}

// Rows of an interlaced image arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    // Height 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9: every row exactly once.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass]) order.push_back(y);
    return order;
}

// Opens a fresh reader on the bytes for each call, and returns a null image when the page cannot
// be reached, is too large or fails to decode.
QImage ReadTiffPage(const std::string& bytes, int index) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "tiff");
    if (index > 0 && !reader.jumpToImage(index)) return {};
    const QSize size = reader.size();
    // The size is checked before read() allocates any pixels.
    if (!size.isValid() || !Imaging::CheckImageSize(size.width(), size.height(), "TIFF page")) return {};
    return reader.read();
}

}  // namespace

// The bytes are moved into the new object. `image` is replaced only on success, so a failure
// leaves the caller's previous image.
Outcome MultiFrameImage::Decode(std::string bytes, Kind kind, std::shared_ptr<MultiFrameImage>& image) {
    auto decoded = std::make_shared<MultiFrameImage>();
    decoded->kind_ = kind;
    decoded->bytes_ = std::move(bytes);
    Outcome outcome = kind == Kind::Gif ? decoded->DecodeGif() : decoded->DecodeTiff();
    if (outcome) image = std::move(decoded);
    return outcome;
}

Outcome MultiFrameImage::DecodeGif() {
    GifSource source{&bytes_};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (!gif) return GifFailure("not a GIF file", error);
    // Closes the giflib handle on every return from here on, including each early failure.
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            int e = 0;
            DGifCloseFile(gif, &e);
        }
    } closer{gif};

    // LZW codes of at most 12 bits stand for at most 4096 pixels each, so the file's length bounds
    // how many pixels it can describe; a screen or frame larger than that is refused before its
    // pixels are allocated.
    const int64_t describable = static_cast<int64_t>(bytes_.size()) * 11000;
    // The file length bounds the pixel count. A 1,000-byte file may describe at most 11,000,000
    // pixels, so a 4000 x 4000 screen is refused. After CheckImageSize both sides are at most
    // 20,000, so w * h cannot overflow.
    const auto fitsData = [&](int64_t w, int64_t h, const std::string& what) {
        if (Outcome fits = Imaging::CheckImageSize(w, h, what); !fits) return fits;
        if (w * h > describable) {
            return Outcome::Refused(what + ": " + std::to_string(w) + " x " + std::to_string(h) +
                                    " pixels cannot be held in a file of " + std::to_string(bytes_.size()) +
                                    " bytes.");
        }
        return Outcome::Ok();
    };
    const int sw = gif->SWidth, sh = gif->SHeight;
    if (Outcome fits = fitsData(sw, sh, "GIF image"); !fits) return fits;
    // Each kept frame stores a 32-bit copy of the whole canvas, so this is the cost per frame.
    const int64_t frameBytes = int64_t{sw} * sh * 4;
    QImage canvas(sw, sh, QImage::Format_ARGB32);
    if (canvas.isNull()) return Outcome::Refused("GIF image: out of memory.");
    // The canvas starts fully transparent, and areas no frame covers stay that way.
    canvas.fill(0);

    // Control values from a graphics extension apply only to the next image and are reset after
    // it.
    GraphicsControlBlock pending{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    int lastDisposal = DISPOSAL_UNSPECIFIED;
    QRect lastRect;
    QImage restore;
    // Set after a NETSCAPE2.0 application block, so that the following sub-block with id 1 is read
    // as the loop count.
    bool loopNext = false;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &type) != GIF_OK) return GifFailure("a record cannot be read", gif->Error);
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return GifFailure("an extension cannot be read", gif->Error);
            loopNext = false;
            while (block) {
                // block[0] is the sub-block's length. The control data needs at least 4 bytes.
                if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) {
                    DGifExtensionToGCB(block[0], block + 1, &pending);
                } else if (code == APPLICATION_EXT_FUNC_CODE && block[0] == 11 &&
                           std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0) {
                    loopNext = true;
                } else if (loopNext && block[0] >= 3 && block[1] == 1) {
                    // The loop count is little-endian: bytes 0x05 0x00 give 5.
                    loop_ = block[2] | (block[3] << 8);
                    loopNext = false;
                }
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return GifFailure("an extension cannot be read", gif->Error);
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK)
                return GifFailure("a frame header cannot be read", gif->Error);
            const GifImageDesc& d = gif->Image;
            if (Outcome fits = fitsData(d.Width, d.Height, "GIF frame " + std::to_string(gif_.size()));
                !fits) {
                return fits;
            }
            // For a 1000 x 1000 canvas, frameBytes is 4,000,000. 268 frames fit under 2^30, and
            // the 269th is refused.
            if (static_cast<int64_t>(gif_.size() + 1) * frameBytes > Imaging::kMaxImageBytes) {
                return Outcome::Refused("GIF image: its frames need more than 1 GB.");
            }
            // A frame's own colour table takes precedence over the global one.
            const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
            if (!map)
                return Outcome::Refused("GIF image: frame " + std::to_string(gif_.size()) +
                                        " has no colour table.");
            std::vector<GifPixelType> pixels(static_cast<size_t>(d.Width) * static_cast<size_t>(d.Height));
            // Interlaced rows arrive in pass order, and each is stored at its true row.
            const std::vector<int> rows = RowOrder(d.Height, d.Interlace);
            for (int r : rows) {
                if (DGifGetLine(gif, pixels.data() + static_cast<size_t>(r) * static_cast<size_t>(d.Width),
                                d.Width) != GIF_OK) {
                    return GifFailure("the pixels of frame " + std::to_string(gif_.size()) + " are cut short",
                                      gif->Error);
                }
            }

            // Dispose of the previous frame, then draw this one over what remains.
            if (lastDisposal == DISPOSE_BACKGROUND) {
                // Background disposal clears the previous frame's clipped rectangle to
                // transparent.
                for (int y = lastRect.top(); y <= lastRect.bottom(); ++y)
                    std::fill_n(reinterpret_cast<QRgb*>(canvas.scanLine(y)) + lastRect.left(),
                                lastRect.width(), 0u);
            } else if (lastDisposal == DISPOSE_PREVIOUS && !restore.isNull()) {
                // Previous disposal returns to the canvas saved before that frame was drawn.
                canvas = restore;
            }
            // Clipped to the canvas, so a frame reaching past the screen draws only the overlap.
            // The pixel offsets below stay relative to d.Left and d.Top.
            const QRect rect = QRect(d.Left, d.Top, d.Width, d.Height).intersected(canvas.rect());
            // Saved before this frame draws, so that its disposal can return to this state.
            if (pending.DisposalMode == DISPOSE_PREVIOUS) restore = canvas.copy();
            GifFrame frame;
            frame.DelayCs = pending.DelayTime;
            // A transparent index outside the colour table becomes -1.
            frame.Transparent = pending.TransparentColor < map->ColorCount ? pending.TransparentColor : -1;
            for (int i = 0; i < map->ColorCount; ++i) {
                const GifColorType& c = map->Colors[i];
                frame.Palette.push_back(i == frame.Transparent ? qRgba(c.Red, c.Green, c.Blue, 0)
                                                               : qRgb(c.Red, c.Green, c.Blue));
            }
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
                const GifPixelType* in =
                    pixels.data() + static_cast<size_t>(y - d.Top) * static_cast<size_t>(d.Width);
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const int index = in[x - d.Left];
                    // Transparent pixels and indexes beyond the table leave the canvas pixel as it
                    // was.
                    if (index == frame.Transparent || index >= map->ColorCount) continue;
                    line[x] = frame.Palette[static_cast<size_t>(index)];
                }
            }
            // A copy, so drawing later frames on the canvas does not change this one.
            frame.Composed = canvas.copy();
            gif_.push_back(std::move(frame));
            lastDisposal = pending.DisposalMode;
            lastRect = rect;
            pending = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        }
    } while (type != TERMINATE_RECORD_TYPE);
    // A file that ends without an image record is refused.
    if (gif_.empty()) return Outcome::Refused("GIF image: there is no frame.");
    count_ = static_cast<int>(gif_.size());
    frame_ = gif_[0].Composed;
    return Outcome::Ok();
}

Outcome MultiFrameImage::DecodeTiff() {
    QByteArray data = QByteArray::fromRawData(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "tiff");
    // A negative count from the reader is treated as 0.
    count_ = std::max(reader.imageCount(), 0);
    if (count_ == 0) return Outcome::Refused("TIFF image: no page can be read.");
    // Only the first page is decoded now. Other pages are decoded when selected.
    frame_ = ReadTiffPage(bytes_, 0);
    if (frame_.isNull()) return Outcome::Refused("TIFF image: the first page cannot be decoded.");
    return Outcome::Ok();
}

bool MultiFrameImage::SelectActiveFrame(int index) {
    // An index out of range, or a TIFF page that fails to decode, returns false and leaves active_
    // and frame_ unchanged.
    if (index < 0 || index >= count_) return false;
    if (kind_ == Kind::Gif) {
        frame_ = gif_[static_cast<size_t>(index)].Composed;
    } else {
        QImage page = ReadTiffPage(bytes_, index);
        if (page.isNull()) return false;
        frame_ = page;
    }
    active_ = index;
    return true;
}

int MultiFrameImage::DelayCs(int index) const {
    // TIFF images have no entries in gif_, so they always get 0, as does any index out of range.
    return index >= 0 && index < static_cast<int>(gif_.size()) ? gif_[static_cast<size_t>(index)].DelayCs : 0;
}

const std::vector<QRgb>& MultiFrameImage::Palette(int index) const {
    // Static, so the empty table returned for TIFF or an out-of-range index stays valid after
    // return.
    static const std::vector<QRgb> none;
    return index >= 0 && index < static_cast<int>(gif_.size()) ? gif_[static_cast<size_t>(index)].Palette
                                                               : none;
}

int MultiFrameImage::TransparentIndex(int index) const {
    // -1 for a TIFF, an index out of range, or a frame without a usable transparent index.
    return index >= 0 && index < static_cast<int>(gif_.size()) ? gif_[static_cast<size_t>(index)].Transparent
                                                               : -1;
}
