/*
 * Holds one picture for the charting layer in two slots. Slot 0 keeps the image as decoded, with
 * any mirroring already applied for single images. Slot 1 is a derived, mirrored copy of a
 * multi-frame image's active frame, and current_ chooses which slot callers see. Loading tests the
 * bytes in order (icon directory, alpha bitmap, metafile, which is refused, GIF or TIFF through
 * MultiFrameImage, then any format Qt reads) and stores the result through StoreImage, whose flags
 * tell ClearWithFlags what to drop first. Colour settings become an ImageAttributes matrix, and
 * cloning and saving render through cGDIpRenderer when attributes or rotation apply. LockImageBits
 * and UnLockImageBits must be called as a pair, and only one lock can be held at a time.
 */
#include "cGDIpImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "IconDecoder.h"
#include "ImageCodecs.h"
#include "cGDIpRenderer.h"

namespace {

// Its low byte is 0 and the value is negative, so LoadIconEntry reads it as "entry 0, first load"
// and builds a new frame list.
constexpr int kFirstLoad = -2147483647 - 1;  // a negative index whose low byte selects entry 0

// Grey-scale presets 1 to 8: the weight of red, green and blue in every colour output.
constexpr std::array<std::array<float, 3>, 9> kGreyWeights = {{{0, 0, 0},
                                                               {0.333f, 0.334f, 0.333f},
                                                               {0.299f, 0.587f, 0.114f},
                                                               {0.213f, 0.715f, 0.072f},
                                                               {0.8f, 0.1f, 0.1f},
                                                               {0.1f, 0.8f, 0.1f},
                                                               {0.1f, 0.1f, 0.8f},
                                                               {0.1f, 0.45f, 0.45f},
                                                               {0.45f, 0.45f, 0.1f}}};

// The type a decoder's format name stands for.
int TypeOfFormatName(const QByteArray& name) {
    // The names compared here are the lowercase format names that QImageReader::imageFormat
    // reports. Any other name, such as a format the reader knows but this list lacks, gives
    // TypeNone, and SaveAsOriginalFormat later refuses that type.
    if (name == "png") return cGDIpImage::TypePng;
    if (name == "jpeg" || name == "jpg") return cGDIpImage::TypeJpeg;
    if (name == "gif") return cGDIpImage::TypeGif;
    if (name == "tiff" || name == "tif") return cGDIpImage::TypeTiff;
    if (name == "bmp" || name == "dib") return cGDIpImage::TypeBitmap;
    if (name == "ico" || name == "cur") return cGDIpImage::TypeIcon;
    return cGDIpImage::TypeNone;
}

// A Windows metafile (placeable or plain) or an enhanced metafile.
bool IsMetafile(std::string_view b) {
    // The bytes are checked three ways: a four-byte signature at the start, a 44-byte header with
    // a four-character tag at offset 40, and a six-byte header. Each check first tests the length,
    // so short input returns false without reading past the end.
    if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xD7 && static_cast<uint8_t>(b[1]) == 0xCD &&
        static_cast<uint8_t>(b[2]) == 0xC6 && static_cast<uint8_t>(b[3]) == 0x9A)
        return true;
    if (b.size() >= 44 && b[0] == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0 && b.substr(40, 4) == " EMF")
        return true;
    return b.size() >= 6 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0 &&
           (b[4] == 0 || b[4] == 3) && b[5] == 3;
}

// Copies the resolution of one image to another.
QImage WithResolutionOf(QImage image, const QImage& from) {
    // This is used after a transform or a render, so the new image reports the same dots per metre
    // as its source.
    image.setDotsPerMeterX(from.dotsPerMeterX());
    image.setDotsPerMeterY(from.dotsPerMeterY());
    return image;
}

// Maps a recorded format to the depth a TIFF page is written with. Indexed formats keep 1, 4 or 8
// bits, formats without alpha become 24, and everything else (including Undefined and the alpha
// formats) becomes 32.
int DepthOfFormat(PixelFormat f) {
    switch (f) {
        case PixelFormat::Indexed1:
            return 1;
        case PixelFormat::Indexed4:
            return 4;
        case PixelFormat::Indexed8:
            return 8;
        case PixelFormat::RGB555:
        case PixelFormat::RGB565:
        case PixelFormat::GrayScale16:
        case PixelFormat::RGB24:
        case PixelFormat::RGB32:
        case PixelFormat::RGB48:
            return 24;
        default:
            return 32;
    }
}

}  // namespace

// ---- Attributes ---------------------------------------------------------------------------------------

