/*
 * Records a video as an AVI file of Microsoft Video 1 frames through FFmpeg, writing into the file
 * a qx::SafeSave prepares rather than straight to the path. Open sets up the encoder and the
 * muxer, whose output reaches the file through Impl's WritePacket and Seek. WriteFrame turns each
 * picture into 16-bit pixels padded to multiples of 4 and encodes it. Close or Abandon ends
 * through Finish, which flushes, writes the trailer, then commits the file or keeps what it can.
 * Calls go Open, any number of WriteFrame, then Close or Abandon; the destructor closes. A counter
 * shared by every writer allows one open recording at a time.
 */
#include "AviWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "SafeSave.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

namespace AVI_Module {

namespace {

// Open refuses a width or height above this.
constexpr int kMaxSide = 8192;
constexpr int kIoBufferSize = 1 << 16;
// Counts open recordings across all writers; Open refuses while it is above 0.
std::atomic<int> openRecordings{0};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Rounds up to a multiple of 4: 641 gives 644, and 640 stays 640.
int RoundUp4(int n) {
    return (n + 3) / 4 * 4;
}

// 8-bit RGB to the codec's 0RRRRRGGGGGBBBBB.
inline uint16_t Rgb555(QRgb p) {
    // QRgb is 0xAARRGGBB: the top five bits of red move from bits 23..19 to 14..10, of green from
    // 15..11 to 9..5, of blue from 7..3 to 4..0, and alpha is dropped. White 0xFFFFFFFF gives
    // 0x7FFF.
    return static_cast<uint16_t>(((p >> 9) & 0x7C00u) | ((p >> 6) & 0x03E0u) | ((p >> 3) & 0x001Fu));
}

}  // namespace

struct AviWriter::Impl {
    std::filesystem::path path;
    std::unique_ptr<qx::SafeSave> save;
    int fd = -1;
    int64_t written = 0;     // bytes handed to the file so far (the file's end, as the muxer seeks)
    int64_t position = 0;    // where the next write goes
    int64_t byteLimit = -1;  // tests: the disk is full past this
    int ioError = 0;         // errno of the first failed write or seek

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    QSize size;         // as opened
    QSize streamSize;   // padded to multiples of 4
    int rate = 1;
    int32_t frames = 0;
    bool open = false;
    QImage scaled;  // frames of another size, scaled

    // Called by FFmpeg's I/O context with each buffer to store; it writes at `position` with
    // pwrite, so writes after a Seek back land at that place. It loops over short writes and
    // retries after EINTR.
    static int WritePacket(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<Impl*>(opaque);
        // With the test limit set, a write whose end would pass it fails whole, as on a full disk.
        if (self->byteLimit >= 0 && self->position + size > self->byteLimit) {
            self->ioError = ENOSPC;
            return AVERROR(ENOSPC);
        }
        int done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(self->fd, buffer + done, static_cast<size_t>(size - done),
                                       static_cast<off_t>(self->position + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                self->ioError = errno;
                return AVERROR(errno);
            }
            done += static_cast<int>(n);
        }
        // position moves only after the whole buffer is written, so after a failed write `written`
        // excludes the partly written bytes.
        self->position += size;
        // The maximum keeps `written` at the file's end when the muxer seeks back to rewrite
        // earlier bytes.
        self->written = std::max(self->written, self->position);
        return size;
    }

