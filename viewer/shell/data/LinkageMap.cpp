/*
 * Gives read-only access to a file's bytes or to bytes already in memory. Open opens the file,
 * refuses anything that is not a regular file, and maps the whole file into memory. The descriptor
 * stays beside the mapping in a shared Mapping, which unmaps and closes when the last copy goes.
 * Wrap shares an in-memory vector instead. Close drops either source, and each of Open and Wrap
 * begins with it. ReadFloatAt uses a positioned read whenever a descriptor is held and the loaded
 * bytes otherwise.
 */
#include "LinkageMap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

struct LinkageMap::Mapping {
    void* address = nullptr;
    size_t length = 0;
    int fd = -1;
    // An empty file is never mapped, so address stays null and only the descriptor is closed.
    ~Mapping() {
        if (address) ::munmap(address, length);
        if (fd >= 0) ::close(fd);
    }
};

Outcome LinkageMap::Open(const std::string& path) {
    Close();
    name_ = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Outcome::FileError("Cannot open " + path + ": " + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Outcome::FileError("Cannot read the size of " + path + ": " + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Outcome::FileError(path + " is not a file.");
    }
    size_ = static_cast<uint64_t>(info.st_size);
    // Made before the mmap so that the Close on failure also closes fd through the destructor.
    mapping_ = std::make_shared<Mapping>();
    mapping_->fd = fd;
    if (size_ > 0) {
        void* address = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ, MAP_SHARED, fd, 0);
        if (address == MAP_FAILED) {
            // Saved first because Close calls close, which may change errno.
            const int error = errno;
            Close();
            return Outcome::FileError("Cannot map " + path + " into memory: " + std::strerror(error));
        }
        mapping_->address = address;
        mapping_->length = static_cast<size_t>(size_);
        data_ = static_cast<const uint8_t*>(address);
    }
    open_ = true;
    return Outcome::Ok();
}

bool LinkageMap::ReadFloatAt(uint64_t offset, float& value) const {
    // Wrapped bytes have no Mapping and are read straight from data_, relying on the offset + 4 <=
    // Size() precondition.
    if (mapping_ && mapping_->fd >= 0) {
        uint8_t bytes[4];
        size_t done = 0;
        while (done < 4) {
            const ssize_t n =
                ::pread(mapping_->fd, bytes + done, 4 - done, static_cast<off_t>(offset + done));
            // An interrupted read is retried; a return of 0 means the file now ends before the
            // four bytes, which gives false.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        value = LoadFloat(bytes);
        return true;
    }
    value = LoadFloat(data_ + offset);
    return true;
}

void LinkageMap::Wrap(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    Close();
    name_ = std::move(name);
    bytes_ = std::move(bytes);
    // An empty vector leaves data_ null, like an empty mapped file.
    data_ = bytes_ && !bytes_->empty() ? bytes_->data() : nullptr;
    size_ = bytes_ ? bytes_->size() : 0;
    open_ = true;
}

void LinkageMap::Close() {
    mapping_.reset();
    bytes_.reset();
    data_ = nullptr;
    size_ = 0;
    open_ = false;
}