QImage ImageAttributes::Apply(const QImage& image) const {
    // The result is always a non-premultiplied ARGB32 copy, even when there is no matrix or colour
    // key, so callers get one known format.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (!HasMatrix && !HasColorKey) return out;
    const auto& m = Matrix;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb c = line[x];
            if (HasMatrix) {
                const float in[4] = {qRed(c) / 255.0f, qGreen(c) / 255.0f, qBlue(c) / 255.0f,
                                     qAlpha(c) / 255.0f};
                int o[4];
                for (int k = 0; k < 4; ++k) {
                    // Matrix is 5×5 and row-major. Row i is the input channel (red, green, blue,
                    // alpha, then the constant row 4), and column k is the output channel. For
                    // example, with m[18]=0.75 and every other alpha entry 0, an alpha of 255
                    // becomes 1.0×0.75, which lroundf turns into 191.
                    float v = m[20 + k];  // the translation row
                    for (int i = 0; i < 4; ++i) v += in[i] * m[static_cast<size_t>(i * 5 + k)];
                    // Each output is clamped to 0..1 before scaling back to bytes. A lightness
                    // offset of 0.2 on a channel already at 240 (0.94) therefore saturates at 255.
                    o[k] = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                }
                c = qRgba(o[0], o[1], o[2], o[3]);
            }
            // Only red, green and blue are compared, so the key's alpha byte has no effect. The
            // comparison uses the colour after the matrix has been applied.
            if (HasColorKey && qRed(c) == qRed(ColorKey) && qGreen(c) == qGreen(ColorKey) &&
                qBlue(c) == qBlue(ColorKey)) {
                c = qRgba(qRed(c), qGreen(c), qBlue(c), 0);
            }
            line[x] = c;
        }
    }
    return out;
}

// Bits 0 and 1 of type count quarter turns clockwise, and bit 4 adds a horizontal mirror after the
// rotation. SetMirrored only produces 0, 2, 4 or 6. Each of those transforms undoes itself, and
// any two of them commute, so applying the same value twice restores the image.
QImage RotateFlip(const QImage& image, int type) {
    QImage out = image;
    if (type & 3) out = out.transformed(QTransform().rotate(90.0 * (type & 3)));
    if (type & 4) out = out.mirrored(true, false);
    return WithResolutionOf(out, image);
}

// ---- Life and clearing ----------------------------------------------------------------------------------

cGDIpImage::~cGDIpImage() {
    // kAll covers attributes, derived copy, image and frame list. The token's user list is left
    // last, after the object holds nothing.
    int all = kAll;
    ClearWithFlags(all);
    if (token_) token_->RemoveUser(this);
}

void cGDIpImage::Clear() {
    int all = kAll;
    ClearWithFlags(all);
}

// flags is taken by reference because clearing attributes adds kDerived to it, and the caller can
// see that. Attributes are handled first so the derived copy is cleared in the same call.
void cGDIpImage::ClearWithFlags(int& flags) {
    if (flags & kAttributes) {
        attributes_.reset();
        // When attributes are cleared but the image stays, mirroring that was baked into slot 0 is
        // undone by applying the same RotateFlip again. This only happens when there is no derived
        // copy that holds the mirroring instead.
        if (!(flags & kImage) && mirrorFlip_ != 0 && slot_[1].isNull() && !slot_[0].isNull()) {
            slot_[0] = RotateFlip(slot_[0], mirrorFlip_);
        }
        rotation_ = lightness_ = transparency_ = 0;
        transparentColor_ = 0;
        mirrorFlip_ = 0;
        grayScale_ = 0;
        flags |= kDerived;
    }
    if (flags & kDerived) {
        slot_[1] = QImage();
        current_ = 0;
    }
    // The frame list and image type are reset only when kFrameList is passed along with kImage.
    // Loaders remove kFrameList so they can install their own list afterwards.
    if (flags & kImage) {
        slot_[0] = QImage();
        multi_.reset();
        iconBytes_.clear();
        lock_ = Lock();
        if (flags & kFrameList) {
            frames_.reset();
            imageType_ = TypeNone;
        }
    }
}

// The first live token is kept and registered as a user. Later live tokens are accepted but never
// replace it, and a dead token refuses the load before anything is cleared.
bool cGDIpImage::TakeToken(const std::shared_ptr<cGDIpToken>& token) {
    if (!IsLive(token)) return false;
    if (!token_) {
        token_ = token;
        token_->AddUser(this);
    }
    return true;
}

// ClearWithFlags works on this by-value copy of flags, so the kDerived it may add does not reach
// the caller. The new image always becomes slot 0 and current.
void cGDIpImage::StoreImage(const QImage& image, int flags, int type, PixelFormat format) {
    ClearWithFlags(flags);
    slot_[0] = image;
    current_ = 0;
    imageType_ = type;
    colorFormat_ = format;
}

// ---- Loading ------------------------------------------------------------------------------------------

Outcome cGDIpImage::LoadPicture_FileName(const std::filesystem::path& fileName,
                                         const std::shared_ptr<cGDIpToken>& token, bool clearAttributes) {
    // The file is read completely before decoding. Any failure from the stream loader is returned
    // with the quoted file name in front of its message.
    if (!IsLive(token)) return Outcome::Refused("The image layer is not running.");
    std::string bytes;
    if (Outcome read = Imaging::ReadFileBytes(fileName, bytes); !read) return read;
    if (bytes.empty()) return Outcome::Refused("The file " + Imaging::Quoted(fileName) + " is empty.");
    return Imaging::Prefixed(LoadPicture_Stream(bytes, token, clearAttributes),
                             Imaging::Quoted(fileName) + ": ");
}