    // AVSEEK_FORCE is masked off, and AVSEEK_SIZE answers with the bytes written so far.
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return self->written;
            case SEEK_SET: self->position = offset; break;
            case SEEK_CUR: self->position += offset; break;
            case SEEK_END: self->position = self->written + offset; break;
            default: return AVERROR(EINVAL);
        }
        return self->position;
    }

    std::string Name() const { return path.string(); }

    // Frees everything FFmpeg holds and the descriptor; the new file stays uncommitted.
    void Release() {
        if (format) {
            if (format->pb) {
                // The I/O context's buffer is freed on its own through pb, before the context.
                av_freep(&format->pb->buffer);
                avio_context_free(&format->pb);
            }
            avformat_free_context(format);
            format = nullptr;
        }
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_packet_free(&packet);
        stream = nullptr;
        if (fd >= 0) ::close(fd);
        fd = -1;
        // The counter drops only when this writer counted itself, so a second Release leaves it
        // right.
        if (open) openRecordings.fetch_sub(1);
        open = false;
    }

    Outcome WriteFailure(const std::string& what, int code) const {
        // A failed write's errno, when set, names the file system's reason in place of FFmpeg's
        // code.
        const std::string reason = ioError ? std::strerror(ioError) : AvError(code);
        return Outcome::FileError(Name() + ": " + what + " (" + reason + ").");
    }

    // Hands every packet the encoder has ready to the muxer.
    Outcome Drain() {
        for (;;) {
            // Receives packets until the encoder has none ready (EAGAIN) or is fully flushed
            // (EOF).
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return Outcome::Ok();
            if (got < 0) return WriteFailure("a frame of the video could not be encoded", got);
            // Timestamps go from the codec's time base to the stream's, which the muxer may change
            // when writing the header.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int muxed = av_write_frame(format, packet);
            av_packet_unref(packet);
            // ioError is checked besides the result, so a failed write in WritePacket stops the
            // recording at the packet that meets it.
            if (muxed < 0 || ioError) return WriteFailure("a frame of the video could not be written", muxed);
        }
    }
};

AviWriter::AviWriter() : impl_(std::make_unique<Impl>()) {}

AviWriter::~AviWriter() {
    // A recording still open when the writer goes is finished as Close does.
    Close();
}

bool AviWriter::IsOpen() const {
    return impl_->open;
}
int32_t AviWriter::FramesWritten() const {
    return impl_->frames;
}
QSize AviWriter::FrameSize() const {
    return impl_->size;
}
int AviWriter::FramesPerSecond() const {
    return impl_->rate;
}
bool AviWriter::AnyOpen() {
    return openRecordings.load() > 0;
}
// Open does not reset this limit, so it holds for every later recording of this writer.
void AviWriter::SetByteLimitForTests(int64_t bytes) {
    impl_->byteLimit = bytes;
}

