/*
 * Gives read-only access to a whole file's bytes, either by mapping a regular file into memory or
 * by wrapping a byte vector the caller supplies; both paths end with the same name, data pointer,
 * size and open flag. Open and Wrap call Close first, which releases any earlier mapping or
 * vector. The mapping is held through a shared pointer and is unmapped only when its last holder
 * lets it go.
 */
#include "LinkageMap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Owns one mapping and unmaps it on destruction, so the pages stay readable while any shared
// pointer to it lives.
struct LinkageMap::Mapping {
    void* address = nullptr;
    size_t length = 0;
    ~Mapping() {
        if (address) ::munmap(address, length);
    }
};

LinkageStatus LinkageMap::Open(const std::string& path, bool randomAccess) {
    Close();
    name_ = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return LinkageStatus::Fail("Cannot open " + path + ": " + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return LinkageStatus::Fail("Cannot read the size of " + path + ": " + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return LinkageStatus::Fail(path + " is not a file.");
    }
    size_ = static_cast<uint64_t>(info.st_size);
    // An empty file is not mapped, since mmap refuses a zero length; it opens with a null data
    // pointer and size 0.
    if (size_ > 0) {
        void* address = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ, MAP_SHARED, fd, 0);
        if (address == MAP_FAILED) {
            const int error = errno;
            ::close(fd);
            size_ = 0;
            return LinkageStatus::Fail("Cannot map " + path + " into memory: " + std::strerror(error));
        }
        // Only a hint to the kernel that reads jump around; a failure here changes nothing.
        if (randomAccess) ::madvise(address, static_cast<size_t>(size_), MADV_RANDOM);
        mapping_ = std::make_shared<Mapping>();
        mapping_->address = address;
        mapping_->length = static_cast<size_t>(size_);
        data_ = static_cast<const uint8_t*>(address);
    }
    ::close(fd);  // the mapping keeps the file's pages reachable
    open_ = true;
    return LinkageStatus::Ok();
}

void LinkageMap::Wrap(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    Close();
    name_ = std::move(name);
    bytes_ = std::move(bytes);
    // An empty or null vector leaves data null, as an empty file does in Open.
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