Outcome cGDIpImage::LoadPicture_Stream(std::string_view bytes, const std::shared_ptr<cGDIpToken>& token,
                                       bool clearAttributes) {
    if (bytes.empty()) return Outcome::Refused("There are no bytes to load.");
    if (!TakeToken(token)) return Outcome::Refused("The image layer is not running.");
    // Keeping attributes means kAttributes is left out. mirrorFlip_ then survives StoreImage, so
    // keepFlip is baked into the new pixels to match it.
    const int flags = clearAttributes ? kAll : (kAll & ~kAttributes);
    const int keepFlip = clearAttributes ? 0 : mirrorFlip_;

    // Icons and cursors are decoded here, entry by entry.
    if (IconDecoder::LooksLikeIconDirectory(bytes)) {
        const int previousType = imageType_;
        // If the icon decode fails, the earlier bytes and type are put back, and the other
        // decoders get their turn.
        std::string previousBytes = std::move(iconBytes_);
        iconBytes_.assign(bytes);
        imageType_ = TypeIcon;
        // RefreshCurrentFrame sends icon types to LoadIconEntry. kFirstLoad selects entry 0 and
        // makes LoadIconEntry build a frame list from the directory's entry count.
        if (RefreshCurrentFrame(kFirstLoad, flags)) return Outcome::Ok();
        imageType_ = previousType;
        iconBytes_ = std::move(previousBytes);
    }

    // 32-bit bitmaps whose fourth byte is alpha.
    QImage alpha;
    PixelFormat alphaFormat = PixelFormat::Undefined;
    if (IconDecoder::DecodeAlphaBitmap(bytes, alpha, alphaFormat)) {
        if (!clearAttributes && mirrorFlip_ != 0) alpha = RotateFlip(alpha, mirrorFlip_);
        StoreImage(alpha, flags, TypeBitmap, alphaFormat);
        return Outcome::Ok();
    }

    if (IsMetafile(bytes)) {
        return Outcome::Refused(
            "Metafiles cannot be loaded as images here; draw the chart into an image instead.");
    }
    // fromRawData wraps the caller's bytes without copying them, so data and buffer must not
    // outlive bytes. They are both local to this call.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const int type = TypeOfFormatName(QImageReader::imageFormat(&buffer));
    // imageFormat reads from the buffer, so it is rewound to the start before any decoder reads it
    // again.
    buffer.seek(0);

    if (type == TypeGif || type == TypeTiff) {
        std::shared_ptr<MultiFrameImage> decoded;
        const auto kind = type == TypeGif ? MultiFrameImage::Kind::Gif : MultiFrameImage::Kind::Tiff;
        if (Outcome o = MultiFrameImage::Decode(std::string(bytes), kind, decoded); !o) return o;
        auto list = std::make_unique<cGDIpMultiImage>();
        list->AttachImage(decoded, 0, type);
        QImage frame = decoded->ActiveFrame();
        // kFrameList is removed so StoreImage keeps the old frames_ until list replaces it below.
        // StoreImage also resets multi_, which is why multi_ is assigned only after it.
        int f = flags & ~kFrameList;
        if (type == TypeTiff && list->Count() == 1) {
            // One page needs nothing of the file after decoding.
            decoded.reset();
            // A single TIFF page is stored as a plain image, so kept mirroring is baked into it
            // here. Multi-frame images get theirs from the derived copy made through
            // BuildImageAttributes.
            if (keepFlip) frame = RotateFlip(frame, keepFlip);
        }
        StoreImage(frame, f, type, PixelFormatOf(frame));
        multi_ = std::move(decoded);
        frames_ = std::move(list);
        frames_->FrameChanged = [this](int index) { RefreshCurrentFrame(index, 0); };
        // attributes_ or mirrorFlip_ can only be set here when the caller kept attributes.
        // BuildImageAttributes then rebuilds the matrix from the kept settings and creates slot 1
        // for the first frame.
        if (multi_ && (attributes_ || mirrorFlip_ != 0)) BuildImageAttributes();
        return Outcome::Ok();
    }

    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid()) {
        // The header size is checked before any pixels are allocated. Readers that cannot report a
        // size skip this check and are covered by the check after decoding.
        if (Outcome fits = Imaging::CheckImageSize(size.width(), size.height(), "Image"); !fits) return fits;
    }
    // Qt's allocation limit is given in megabytes, so the byte limit is shifted right by 20.
    reader.setAllocationLimit(static_cast<int>(Imaging::kMaxImageBytes >> 20));
    QImage image;
    if (!reader.read(&image)) {
        return Outcome::Refused("The bytes are no image that can be decoded: " +
                                reader.errorString().toStdString());
    }
    if (Outcome fits = Imaging::CheckImageSize(image.width(), image.height(), "Image"); !fits) return fits;
    const PixelFormat format = PixelFormatOf(image);
    if (keepFlip) image = RotateFlip(image, keepFlip);
    StoreImage(image, flags, type, format);
    return Outcome::Ok();
}

