#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace qx {

namespace {

std::string KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// With a point whatever the user's locale, as every other number of a message.
std::string Megabytes(uintmax_t bytes) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(bytes) / (1024.0 * 1024.0),
                                   std::chars_format::fixed, 1);
    return std::string(text, end.ptr) + " MB";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string NonFileKind(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return KindOfMode(st.st_mode);
}

Loaded<std::string> ReadWholeFile(const std::filesystem::path& path, uintmax_t maxBytes,
                                  std::string_view what) {
    const std::string name = path.string();
    // Without O_NONBLOCK opening a named pipe waits for a writer that may never come.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0)
        return {Outcome::FileError(name + ": the file cannot be opened (" + std::strerror(errno) + ")")};
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        return {Outcome::FileError(name + ": the file cannot be read (" + std::strerror(errno) + ")")};
    if (const std::string kind = KindOfMode(st.st_mode); !kind.empty())
        return {Outcome::Refused(name + " is " + kind + ", not a file; it was not read.")};
    const auto tooLarge = [&](uintmax_t size) {
        return Loaded<std::string>{Outcome::Refused(name + " is " + Megabytes(size) + " long; " +
                                                    std::string(what) + " is never larger than " +
                                                    Megabytes(maxBytes) + ", so it was not read.")};
    };
    const auto size = static_cast<uintmax_t>(st.st_size);
    if (size > maxBytes) return tooLarge(size);

    Loaded<std::string> result{Outcome::Ok()};
    std::string& content = result.value;
    // One byte more than the file holds, so that the read that finds the end needs no larger buffer:
    // growing it would copy the whole text and hold it twice.
    content.resize(static_cast<size_t>(size) + 1);
    size_t have = 0;
    for (;;) {
        if (have == content.size()) {
            // The file grew since it was measured: take what came, within the limit.
            if (content.size() > maxBytes) return tooLarge(content.size());
            content.resize(content.size() + 4096);
        }
        const ssize_t n = ::read(in.fd, content.data() + have, content.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {Outcome::FileError(name + ": the file cannot be read (" + std::strerror(errno) + ")")};
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    content.resize(have);
    if (have > maxBytes) return tooLarge(have);
    return result;
}

}  // namespace qx
