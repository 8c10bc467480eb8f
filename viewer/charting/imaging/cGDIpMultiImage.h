// The frame list of an image object: how many frames an animated GIF or a multi-page TIFF has,
// which one is current, and for GIFs the frame delays, the loop count and the current frame's
// colour table. Setting `Index` makes the frame active in the decoded image and tells the owner
// through `FrameChanged`, which then refreshes its current frame.
//
// The delay list holds `Count` + 1 entries: the delay of every frame in milliseconds, and last the
// minimum delay (10 ms at the start), below which no frame is shown.
#pragma once

#include <QRgb>
#include <functional>
#include <memory>
#include <vector>

#include "MultiFrameImage.h"

class cGDIpMultiImage {
  public:
    // Image type codes of the image class that matter here.
    static constexpr int kTypeGif = 2, kTypeTiff = 8;

    // Binds to a decoded image and its type: GIF or TIFF count the image's frames (GIF delays read);
    // any other type counts `count` frames with no image behind them (the icon decoder's entries).
    void AttachImage(std::shared_ptr<MultiFrameImage> image, int count, int imageType);

    int Count() const { return count_; }
    int Index() const { return index_; }
    // Values outside 0 to Count - 1 are ignored; the frame already current is not selected again.
    void SetIndex(int index);
    void MoveFirst() { SetIndex(0); }
    void MoveLast() { SetIndex(count_ - 1); }
    void MoveNext();
    void MovePrevious();

    // Milliseconds; 0 unless a GIF with frames and the index in range; never below the minimum.
    int GifFrameDelay(int index) const;
    void SetGifFrameDelay(int index, int delayMs);
    int GifMinimumFrameDelay() const;
    void SetGifMinimumFrameDelay(int delayMs);
    int GetGifLoopCount() const;
    // The current frame's colours (ARGB, in order) and its transparent index (-1 when none); false
    // for a non-GIF, no frames or an empty table.
    bool GetGifFramePalette(std::vector<QRgb>& palette, int& transparencyIndex) const;

    // Raised with the new index after a frame was selected.
    std::function<void(int)> FrameChanged;

  private:
    std::shared_ptr<MultiFrameImage> image_;
    int count_ = 0;
    int index_ = 0;
    bool gif_ = false;
    std::vector<int> delays_;
};