Outcome cGDIpImage::LoadPicture_DIBhandle(const QImage& bitmap, const std::shared_ptr<cGDIpToken>& token,
                                          bool clearAttributes) {
    if (bitmap.isNull()) return Outcome::Refused("There is no bitmap to load.");
    if (!TakeToken(token)) return Outcome::Refused("The image layer is not running.");
    if (Outcome fits = Imaging::CheckImageSize(bitmap.width(), bitmap.height(), "Bitmap"); !fits) return fits;
    const int flags = clearAttributes ? kAll : (kAll & ~kAttributes);
    QImage image = bitmap;
    PixelFormat format = PixelFormatOf(bitmap);
    // Only 32-bit bitmaps are tested for alpha. Other depths keep the format they already have,
    // and the kept mirroring is reapplied here too.
    if (bitmap.depth() == 32) {
        // Alpha that is all 0 or all 255 carries nothing: such bits are opaque colour.
        const QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
        bool uniform = true;
        // The first pixel's alpha is the reference. A bitmap with every alpha at 0 would otherwise
        // load fully invisible, so it is treated as opaque RGB32, while a uniform 128 or mixed
        // values keep ARGB.
        const QRgb first = qAlpha(argb.pixel(0, 0));
        for (int y = 0; uniform && y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                if (static_cast<QRgb>(qAlpha(line[x])) != first) {
                    uniform = false;
                    break;
                }
            }
        }
        if (uniform && (first == 0 || first == 255)) {
            image = bitmap.convertToFormat(QImage::Format_RGB32);
            format = PixelFormat::RGB32;
        }
        if (!clearAttributes && mirrorFlip_ != 0) image = RotateFlip(image, mirrorFlip_);
    }
    StoreImage(image, flags, TypeBitmap, format);
    return Outcome::Ok();
}

Outcome cGDIpImage::LoadPicture_stdPicture(const QImage& picture, const std::shared_ptr<cGDIpToken>& token,
                                           bool clearAttributes) {
    return LoadPicture_DIBhandle(picture, token, clearAttributes);
}

// ---- Frames -------------------------------------------------------------------------------------------

bool cGDIpImage::RefreshCurrentFrame(int index, int flags) {
    // PngEntry is a flag bit added to the icon and cursor types, so it is masked off before
    // comparing.
    if ((imageType_ & ~PngEntry) == TypeIcon || (imageType_ & ~PngEntry) == TypeCursor) {
        // kImage and kDerived make StoreImage replace the entry completely. kFrameList is removed
        // so the existing frame list keeps its index unless this is the first load.
        return LoadIconEntry(index, (flags & ~kFrameList) | kDerived | kImage);
    }
    // For non-icon images, index is not used. The frame shown is whichever one multi_ currently
    // has active.
    if (multi_) slot_[0] = multi_->ActiveFrame();
    if (!attributes_ && mirrorFlip_ == 0) {
        int f = flags | kDerived;
        // With nothing to apply, any derived copy is dropped, and current_ returns to slot 0, the
        // file's frame.
        if (!slot_[1].isNull()) ClearWithFlags(f);
        return true;
    }
    // A copy of the frame that carries the mirroring; the frame list keeps showing the file's frame.
    int f = flags | kDerived;
    ClearWithFlags(f);
    // Only mirroring is baked into slot 1. The colour matrix stays in attributes_.
    slot_[1] = RotateFlip(slot_[0], mirrorFlip_);
    current_ = 1;
    return true;
}

bool cGDIpImage::LoadIconEntry(int index, int flags) {
    IconDecoder::IconEntry entry;
    // Only the low byte of index chooses the entry, so 0 to 255 can be addressed. A negative index
    // marks the first load.
    if (!IconDecoder::DecodeIconEntry(iconBytes_, index & 0xFF, entry)) return false;
    // StoreImage is called with kImage, which clears iconBytes_. The bytes are therefore moved
    // aside and put back after the new entry is stored.
    std::string bytes = std::move(iconBytes_);
    const bool first = index < 0;
    int type = imageType_;
    // On the first load, the directory's type field decides whether the entry is an icon or a
    // cursor. Later entries keep the type already recorded, and only the PNG flag is updated for
    // each entry.
    if (first) type = IconDecoder::DirectoryType(bytes) == 1 ? TypeIcon : TypeCursor;
    type = entry.Png ? (type | PngEntry) : (type & ~PngEntry);
    StoreImage(RotateFlip(entry.Image, mirrorFlip_), flags, type, entry.Format);
    iconBytes_ = std::move(bytes);
    if (first) {
        frames_ = std::make_unique<cGDIpMultiImage>();
        // The list carries no MultiFrameImage, only the entry count. Selecting a frame comes back
        // here through FrameChanged and RefreshCurrentFrame.
        frames_->AttachImage(nullptr, IconDecoder::DirectoryCount(iconBytes_), type);
        frames_->FrameChanged = [this](int i) { RefreshCurrentFrame(i, 0); };
    }
    return true;
}

cGDIpMultiImage& cGDIpImage::MultiImageInfo() {
    // An empty list is created on demand, so callers always get a reference, even before anything
    // is loaded.
    if (!frames_) frames_ = std::make_unique<cGDIpMultiImage>();
    return *frames_;
}

