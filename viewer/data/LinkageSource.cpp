/*
 * Opens a linkage file for positioned reads, or wraps bytes held in memory, and reads byte ranges
 * from either with their lengths checked. Open accepts only a regular file, checked by path before
 * opening and by descriptor after, and keeps the file's stamp; CurrentStamp then lets callers see
 * whether the open file or the file its path names has changed. Read and ReadPieces copy from the
 * held bytes when there are any, and otherwise call PreadFully, which turns an early end of the
 * file into CutShort's message. ReadPieces sorts its pieces, merges near neighbours into one read
 * of a span and copies each piece out of that span.
 */
#include "LinkageSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Pieces closer than this are read as one span: reading the bytes between them costs less than
// another read (a read of 4 bytes from the page cache costs about 2.7 µs here, one of 4 kB 4.4 µs;
// bench/README.md).
constexpr uint64_t kMergeGap = 4096;
// One span is at most this long (a block of small records read at once).
constexpr uint64_t kMaxSpan = 1 << 20;

std::string Str(uint64_t v) {
    return std::to_string(v);
}

FileStamp StampOf(const struct stat& info) {
    FileStamp s;
    s.device = static_cast<uint64_t>(info.st_dev);
    s.inode = static_cast<uint64_t>(info.st_ino);
    s.size = static_cast<uint64_t>(info.st_size);
    // Modification time in nanoseconds, so that two writes within the same second still give
    // different stamps.
    s.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return s;
}

}  // namespace

LinkageSource::LinkageSource() = default;
LinkageSource::~LinkageSource() {
    Close();
}
LinkageSource::LinkageSource(LinkageSource&& o) noexcept {
    *this = std::move(o);
}
// The descriptor passes to this object and the moved-from one is left with fd -1 and closed, so
// its destructor does not close the descriptor a second time.
LinkageSource& LinkageSource::operator=(LinkageSource&& o) noexcept {
    if (this != &o) {
        // Closing first releases the descriptor this object held before it is overwritten.
        Close();
        fd_ = o.fd_;
        bytes_ = std::move(o.bytes_);
        stamp_ = o.stamp_;
        open_ = o.open_;
        name_ = std::move(o.name_);
        o.fd_ = -1;
        o.open_ = false;
    }
    return *this;
}

Outcome LinkageSource::Open(const std::string& path) {
    Close();
    name_ = path;
    struct stat before {};
    // This stat, taken before opening, lets a named pipe or a device be refused without being
    // opened at all.
    if (::stat(path.c_str(), &before) != 0) {
        return Outcome::FileError("Cannot open " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(before.st_mode)) {
        return Outcome::Refused(path + " is not a regular file (it is a folder, a named pipe or a device).");
    }
    // Without blocking: should the path have become a named pipe since, the open does not wait for
    // a writer; the check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Outcome::FileError("Cannot open " + path + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Outcome::FileError("Cannot read the size of " + path + ": " + std::strerror(error));
    }
    // The open descriptor must be the same device and inode as the path named before opening, so a
    // path replaced between the two calls is refused too.
    if (!S_ISREG(info.st_mode) || info.st_ino != before.st_ino || info.st_dev != before.st_dev) {
        ::close(fd);
        return Outcome::Refused(path + " is not a regular file (it is a folder, a named pipe or a device).");
    }
    // Reads wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    stamp_ = StampOf(info);
    open_ = true;
    return Outcome::Ok();
}

void LinkageSource::Wrap(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    Close();
    name_ = std::move(name);
    bytes_ = std::move(bytes);
    // A wrapped source's stamp holds only a size; device, inode and time stay zero, and null bytes
    // give size 0.
    stamp_.size = bytes_ ? bytes_->size() : 0;
    open_ = true;
}

void LinkageSource::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    bytes_.reset();
    stamp_ = FileStamp{};
    open_ = false;
}

Outcome LinkageSource::CurrentStamp(FileStamp& open, FileStamp& named) const {
    // Without a descriptor both stamps are the one kept at Wrap, so bytes in memory never show a
    // change.
    if (fd_ < 0) {
        open = named = stamp_;
        return Outcome::Ok();
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return Outcome::FileError("Cannot read the size of " + name_ + ": " + std::strerror(errno));
    }
    open = StampOf(info);
    // A path that no longer names a file gives a default FileStamp as the named stamp.
    named = ::stat(name_.c_str(), &info) == 0 ? StampOf(info) : FileStamp{};
    return Outcome::Ok();
}

