#include "LinkageSource.h"

#include <fcntl.h>
#include <liburing.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Pieces closer than this are read as one span: reading the bytes between them costs less than
// another read (a read costs about 0.6 µs through io_uring and 2.5 µs by pread; the page cache
// gives about 2 GB/s here).
constexpr uint64_t kMergeGapBatched = 1024;
constexpr uint64_t kMergeGapPread = 4096;
// One span is at most this long, and one batch's spans together at most kBatchBytes.
constexpr uint64_t kMaxSpan = 1 << 20;
constexpr uint64_t kBatchBytes = 4 << 20;
constexpr unsigned kRingEntries = 256;

std::atomic<bool> batchedReads{true};
std::atomic<bool> ringUnavailable{false};  // the kernel refused io_uring once: not asked again

std::string Str(uint64_t v) {
    return std::to_string(v);
}

FileStamp StampOf(const struct stat& info) {
    FileStamp s;
    s.device = static_cast<uint64_t>(info.st_dev);
    s.inode = static_cast<uint64_t>(info.st_ino);
    s.size = static_cast<uint64_t>(info.st_size);
    s.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return s;
}

}  // namespace

// A run of neighbouring pieces read as one span.
struct LinkageSource::Span {
    uint64_t offset = 0, length = 0;
    size_t first = 0, end = 0;  // pieces [first, end)
    uint64_t staged = 0;        // where the span lies in the staging buffer
};

struct LinkageSource::Ring {
    io_uring ring{};
    bool live = false;
    std::vector<uint8_t> staging;  // owned here: the kernel writes into it until a read completes

    ~Ring() {
        if (live) io_uring_queue_exit(&ring);
    }
};

LinkageSource::LinkageSource() = default;
LinkageSource::~LinkageSource() {
    Close();
}
LinkageSource::LinkageSource(LinkageSource&& o) noexcept {
    *this = std::move(o);
}
LinkageSource& LinkageSource::operator=(LinkageSource&& o) noexcept {
    if (this != &o) {
        Close();
        fd_ = o.fd_;
        bytes_ = std::move(o.bytes_);
        ring_ = std::move(o.ring_);
        stamp_ = o.stamp_;
        open_ = o.open_;
        name_ = std::move(o.name_);
        o.fd_ = -1;
        o.open_ = false;
    }
    return *this;
}

bool LinkageSource::UseBatchedReads(bool on) {
    return batchedReads.exchange(on);
}

Outcome LinkageSource::Open(const std::string& path) {
    Close();
    name_ = path;
    struct stat before {};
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
    if (!S_ISREG(info.st_mode) || info.st_ino != before.st_ino || info.st_dev != before.st_dev) {
        ::close(fd);
        return Outcome::Refused(path + " is not a regular file (it is a folder, a named pipe or a device).");
    }
    // Reads wait for the disk as usual (io_uring would give up on a page that is not cached yet).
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
    stamp_.size = bytes_ ? bytes_->size() : 0;
    open_ = true;
}

void LinkageSource::Close() {
    ring_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    bytes_.reset();
    stamp_ = FileStamp{};
    open_ = false;
}

Outcome LinkageSource::CurrentStamp(FileStamp& open, FileStamp& named) const {
    if (fd_ < 0) {
        open = named = stamp_;
        return Outcome::Ok();
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return Outcome::FileError("Cannot read the size of " + name_ + ": " + std::strerror(errno));
    }
    open = StampOf(info);
    named = ::stat(name_.c_str(), &info) == 0 ? StampOf(info) : FileStamp{};
    return Outcome::Ok();
}

Outcome LinkageSource::CutShort(uint64_t offset, uint64_t length) const {
    std::string now;
    FileStamp open, named;
    if (fd_ >= 0 && CurrentStamp(open, named)) now = " (it is now " + Str(open.size) + " bytes long)";
    return Outcome::FileError(name_ + " ends before byte " + Str(offset + length) +
                              ", which it held when it was loaded" + now +
                              ": a model run may have rewritten it.  Load it again.");
}

Outcome LinkageSource::ReadError(uint64_t offset, int error) const {
    return Outcome::FileError("Cannot read " + name_ + " at byte " + Str(offset + 1) + ": " +
                              std::strerror(error));
}

Outcome LinkageSource::PreadFully(uint64_t offset, uint8_t* out, uint64_t length) const {
    uint64_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadError(offset + done, errno);
        if (n == 0) return CutShort(offset, length);
        done += static_cast<uint64_t>(n);
    }
    return Outcome::Ok();
}

Outcome LinkageSource::Read(uint64_t offset, std::span<uint8_t> out) const {
    if (!open_) return Outcome::Refused("The linkage file is not open for reading.");
    if (out.empty()) return Outcome::Ok();
    if (bytes_) {
        if (offset > bytes_->size() || bytes_->size() - offset < out.size())
            return CutShort(offset, out.size());
        std::memcpy(out.data(), bytes_->data() + offset, out.size());
        return Outcome::Ok();
    }
    return PreadFully(offset, out.data(), out.size());
}