// ---- The image ------------------------------------------------------------------------------------------

const QImage* cGDIpImage::handle() const {
    // current_ is 0 for the loaded image and 1 for a derived copy. An empty slot gives null, which
    // every accessor below tests.
    const QImage& image = slot_[static_cast<size_t>(current_)];
    return image.isNull() ? nullptr : &image;
}

int cGDIpImage::Width() const {
    return handle() ? handle()->width() : 0;
}
int cGDIpImage::Height() const {
    return handle() ? handle()->height() : 0;
}

int cGDIpImage::SetResolution(float xdpi, float ydpi) {
    QImage& image = slot_[static_cast<size_t>(current_)];
    // The form !(x > 0) also rejects NaN. It returns 2 on refusal and 0 on success, and only the
    // slot on show gets the new resolution.
    if (image.isNull() || !(xdpi > 0) || !(ydpi > 0)) return 2;
    image.setDotsPerMeterX(Imaging::DotsPerMeter(xdpi));
    image.setDotsPerMeterY(Imaging::DotsPerMeter(ydpi));
    return 0;
}

// ---- Attributes -----------------------------------------------------------------------------------------

void cGDIpImage::SetGrayScale(int value) {
    // Presets run from 0 (off) to 8. A value out of range or unchanged is ignored without
    // rebuilding, and the same pattern guards the other setters, whose negated ranges also reject
    // NaN.
    if (value < 0 || value > 8 || value == grayScale_) return;
    grayScale_ = value;
    BuildImageAttributes();
}

void cGDIpImage::SetGlobalLightnessPct(float value) {
    if (!(value >= -100 && value <= 100) || value == lightness_) return;
    lightness_ = value;
    BuildImageAttributes();
}

void cGDIpImage::SetGlobalTransparencyPct(float value) {
    if (!(value >= 0 && value <= 100) || value == transparency_) return;
    transparency_ = value;
    BuildImageAttributes();
}

void cGDIpImage::SetExtraTransparentColor(uint32_t argb) {
    if (argb == transparentColor_) return;
    transparentColor_ = argb;
    BuildImageAttributes();
}

void cGDIpImage::BuildImageAttributes() {
    if (slot_[0].isNull()) return;
    attributes_.reset();
    // m[24] starts at 0 and is set to 1 only when some matrix setting is active. It marks that a
    // matrix exists, because Apply never reads it.
    std::array<float, 25> m{};
    // The transparency percentage becomes an alpha factor. For example, 25 gives 0.75, and 100
    // gives 0, which makes every pixel invisible.
    const float alpha = (100 - transparency_) / 100;
    const auto identity = [&] {
        m[0] = m[6] = m[12] = 1;
        m[18] = alpha;
        m[24] = 1;
    };
    if (grayScale_ >= 1 && grayScale_ <= 8) {
        const auto& w = kGreyWeights[static_cast<size_t>(grayScale_)];
        // Each input channel's weight fills its whole row, so every output colour is the same
        // weighted sum. With preset 2, pure red (1,0,0) gives 0.299, which is 76 in every channel.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                m[static_cast<size_t>(row * 5 + col)] = w[static_cast<size_t>(row)];
        m[18] = alpha;
        m[24] = 1;
    }
    if (lightness_ != 0) {
        if (m[24] == 0) identity();
        // Lightness adds a constant to red, green and blue. For example, 20 adds 0.2, about 51 in
        // byte terms, before clamping.
        m[20] = m[21] = m[22] = lightness_ / 100;
    }
    if (transparency_ != 0 && m[24] == 0) identity();
    if (m[24] == 1) {
        attributes_ = std::make_unique<ImageAttributes>();
        attributes_->HasMatrix = true;
        attributes_->Matrix = m;
    }
    if (transparentColor_ != 0) {
        if (!attributes_) attributes_ = std::make_unique<ImageAttributes>();
        attributes_->HasColorKey = true;
        attributes_->ColorKey = transparentColor_;
    }
    // A multi-frame image shows its attributes and mirroring through a derived copy of the frame.
    if ((mirrorFlip_ != 0 || attributes_) && slot_[1].isNull() && multi_) {
        RefreshCurrentFrame(0, 0);
    } else if (mirrorFlip_ == 0 && !attributes_ && !slot_[1].isNull()) {
        int f = kDerived;
        ClearWithFlags(f);
    }
}

void cGDIpImage::ResetImageAttributes() {
    // Through ClearWithFlags, this also removes baked mirroring and any derived copy, and it
    // resets every colour setting.
    int f = kAttributes;
    ClearWithFlags(f);
}