Outcome LinkageSource::CutShort(uint64_t offset, uint64_t length) const {
    std::string now;
    FileStamp open, named;
    // The current length is added only for an open descriptor whose fstat succeeds.
    if (fd_ >= 0 && CurrentStamp(open, named)) now = " (it is now " + Str(open.size) + " bytes long)";
    return Outcome::FileError(name_ + " ends before byte " + Str(offset + length) +
                              ", which it held when it was loaded" + now +
                              ": a model run may have rewritten it.  Load it again.");
}

Outcome LinkageSource::ReadError(uint64_t offset, int error) const {
    // The byte is counted from 1 in the message: a failure at offset 0 is reported as byte 1.
    return Outcome::FileError("Cannot read " + name_ + " at byte " + Str(offset + 1) + ": " +
                              std::strerror(error));
}

Outcome LinkageSource::PreadFully(uint64_t offset, uint8_t* out, uint64_t length) const {
    uint64_t done = 0;
    while (done < length) {
        // pread may return fewer bytes than asked; the loop goes on from where it stopped.
        const ssize_t n = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadError(offset + done, errno);
        // A read of zero bytes before the length is reached means the file ends early; the message
        // names the end of the whole request, offset + length.
        if (n == 0) return CutShort(offset, length);
        done += static_cast<uint64_t>(n);
    }
    return Outcome::Ok();
}

Outcome LinkageSource::CopyHeld(uint64_t offset, uint8_t* out, uint64_t length) const {
    // Checked without computing offset + length, so a huge offset or length cannot overflow past
    // the test.
    if (offset > bytes_->size() || bytes_->size() - offset < length) return CutShort(offset, length);
    std::memcpy(out, bytes_->data() + offset, length);
    return Outcome::Ok();
}

Outcome LinkageSource::Read(uint64_t offset, std::span<uint8_t> out) const {
    if (!open_) return Outcome::Refused("The linkage file is not open for reading.");
    // An empty read succeeds without touching the file once the source is open.
    if (out.empty()) return Outcome::Ok();
    if (bytes_) return CopyHeld(offset, out.data(), out.size());
    return PreadFully(offset, out.data(), out.size());
}

Outcome LinkageSource::ReadPieces(std::span<Piece> pieces) const {
    if (!open_) return Outcome::Refused("The linkage file is not open for reading.");
    // Bytes in memory need no sorting or merging; each piece is copied, and the first piece out of
    // range stops the batch.
    if (bytes_) {
        for (const Piece& p : pieces) {
            if (auto status = CopyHeld(p.offset, p.out, p.length); !status) return status;
        }
        return Outcome::Ok();
    }
    const auto before = [](const Piece& a, const Piece& b) { return a.offset < b.offset; };
    // Sorting reorders the caller's span of pieces in place.
    if (!std::is_sorted(pieces.begin(), pieces.end(), before))
        std::sort(pieces.begin(), pieces.end(), before);

    std::vector<uint8_t> span;  // grown to the longest merged span
    size_t next = 0;
    while (next < pieces.size()) {
        // Neighbours closer than kMergeGap come in one read, up to kMaxSpan bytes.
        const size_t first = next;
        const uint64_t offset = pieces[first].offset;
        uint64_t end = offset + pieces[first].length;
        for (++next; next < pieces.size(); ++next) {
            const Piece& p = pieces[next];
            // For example, a 4-byte piece at 0 and one at 3000 merge, since 3000 <= 4 + 4096,
            // giving end 3004; a piece at 10000 lies beyond 3004 + 4096 = 7100 and starts a new
            // span, as does any piece that would make the span longer than 1 MiB from its first
            // offset.
            if (p.offset > end + kMergeGap || p.offset + p.length - offset > kMaxSpan) break;
            end = std::max(end, p.offset + p.length);
        }
        // A lone piece is read straight into its own buffer, without the span buffer.
        if (next - first == 1) {
            if (auto status = PreadFully(offset, pieces[first].out, pieces[first].length); !status)
                return status;
            continue;
        }
        // The span buffer is reused from one span to the next and only grows.
        if (end - offset > span.size()) span.resize(end - offset);
        if (auto status = PreadFully(offset, span.data(), end - offset); !status) return status;
        // Each piece is copied from its place within the span; the bytes between pieces are read
        // and discarded.
        for (size_t p = first; p < next; ++p)
            std::memcpy(pieces[p].out, span.data() + (pieces[p].offset - offset), pieces[p].length);
    }
    return Outcome::Ok();
}