Outcome AviWriter::Open(const std::filesystem::path& path, int width, int height, int framesPerSecond) {
    Impl& m = *impl_;
    // Refused while this or any other writer has a recording open.
    if (m.open || AnyOpen())
        return Outcome::Refused("A video is being recorded already: only one recording can be open at a time.");
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return Outcome::Refused(path.string() + ": a video frame of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels cannot be recorded.");
    m.path = path;
    m.size = QSize(width, height);
    // The stream is padded to multiples of 4 for the encoder's 4 x 4 blocks: 641 x 481 is stored
    // as 644 x 484, and WriteFrame fills the padding white.
    m.streamSize = QSize(RoundUp4(width), RoundUp4(height));
    m.rate = std::clamp(framesPerSecond, kMinRate, kMaxRate);
    m.frames = 0;
    m.written = m.position = 0;
    m.ioError = 0;

    m.save = std::make_unique<qx::SafeSave>(path);
    if (Outcome begun = m.save->Begin(); !begun) {
        m.save.reset();
        return begun;
    }
    const std::filesystem::path target = m.save->WritePath();
    // With no path to write to, Commit is called only to get the failure that Begin or WritePath
    // met; should it report success, a plain error is given.
    if (target.empty()) {
        Outcome failed = m.save->Commit();  // gives the failure Begin or WritePath met
        m.save.reset();
        return failed.IsOk() ? Outcome::FileError(m.Name() + " cannot be created.") : failed;
    }
    m.fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m.fd < 0) {
        const std::string reason = std::strerror(errno);
        m.save.reset();
        return Outcome::FileError(m.Name() + " cannot be created (" + reason + ").");
    }
    // The writer counts as open only once the descriptor exists; from here on every failure goes
    // through `fail`, whose Release takes it back off the count.
    openRecordings.fetch_add(1);
    m.open = true;

    const auto fail = [&](const std::string& what, int code) {
        Outcome failure = Outcome::FileError(m.Name() + ": " + what + " (" + AvError(code) + ").");
        m.Release();
        m.save.reset();  // the new file goes; a previous file stays as it was
        return failure;
    };

    const AVCodec* encoder = avcodec_find_encoder_by_name("msvideo1");
    if (!encoder) return fail("the Microsoft Video 1 encoder is not available", AVERROR_ENCODER_NOT_FOUND);
    int code = avformat_alloc_output_context2(&m.format, nullptr, "avi", nullptr);
    if (code < 0 || !m.format) return fail("the AVI file could not be set up", code);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    // Write flag 1 and no read callback: FFmpeg writes through WritePacket and moves through Seek,
    // with this Impl as their opaque pointer.
    m.format->pb = avio_alloc_context(buffer, kIoBufferSize, 1, &m, nullptr, &Impl::WritePacket, &Impl::Seek);
    if (!m.format->pb) {
        av_free(buffer);
        return fail("the AVI file could not be set up", AVERROR(ENOMEM));
    }
    // Marks the output seekable, so the muxer may seek back through Seek to complete the header at
    // the end.
    m.format->pb->seekable = AVIO_SEEKABLE_NORMAL;

    m.codec = avcodec_alloc_context3(encoder);
    m.stream = avformat_new_stream(m.format, nullptr);
    m.frame = av_frame_alloc();
    m.packet = av_packet_alloc();
    if (!m.codec || !m.stream || !m.frame || !m.packet) return fail("out of memory", AVERROR(ENOMEM));
    m.codec->width = m.streamSize.width();
    m.codec->height = m.streamSize.height();
    // 16-bit RGB555, the layout Rgb555 packs each pixel into.
    m.codec->pix_fmt = AV_PIX_FMT_RGB555;
    // Timestamps count frames: at 15 frames a second, frame 30 falls at 2 seconds.
    m.codec->time_base = AVRational{1, m.rate};
    m.codec->framerate = AVRational{m.rate, 1};
    // A key frame every frame: the encoder starts a key frame once this many frames followed the last.
    m.codec->gop_size = 1;
    m.codec->keyint_min = 0;
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = avcodec_open2(m.codec, encoder, nullptr)) < 0)
        return fail("the Microsoft Video 1 encoder refuses frames of this size", code);
    if ((code = avcodec_parameters_from_context(m.stream->codecpar, m.codec)) < 0)
        return fail("the video stream could not be set up", code);
    m.stream->time_base = m.codec->time_base;
    m.stream->avg_frame_rate = m.codec->framerate;
    m.stream->r_frame_rate = m.codec->framerate;

    m.frame->format = m.codec->pix_fmt;
    m.frame->width = m.codec->width;
    m.frame->height = m.codec->height;
    if ((code = av_frame_get_buffer(m.frame, 0)) < 0) return fail("out of memory", code);
    // The header goes through WritePacket, so a failed write shows in ioError even when FFmpeg
    // reports success.
    if ((code = avformat_write_header(m.format, nullptr)) < 0 || m.ioError)
        return fail("the AVI file could not be written", code);
    return Outcome::Ok();
}