void cGDIpImage::SetMirrored(int value) {
    // Values 0 to 3 are stored as 0, 2, 4 or 6, the RotateFlip code. Nothing happens without an
    // image.
    if (value < 0 || value > 3 || value == Mirrored() || !handle()) return;
    // For a multi-frame image showing the file's frame, the flip goes into a derived copy, so slot
    // 0 stays as the frame list delivers it.
    if (value != 0 && multi_ && current_ == 0) {
        mirrorFlip_ = value * 2;
        RefreshCurrentFrame(frames_ ? frames_->Index() : 0, 0);
        return;
    }
    if (value == 0 && current_ == 1 && !attributes_) {
        int f = kDerived;
        ClearWithFlags(f);
        mirrorFlip_ = 0;
        return;
    }
    QImage& image = slot_[static_cast<size_t>(current_)];
    // The XOR of the old and new codes moves straight from one orientation to the other. For
    // example, going from 2 to 4 applies 6: a half turn that cancels the old one, plus the mirror.
    image = RotateFlip(image, (value * 2) ^ mirrorFlip_);
    mirrorFlip_ = value * 2;
}

QImage cGDIpImage::Unmirrored() const {
    const QImage* image = handle();
    if (!image) return {};
    // Applying the same code again undoes the mirroring, because each code undoes itself. This is
    // what gives the file's orientation back.
    return mirrorFlip_ != 0 ? RotateFlip(*image, mirrorFlip_) : *image;
}

