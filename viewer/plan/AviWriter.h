// The video writer of the plan view and the animation: an AVI file (RIFF) with one video stream in the
// Microsoft Video 1 codec, written frame by frame through FFmpeg (libavformat's AVI muxer, libavcodec's
// "msvideo1" encoder).
//
// The interface is open, write, close:
//
//   AviWriter writer;
//   if (Outcome o = writer.Open(path, width, height, framesPerSecond); !o) ...   // tell o.Message()
//   for each frame: if (Outcome o = writer.WriteFrame(image); !o) ...          // the file is closed
//   writer.Close();
//
// Rules kept here:
// - One recording at a time in the program: a second Open while any writer is open is Refused.
// - The frame size is fixed when the file is opened. A frame of another size (a window resized while
//   recording) is scaled to it, so that no frame of the file is ever of another size.
// - The codec works on blocks of 4 x 4 pixels: a size that is no multiple of 4 is padded with white on
//   the right and at the bottom.
// - Every frame is a key frame (the encoder is asked for a key frame every frame), and the stream's
//   rate is the frames per second, 1 to 30 (outside that, the nearer end).
// - Frame counts are 32-bit. Files past 1 GB stay readable: the AVI muxer then continues in OpenDML
//   extension chunks with their own index.
// - The file is written beside its place and put there by the one save routine (SafeSave) when the
//   recording closes, so a file that cannot be created (no folder, a read-only file) is refused at
//   Open and leaves the previous file alone. Where the folder takes no new file but the file is
//   writable, the recording goes to the temporary folder and is copied over the file at the close,
//   which then carries the save's warning that such a save is not atomic.
// - A recording that fails never replaces a file: a frame that cannot be written (a full disk) closes
//   the recording at once, and so does a recording the caller abandons (a frame it could not make);
//   the frames written before are kept in a new file where no file stood at the path, and otherwise
//   the file that stood there stays as it was. The outcome says which.
// - Frames come as QImage in any format; they are taken as opaque RGB and reduced to the codec's
//   5 bits per colour component.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "Outcome.h"

namespace AVI_Module {

class AviWriter {
  public:
    static constexpr int kMinRate = 1;
    static constexpr int kMaxRate = 30;

    AviWriter();
    // Closes an open recording, keeping the frames written.
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Creates the file for frames of width x height pixels at framesPerSecond (limited to 1 .. 30).
    // Refused when another recording is open, or for a size below 1 or above 8192 pixels; FileError when
    // the file cannot be created.
    Outcome Open(const std::filesystem::path& path, int width, int height, int framesPerSecond);
    // Writes the next frame. A failure closes the recording as Abandon does, and its message says what
    // became of the frames written before it.
    Outcome WriteFrame(const QImage& frame);
    // Finishes the file and puts it in place; nothing when no recording is open. Ok may carry the
    // warning of a file written in place.
    Outcome Close();
    // Ends a recording that cannot go on: the frames written are kept only where no file stood at the
    // path. Ok with a sentence that says what became of them ("the 3 frames recorded before are kept
    // in ..." or "... was left as it was; ..."); FileError when finishing the file failed as well.
    Outcome Abandon();

    bool IsOpen() const;
    int32_t FramesWritten() const;
    // The size of the recording's frames as opened (before any padding).
    QSize FrameSize() const;
    int FramesPerSecond() const;
    // Whether any writer of the program has a recording open.
    static bool AnyOpen();

    // For tests: the disk is full after this many bytes of the file (negative: no limit).
    void SetByteLimitForTests(int64_t bytes);

  private:
    Outcome Finish(bool complete);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace AVI_Module