Outcome LinkageSource::ReadPieces(std::span<Piece> pieces) const {
    if (!open_) return Outcome::Refused("The linkage file is not open for reading.");
    if (bytes_) {
        for (const Piece& p : pieces) {
            if (p.offset > bytes_->size() || bytes_->size() - p.offset < p.length)
                return CutShort(p.offset, p.length);
            std::memcpy(p.out, bytes_->data() + p.offset, p.length);
        }
        return Outcome::Ok();
    }
    const auto before = [](const Piece& a, const Piece& b) { return a.offset < b.offset; };
    if (!std::is_sorted(pieces.begin(), pieces.end(), before))
        std::sort(pieces.begin(), pieces.end(), before);

    if (batchedReads && !ringUnavailable && !ring_) {
        auto ring = std::make_unique<Ring>();
        ring->live = io_uring_queue_init(kRingEntries, &ring->ring, 0) == 0;
        if (ring->live) {
            ring->staging.resize(kBatchBytes + kMaxSpan);
            ring_ = std::move(ring);
        } else {
            ringUnavailable = true;
        }
    }
    const bool batched = batchedReads && ring_ != nullptr;
    const uint64_t gap = batched ? kMergeGapBatched : kMergeGapPread;
    std::vector<uint8_t> localStaging;
    if (!batched) localStaging.resize(kBatchBytes + kMaxSpan);
    uint8_t* staging = batched ? ring_->staging.data() : localStaging.data();

    std::vector<Span> spans;
    spans.reserve(kRingEntries);
    std::vector<int> results;
    size_t next = 0;
    while (next < pieces.size()) {
        // One batch: up to kRingEntries spans, about kBatchBytes together.
        spans.clear();
        uint64_t staged = 0;
        while (next < pieces.size() && spans.size() < kRingEntries && staged < kBatchBytes) {
            Span s{pieces[next].offset, pieces[next].length, next, next + 1, staged};
            ++next;
            while (next < pieces.size()) {
                const Piece& p = pieces[next];
                const uint64_t end = s.offset + s.length;
                if (p.offset > end + gap || p.offset + p.length - s.offset > kMaxSpan) break;
                s.length = std::max(end, p.offset + p.length) - s.offset;
                s.end = ++next;
            }
            staged += s.length;
            spans.push_back(s);
        }

        results.assign(spans.size(), 0);  // bytes read, or -errno; 0: left to pread below
        if (batched) {
            if (auto status = SubmitBatch(spans, staging, results); !status) return status;
        }
        for (size_t i = 0; i < spans.size(); ++i) {
            const Span& s = spans[i];
            const int r = results[i];
            if (r < 0 && r != -EAGAIN && r != -EINTR) return ReadError(s.offset, -r);
            // What a batched read left (a short read, a read given back) pread completes; it tells
            // the end of a file that has become shorter.
            const uint64_t got = r > 0 ? static_cast<uint64_t>(r) : 0;
            if (got < s.length) {
                if (auto status = PreadFully(s.offset + got, staging + s.staged + got, s.length - got);
                    !status)
                    return status;
            }
            for (size_t p = s.first; p < s.end; ++p)
                std::memcpy(pieces[p].out, staging + s.staged + (pieces[p].offset - s.offset),
                            pieces[p].length);
        }
        if (batched && ringUnavailable) {
            // The kernel stopped taking reads: the rest goes by pread.
            ring_.reset();
            return ReadPieces(pieces.subspan(next));
        }
    }
    return Outcome::Ok();
}

Outcome LinkageSource::SubmitBatch(std::span<const Span> spans, uint8_t* staging,
                                   std::vector<int>& results) const {
    unsigned queued = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        io_uring_sqe* sqe = io_uring_get_sqe(&ring_->ring);
        if (!sqe) break;
        io_uring_prep_read(sqe, fd_, staging + spans[i].staged, static_cast<unsigned>(spans[i].length),
                           spans[i].offset);
        io_uring_sqe_set_data64(sqe, i);
        ++queued;
    }
    unsigned submitted = 0;
    while (submitted < queued) {
        const int r = io_uring_submit(&ring_->ring);
        if (r == -EINTR || r == -EAGAIN) continue;
        if (r <= 0) {
            ringUnavailable = true;
            break;
        }
        submitted += static_cast<unsigned>(r);
    }
    for (unsigned done = 0; done < submitted;) {
        io_uring_cqe* cqe = nullptr;
        const int r = io_uring_wait_cqe(&ring_->ring, &cqe);
        if (r == -EINTR) continue;
        if (r < 0) {
            // Reads may still be under way into the staging buffer, which must outlive them: the ring
            // is given up without being torn down. Not seen in practice.
            (void)ring_.release();
            ringUnavailable = true;
            return ReadError(spans.front().offset, -r);
        }
        const uint64_t index = io_uring_cqe_get_data64(cqe);
        if (index < results.size()) results[index] = cqe->res;
        io_uring_cqe_seen(&ring_->ring, cqe);
        ++done;
    }
    return Outcome::Ok();
}
