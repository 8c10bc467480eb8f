// Icon, cursor, 32-bit bitmap and GIF bytes from files: whatever they hold, the decoders give an
// image within the size limit or a message, never a read outside the data, a crash or an allocation
// the data cannot justify. The image object walks the frames of what it loads.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "IconDecoder.h"
#include "ImageCodecs.h"
#include "MultiFrameImage.h"
#include "cGDIpImage.h"

namespace {

void CheckSize(const QImage& image) {
    if (image.isNull()) return;
    if (image.width() > Imaging::kMaxImageSide || image.height() > Imaging::kMaxImageSide) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const bool directory = IconDecoder::LooksLikeIconDirectory(bytes);
    const int count = IconDecoder::DirectoryCount(bytes);
    for (int i = 0; i < count && i < 8; ++i) {
        IconDecoder::IconEntry entry;
        if (IconDecoder::DecodeIconEntry(bytes, i, entry)) {
            CheckSize(entry.Image);
            if (entry.Image.format() != QImage::Format_ARGB32) std::abort();
        }
    }

    QImage alpha;
    PixelFormat format = PixelFormat::Undefined;
    if (IconDecoder::DecodeAlphaBitmap(bytes, alpha, format)) CheckSize(alpha);

    if (bytes.substr(0, 3) == "GIF") {
        std::shared_ptr<MultiFrameImage> gif;
        if (MultiFrameImage::Decode(std::string(bytes), MultiFrameImage::Kind::Gif, gif)) {
            for (int i = 0; i < gif->FrameCount() && i < 8; ++i) {
                if (!gif->SelectActiveFrame(i)) std::abort();
                CheckSize(gif->ActiveFrame());
            }
        }
    }

    if (directory || format != PixelFormat::Undefined) {
        const auto token = cGDIpToken::Start();
        cGDIpImage image;
        if (image.LoadPicture_Stream(bytes, token, true)) {
            image.SetMirrored(2);
            cGDIpMultiImage& frames = image.MultiImageInfo();
            for (int i = 0; i < frames.Count() && i < 8; ++i) frames.MoveNext();
            std::string out;
            (void)image.SaveAsOriginalFormat(out);
        }
    }
    return 0;
}