Outcome AviWriter::WriteFrame(const QImage& image) {
    Impl& m = *impl_;
    if (!m.open) return Outcome::Refused("No video recording is open.");
    if (image.isNull()) return Outcome::Refused(m.Name() + ": an empty picture cannot be a video frame.");
    const QImage* source = &image;
    if (image.size() != m.size) {
        // Kept in a member so its buffer can be reused for later frames.
        m.scaled = image.scaled(m.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        source = &m.scaled;
    }
    QImage converted;
    // These three formats share the 32-bit 0xAARRGGBB layout the loop reads as QRgb; any other is
    // converted.
    if (source->format() != QImage::Format_RGB32 && source->format() != QImage::Format_ARGB32 &&
        source->format() != QImage::Format_ARGB32_Premultiplied) {
        converted = source->convertToFormat(QImage::Format_RGB32);
        source = &converted;
    }
    // The encoder may still hold the previous frame's buffer; this gives a buffer the loop can
    // write. On failure the recording is closed as Close does.
    int code = av_frame_make_writable(m.frame);
    if (code < 0) {
        Outcome failure = m.WriteFailure("a frame of the video could not be prepared", code);
        Close();
        return failure;
    }
    // Padding columns and rows are white.
    const int w = m.size.width(), h = m.size.height();
    const int sw = m.streamSize.width(), sh = m.streamSize.height();
    constexpr uint16_t kWhite = 0x7FFF;
    for (int y = 0; y < sh; ++y) {
        // Rows start at linesize steps, which may exceed twice the stream width.
        auto* out = reinterpret_cast<uint16_t*>(m.frame->data[0] + static_cast<ptrdiff_t>(y) * m.frame->linesize[0]);
        if (y >= h) {
            std::fill(out, out + sw, kWhite);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(source->constScanLine(y));
        for (int x = 0; x < w; ++x) out[x] = Rgb555(in[x]);
        std::fill(out + w, out + sw, kWhite);
    }
    // pts is the count of frames already written, 0 for the first.
    m.frame->pts = m.frames;
    m.frame->pict_type = AV_PICTURE_TYPE_I;
    code = avcodec_send_frame(m.codec, m.frame);
    Outcome drained = code < 0 ? m.WriteFailure("a frame of the video could not be encoded", code) : m.Drain();
    if (!drained) {
        // A failed encode or write ends the recording through Finish(false), and its account of
        // the frames kept follows the error. frames is not raised, so the failed frame is not
        // counted.
        const Outcome kept = Finish(false);
        return Outcome::FileError(drained.Message() + " The recording was closed: " + kept.Message());
    }
    ++m.frames;
    return Outcome::Ok();
}

Outcome AviWriter::Close() {
    // Closing a writer that is not open does nothing and succeeds, so the destructor after Close
    // or Abandon is harmless.
    if (!impl_->open) return Outcome::Ok();
    return Finish(true);
}

Outcome AviWriter::Abandon() {
    if (!impl_->open) return Outcome::Ok();
    // Ends without the normal commit: the frames go into a new file only when no file stands at
    // the path.
    return Finish(false);
}

Outcome AviWriter::Finish(bool complete) {
    Impl& m = *impl_;
    Outcome result = Outcome::Ok();
    // After a failed write nothing more is sent; otherwise a null frame starts the encoder's
    // flush, then the trailer is written.
    if (m.ioError == 0) {
        const int sent = avcodec_send_frame(m.codec, nullptr);
        if (sent >= 0) result = m.Drain();
        if (result) {
            const int code = av_write_trailer(m.format);
            if (code < 0 || m.ioError) result = m.WriteFailure("the AVI file could not be finished", code);
        }
    }
    const bool sound = m.ioError == 0 && result.IsOk();
    // The descriptor is closed before the file is committed or cut.
    m.Release();
    const std::filesystem::path target = m.save->Target();
    const std::string frames = std::to_string(m.frames) + (m.frames == 1 ? " frame" : " frames");
    if (complete && sound) {
        // The file is put in place; an in-place save's warning travels with the outcome.
        result = m.save->Commit();
        m.save.reset();
        return result;
    }
    // A recording that did not end as asked keeps its frames only in a file of its own: a file that
    // stood at the path before stays as it was. The frames are put in place as far as they were
    // written (after a failed write the muxer's index is missing, which readers rebuild).
    struct stat st {};
    // A file that already stands at the target makes `replaces` true.
    const bool replaces = ::stat(target.c_str(), &st) == 0;
    std::string said;
    if (m.frames > 0 && !replaces) {
        // Cuts the new file at the last byte a complete write reached, dropping any partly written
        // packet.
        const bool cut = ::truncate(m.save->WritePath().c_str(), static_cast<off_t>(m.written)) == 0;
        const std::string cutError = cut ? std::string() : std::strerror(errno);
        const Outcome committed = cut ? m.save->Commit() : Outcome::Ok();
        if (cut && committed)
            said = "the " + frames + (m.frames == 1 ? " recorded before is" : " recorded before are") +
                   " kept in " + m.Name() + ".";
        else
            said = "the " + frames + " recorded before could not be kept (" +
                   (cut ? committed.Message() : cutError) + ").";
    } else if (replaces) {
        said = m.Name() + " was left as it was; " +
               (m.frames == 0 ? std::string("no frame was recorded.")
                               : "the " + frames + (m.frames == 1 ? " recorded was" : " recorded were") + " not kept.");
    } else {
        said = "no frame was recorded, so no file was made.";
    }
    m.save.reset();  // an uncommitted new file goes
    // A failed finish returns a file error followed by the account; an abandoned sound recording
    // returns Ok carrying the account as its message.
    if (!result) return Outcome::FileError(result.Message() + " The recording was closed: " + said);
    return Outcome::Ok(said);
}

}  // namespace AVI_Module
