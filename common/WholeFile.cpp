#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

size_t TextLines::FarEnd(size_t from) {
    const char* data = text_.data();
    if (lf_ < from) {
        const void* lf = std::memchr(data + from, '\n', text_.size() - from);
        lf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : text_.size();
    }
    const void* cr = std::memchr(data + from, '\r', lf_ - from);
    return cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : lf_;
}

bool LineEndsDoubled(std::string_view text) {
    TextLines lines(text);
    size_t full = 0;
    for (std::string_view line; lines.Next(line);) {
        if (lines.Number() % 2 == 0) {
            if (!line.empty()) return false;
        } else if (!line.empty()) {
            ++full;
        }
    }
    return full >= 3;
}

std::string DoubledLineEndsHint(std::string_view text) {
    if (!LineEndsDoubled(text)) return {};
    return " The file may have doubled line ends: every other line of it is empty.";
}

Utf16 Utf16Of(std::string_view text) {
    if (text.size() < 2) return Utf16::None;
    const auto b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]);
    if (b0 == 0xFF && b1 == 0xFE) return Utf16::LittleEndian;
    if (b0 == 0xFE && b1 == 0xFF) return Utf16::BigEndian;
    // Without a mark: each of the first characters a zero byte on one side and a letter on the other.
    // A binary file (a linkage file picked by mistake) has zeros on both sides somewhere among them.
    const size_t units = std::min<size_t>(text.size() / 2, 8);
    for (const Utf16 order : {Utf16::LittleEndian, Utf16::BigEndian}) {
        const size_t zero = order == Utf16::LittleEndian ? 1 : 0;
        bool all = true;
        for (size_t u = 0; u < units && all; ++u)
            all = text[2 * u + zero] == '\0' && text[2 * u + 1 - zero] != '\0';
        if (all) return order;
    }
    return Utf16::None;
}

std::string Utf16Name(Utf16 order) {
    return order == Utf16::BigEndian ? "UTF-16 (big-endian)" : "UTF-16 (little-endian)";
}

Outcome RefuseUtf16(std::string_view name, std::string_view text) {
    const Utf16 order = Utf16Of(text);
    if (order == Utf16::None) return Outcome::Ok();
    return Outcome::Refused(std::string(name) + " is " + Utf16Name(order) +
                            " text, as a spreadsheet saves \"Unicode text\"; it was not read. Save it as "
                            "plain text (\"CSV\" or \"Text (tab-delimited)\", in UTF-8 or the system's code "
                            "page) and open that.");
}

}  // namespace qx
