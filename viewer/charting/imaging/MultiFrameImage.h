// A decoded image of several frames: an animated GIF or a multi-page TIFF, with one frame active.
//
// GIF files are decoded with giflib record by record, so that every frame's rectangle is checked
// against the image layer's size limit before its pixels are allocated; each frame is composed onto
// the logical screen (transparent index skipped, the previous frame disposed as it asks: kept,
// cleared to transparent or restored), and all composed frames together must stay within the
// limit. Frame delays (hundredths of a second), the loop count of the "NETSCAPE2.0" extension and
// each frame's colour table with its transparent entry are kept. TIFF pages are decoded one at a
// time, when selected, from the file's bytes, which the object keeps.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "Outcome.h"

class MultiFrameImage {
  public:
    enum class Kind { Gif, Tiff };

    static Outcome Decode(std::string bytes, Kind kind, std::shared_ptr<MultiFrameImage>& image);

    Kind ImageKind() const { return kind_; }
    int FrameCount() const { return count_; }
    int ActiveIndex() const { return active_; }
    const QImage& ActiveFrame() const { return frame_; }
    // Makes frame `index` active; false (the active frame unchanged) when it cannot be decoded.
    bool SelectActiveFrame(int index);

    // GIF: the delay of a frame in hundredths of a second (0 when it has none), the loop count (0
    // when the file has no loop extension), and a frame's colour table (ARGB; the transparent entry
    // with alpha 0) with the index of its transparent entry (-1 when none).
    int DelayCs(int index) const;
    int LoopCount() const { return loop_; }
    const std::vector<QRgb>& Palette(int index) const;
    int TransparentIndex(int index) const;

    // The bytes the image was decoded from.
    const std::string& Bytes() const { return bytes_; }

  private:
    struct GifFrame {
        QImage Composed;
        int DelayCs = 0;
        std::vector<QRgb> Palette;
        int Transparent = -1;
    };
    Outcome DecodeGif();
    Outcome DecodeTiff();

    Kind kind_ = Kind::Gif;
    std::string bytes_;
    int count_ = 0;
    int active_ = 0;
    QImage frame_;
    int loop_ = 0;
    std::vector<GifFrame> gif_;
};