bool cGDIpImage::cloneImage(cGDIpImage& dest, int width, int height, bool withAttributes) {
    const QImage* image = handle();
    if (!image || !token_) return false;
    // A width or height of 0 or less keeps the source size.
    if (width <= 0) width = image->width();
    if (height <= 0) height = image->height();
    float angle = 0;
    if (withAttributes) {
        angle = ReducedAngle(rotation_);
        // When there is no rotation, no matrix and no mirroring, the attributes would change
        // nothing, so the cheaper plain paths are taken.
        if (angle == 0 && !attributes_ && mirrorFlip_ == 0) withAttributes = false;
    }
    QSize canvas(width, height);
    if (angle != 0) {
        // A rotated copy needs a square canvas as wide as the diagonal to hold any angle. For
        // example, 300×400 gives a 500×500 canvas.
        const int side =
            static_cast<int>(std::lround(std::sqrt(double(width) * width + double(height) * height)));
        canvas = QSize(side, side);
    }
    if (Outcome fits = Imaging::CheckImageSize(canvas.width(), canvas.height(), "Image copy"); !fits)
        return false;

    // Cloning onto this object just clears attributes and goes back to frame 0. Cloning onto
    // another object reloads the original bytes, and if either step fails, the code falls through
    // to rendering.
    if (!withAttributes && angle == 0 && width == image->width() && height == image->height()) {
        if (&dest == this) {
            ResetImageAttributes();
            if (frames_ && frames_->Count() > 0) frames_->SetIndex(0);
            return true;
        }
        std::string bytes;
        if (SaveAsOriginalFormat(bytes) && dest.LoadPicture_Stream(bytes, token_, true)) return true;
    }

    // Bits of the copy: 32 when it may hold transparency, 24 otherwise.
    int bits = FrameBits();
    if (bits == 0) bits = HasAlpha(colorFormat_) ? 32 : 24;
    // Rotation corners, transparency and a colour key can all add transparent pixels, so a 24-bit
    // copy is raised to 32 bits.
    if (withAttributes && bits == 24 && (angle != 0 || transparency_ != 0 || transparentColor_ != 0))
        bits = 32;

    QImage copy(canvas, bits == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (copy.isNull()) return false;
    // A 32-bit copy starts transparent, so corners left empty by rotation can be trimmed below. A
    // 24-bit copy starts black.
    copy.fill(bits == 32 ? Qt::transparent : Qt::black);
    cGDIpRenderer renderer;
    renderer.AttachTokenClass(token_);
    if (withAttributes) {
        // The rendered image is centred on the canvas. With no rotation, the canvas is exactly
        // width×height, so the offset is 0.
        renderer.RenderImageClassToDC(
            *this, &copy, QRect((canvas.width() - width) / 2, (canvas.height() - height) / 2, width, height),
            QRect(), InterpolationHighQualityBicubic, SmoothingAntiAlias, 0, nullptr);
    } else {
        GpGraphics g(&copy);
        renderer.SetHGraphicsQuality(&g, InterpolationHighQualityBicubic, SmoothingAntiAlias);
        const QImage plain = Unmirrored();
        // The plain path draws the file's orientation, scaled to width×height.
        renderer.RenderToHGraphics(plain, &g, QRect(0, 0, width, height), plain.rect(), nullptr);
    }

    if (angle != 0) {
        // Trim to the smallest rectangle that holds every pixel not fully transparent.
        int left = copy.width(), right = -1, top = copy.height(), bottom = -1;
        for (int y = 0; y < copy.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
            for (int x = 0; x < copy.width(); ++x) {
                if (qAlpha(line[x]) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // If every pixel is transparent, right stays -1 and nothing is trimmed. For example, a
        // bounding box from x 50 to 449 keeps 400 columns.
        if (right >= 0 && (right - left + 1 < copy.width() || bottom - top + 1 < copy.height())) {
            copy = copy.copy(left, top, right - left + 1, bottom - top + 1);
        }
    }
    // The copy takes the source's resolution and replaces everything in dest, including dest's
    // attributes.
    return static_cast<bool>(dest.LoadPicture_DIBhandle(WithResolutionOf(copy, *image), token_, true));
}

bool cGDIpImage::GetScaledImageSizes(int destWidth, int destHeight, int& scaledWidth, int& scaledHeight,
                                     bool canScaleUp) const {
    const QImage* image = handle();
    if (!image) return false;
    // The smaller ratio fits both sides. For example, 200×100 into 100×100 gives 0.5, which is
    // 100×50.
    const float ratio = std::min(static_cast<float>(destWidth) / image->width(),
                                 static_cast<float>(destHeight) / image->height());
    // Without canScaleUp, an image smaller than the target keeps its size. For example, 50×50 into
    // 100×200 stays 50×50 instead of 100×100.
    if (ratio > 1 && !canScaleUp) {
        scaledWidth = image->width();
        scaledHeight = image->height();
    } else {
        scaledWidth = static_cast<int>(std::lround(image->width() * ratio));
        scaledHeight = static_cast<int>(std::lround(image->height() * ratio));
    }
    return true;
}

// ---- Pixels -------------------------------------------------------------------------------------------

uint32_t cGDIpImage::GetPixel(int x, int y) const {
    const QImage* image = handle();
    if (!image || !image->valid(x, y)) return 0;
    // Outside the image, or with no image, the result is 0. Otherwise it is non-premultiplied ARGB
    // from the slot on show.
    return image->pixelColor(x, y).rgba();
}

bool cGDIpImage::SetPixel(int x, int y, uint32_t argb) {
    QImage& image = slot_[static_cast<size_t>(current_)];
    // Indexed 8-bit and 1-bit images are refused, since their pixels are palette indices.
    if (image.isNull() || !image.valid(x, y) || image.format() == QImage::Format_Indexed8 ||
        image.depth() == 1)
        return false;
    image.setPixelColor(x, y, QColor::fromRgba(argb));
    return true;
}

uchar* cGDIpImage::LockImageBits(int lockMode, PixelFormat& format, int x, int y, int& width, int& height,
                                 int& stride) {
    const QImage* image = handle();
    // Only one lock can be held at a time, and the rectangle must lie wholly inside the image.
    if (!image || lock_.Held) return nullptr;
    const QRect rect(x, y, width, height);
    if (width <= 0 || height <= 0 || !image->rect().contains(rect)) return nullptr;
    // When format is Undefined, a format that can be handed out directly is kept. Anything else is
    // offered as ARGB32, and the chosen format is written back to the caller.
    if (format == PixelFormat::Undefined) {
        const PixelFormat own = PixelFormatOf(*image);
        const bool direct = own == PixelFormat::ARGB32 || own == PixelFormat::PARGB32 ||
                            own == PixelFormat::RGB32 || own == PixelFormat::RGB24;
        format = direct ? own : PixelFormat::ARGB32;
    }
    QImage::Format qt;
    switch (format) {
        case PixelFormat::ARGB32:
            qt = QImage::Format_ARGB32;
            break;
        case PixelFormat::PARGB32:
            qt = QImage::Format_ARGB32_Premultiplied;
            break;
        case PixelFormat::RGB32:
            qt = QImage::Format_RGB32;
            break;
        case PixelFormat::RGB24:
            qt = QImage::Format_BGR888;
            break;  // blue, green, red in memory
        default:
            return nullptr;
    }
    // The caller gets a converted copy of the rectangle, not the image's own memory. Changes reach
    // the image only through UnLockImageBits with LockWrite.
    lock_.Buffer = image->copy(rect).convertToFormat(qt);
    lock_.Held = true;
    lock_.Mode = lockMode;
    lock_.Rect = rect;
    stride = static_cast<int>(lock_.Buffer.bytesPerLine());
    return lock_.Buffer.bits();
}

bool cGDIpImage::UnLockImageBits(PixelFormat format, int width, int height, int stride, uchar* scan) {
    (void)format;
    // The pointer, size and stride must match what LockImageBits handed out. On a mismatch the
    // lock stays held.
    if (!lock_.Held || scan != lock_.Buffer.bits() || width != lock_.Rect.width() ||
        height != lock_.Rect.height() || stride != lock_.Buffer.bytesPerLine()) {
        return false;
    }
    if (lock_.Mode & LockWrite) {
        QImage& image = slot_[static_cast<size_t>(current_)];
        // The buffer is converted back to the image's own format and colour table, so its bytes
        // can be copied row by row.
        const QImage back = lock_.Buffer.convertToFormat(image.format(), image.colorTable());
        for (int row = 0; row < height; ++row) {
            // Pixels narrower than a byte share bytes with their neighbours, so they are written
            // one index at a time.
            if (image.depth() < 8) {  // bits of a byte belong to several pixels
                for (int x = 0; x < width; ++x)
                    image.setPixel(lock_.Rect.x() + x, lock_.Rect.y() + row, back.pixelIndex(x, row));
            } else {
                // The byte offset of the rectangle's left edge is x × depth / 8. For example, x=10
                // at 32 bits gives 40 bytes.
                std::memcpy(image.scanLine(lock_.Rect.y() + row) + lock_.Rect.x() * image.depth() / 8,
                            back.constScanLine(row),
                            static_cast<size_t>(width) * static_cast<size_t>(image.depth()) / 8);
            }
        }
    }
    // The lock is released whatever the mode, so read-only locks end here too.
    lock_ = Lock();
    return true;
}

// ---- Saving -------------------------------------------------------------------------------------------

QImage cGDIpImage::ImageToSave(bool applyImageAttributes) {
    if (!handle()) return {};
    // Without attributes, the saved image is in the file's orientation, with any mirroring undone.
    if (!applyImageAttributes) return Unmirrored();
    // A matrix or rotation is applied by cloning with attributes into a temporary image. Otherwise
    // the slot on show is saved, with its mirroring.
    if (attributes_ || rotation_ != 0) {
        cGDIpImage copy;
        if (!cloneImage(copy, 0, 0, true) || !copy.handle()) return {};
        return *copy.handle();
    }
    return *handle();
}

Outcome cGDIpImage::SaveAs(std::string& out, int format, bool applyImageAttributes) {
    const QImage image = ImageToSave(applyImageAttributes);
    if (image.isNull()) return Outcome::Refused("There is no image to save.");
    Imaging::EncodeOptions options;
    // Every encode uses quality 100. out is replaced only when encoding succeeds.
    options.Quality = 100;
    std::string bytes;
    if (Outcome o = Imaging::EncodeImage(image, static_cast<Imaging::ImageFormat>(format), bytes, options);
        !o)
        return o;
    out = std::move(bytes);
    return Outcome::Ok();
}

Outcome cGDIpImage::SaveAsBMP(std::string& out, bool apply) {
    return SaveAs(out, static_cast<int>(Imaging::ImageFormat::Bmp), apply);
}
Outcome cGDIpImage::SaveAsPNG(std::string& out, bool apply) {
    return SaveAs(out, static_cast<int>(Imaging::ImageFormat::Png), apply);
}
Outcome cGDIpImage::SaveAsJPG(std::string& out, int qualityPct, bool apply) {
    (void)qualityPct;  // always 100
    return SaveAs(out, static_cast<int>(Imaging::ImageFormat::Jpeg), apply);
}

int cGDIpImage::FrameBits() {
    // A GIF frame whose palette has no transparent entry needs 24 bits. Otherwise, or when the
    // palette cannot be read, it needs 32.
    if (imageType_ == TypeGif) {
        std::vector<QRgb> palette;
        int transparent = -1;
        return frames_ && frames_->GetGifFramePalette(palette, transparent) && transparent == -1 ? 24 : 32;
    }
    if ((imageType_ & ~PngEntry) == TypeIcon || (imageType_ & ~PngEntry) == TypeCursor) return 32;
    // 0 means the type sets no depth, and callers then choose one.
    return 0;
}

int cGDIpImage::TiffDepthOf(int colorDepth) {
    // A depth fixed by the frame takes priority. Otherwise colorDepth 0 follows the loaded format,
    // 1 asks for 24, and any other value asks for 32.
    if (const int bits = FrameBits()) return bits;
    if (colorDepth == 0) return DepthOfFormat(colorFormat_);
    return colorDepth == 1 ? 24 : 32;
}

Outcome cGDIpImage::SaveAsTIFF(std::string& out, const std::vector<cGDIpImage*>* pages, bool useCompression,
                               int colorDepth, bool applyImageAttributes) {
    std::vector<Imaging::TiffPage> tiff;
    const auto add = [&](cGDIpImage& page) {
        if (!page.handle()) return;
        const QImage image = page.ImageToSave(applyImageAttributes);
        // Each page is saved with its own attributes setting and depth. Pages without an image are
        // skipped, and so are null entries in pages.
        if (!image.isNull()) tiff.push_back({image, page.TiffDepthOf(colorDepth)});
    };
    if (pages) {
        for (cGDIpImage* page : *pages) {
            if (page) add(*page);
        }
    } else {
        add(*this);
    }
    if (tiff.empty()) return Outcome::Refused("There is no image to save as TIFF.");
    std::string bytes;
    if (Outcome o = Imaging::EncodeTiffPages(tiff, useCompression, bytes); !o) return o;
    out = std::move(bytes);
    return Outcome::Ok();
}

Outcome cGDIpImage::SaveAsOriginalFormat(std::string& out) {
    if (multi_) {
        // A GIF or multi-page TIFF is returned as the exact bytes it was decoded from, and so are
        // icon and cursor files.
        out = multi_->Bytes();
        return Outcome::Ok();
    }
    if (!iconBytes_.empty()) {
        out = iconBytes_;
        return Outcome::Ok();
    }
    // Other types are re-encoded from the plain image without attributes. A single-page TIFF is
    // written compressed with its loaded depth.
    switch (imageType_) {
        case TypeBitmap:
            return SaveAsBMP(out, false);
        case TypeJpeg:
            return SaveAsJPG(out, 100, false);
        case TypePng:
            return SaveAsPNG(out, false);
        case TypeTiff:
            return SaveAsTIFF(out, nullptr, true, 0, false);
        default:
            return Outcome::Refused("The image has no format of its own to be saved in.");
    }
}
