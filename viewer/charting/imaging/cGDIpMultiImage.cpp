/*
 * Holds the frame list of a decoded animated GIF or multi-page TIFF, or a bare count of icon
 * entries with no image behind them, and moves the current frame through it. AttachImage resets
 * the index and the delays, then takes the frame count and, for a GIF, the per-frame delays from
 * the decoded image. SetIndex and the Move methods first make the frame active in the decoded
 * image and only then update the index and raise FrameChanged, so the owner can re-read its frame.
 * The delay getters never return less than the minimum stored after the last frame.
 */
#include "cGDIpMultiImage.h"

void cGDIpMultiImage::AttachImage(std::shared_ptr<MultiFrameImage> image, int count, int imageType) {
    delays_.clear();
    index_ = 0;
    gif_ = false;
    image_.reset();
    // Any other type, or a GIF or TIFF handed over without an image, falls to the bare count, with
    // negative counts taken as 0.
    if ((imageType == kTypeGif || imageType == kTypeTiff) && image) {
        image_ = std::move(image);
        count_ = image_->FrameCount();
        if (imageType == kTypeGif) {
            gif_ = true;
            delays_.assign(static_cast<size_t>(count_) + 1, 0);
            // The file counts hundredths of a second.
            for (int i = 0; i < count_; ++i)
                delays_[static_cast<size_t>(i)] = (image_->DelayCs(i) & 0xFFFF) * 10;
            delays_[static_cast<size_t>(count_)] = 10;
        }
    } else {
        count_ = count < 0 ? 0 : count;
    }
}

void cGDIpMultiImage::SetIndex(int index) {
    if (index < 0 || index >= count_ || index == index_) return;
    // A frame that cannot be selected leaves the index and the owner unchanged; with no image
    // (icon entries) the index moves without any selection.
    if (image_ && !image_->SelectActiveFrame(index)) return;
    index_ = index;
    if (FrameChanged) FrameChanged(index_);
}

void cGDIpMultiImage::MoveNext() {
    if (count_ < 2) return;
    // Wraps round, so the last frame is followed by frame 0; with fewer than two frames nothing
    // moves.
    SetIndex(index_ + 1 < count_ ? index_ + 1 : 0);
}

void cGDIpMultiImage::MovePrevious() {
    if (count_ < 2) return;
    SetIndex(index_ > 0 ? index_ - 1 : count_ - 1);
}

int cGDIpMultiImage::GifFrameDelay(int index) const {
    if (!gif_ || count_ == 0 || index < 0 || index >= count_) return 0;
    const int minimum = delays_[static_cast<size_t>(count_)];
    const int delay = delays_[static_cast<size_t>(index)];
    // With the minimum at 10 ms, a frame stored as 0 ms reports 10 and one stored as 70 ms reports
    // 70.
    return delay > minimum ? delay : minimum;
}

void cGDIpMultiImage::SetGifFrameDelay(int index, int delayMs) {
    if (gif_ && index >= 0 && index < count_ && delayMs >= 0) delays_[static_cast<size_t>(index)] = delayMs;
}

int cGDIpMultiImage::GifMinimumFrameDelay() const {
    return gif_ && count_ > 0 ? delays_[static_cast<size_t>(count_)] : 0;
}

void cGDIpMultiImage::SetGifMinimumFrameDelay(int delayMs) {
    if (gif_ && count_ > 0 && delayMs != 0) delays_[static_cast<size_t>(count_)] = delayMs;
}

int cGDIpMultiImage::GetGifLoopCount() const {
    return gif_ && image_ ? image_->LoopCount() : 0;
}

bool cGDIpMultiImage::GetGifFramePalette(std::vector<QRgb>& palette, int& transparencyIndex) const {
    if (!gif_ || count_ == 0 || !image_) return false;
    const std::vector<QRgb>& colours = image_->Palette(index_);
    if (colours.empty()) return false;
    palette = colours;
    transparencyIndex = image_->TransparentIndex(index_);
    return true;
}
