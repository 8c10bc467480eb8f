#include "SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "WholeFile.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// The file a path names after following every symbolic link on its last component; a link's relative
// target is taken from the link's own folder. Fails with ELOOP after as many links as the system
// follows itself.
bool FollowLinks(const fs::path& path, fs::path& target, int& error) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string buffer(4096, '\0');
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            error = errno;
            return false;
        }
        buffer.resize(static_cast<size_t>(n));
        const fs::path next(buffer);
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = ELOOP;
    return false;
}

bool WriteAll(int fd, std::string_view bytes, off_t offset, bool positioned) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = positioned ? ::pwrite(fd, p, left, offset) : ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// Syncs the folder so that the rename itself survives a crash. Nothing is left to undo if this fails:
// the new content is in place either way, so a failure is not reported.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// The name of a new file for `target` made by process `pid`: "." + the file's name + ".saving-" +
// pid + "-" + a number.
std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".saving-";
}

// The new file of an in-place save whose writer wants a file name, in the temporary folder: this prefix,
// the pid, "-" and six characters of mkstemp.
constexpr const char* kInPlacePrefix = "qx_saving-";

// Removes the new files that saves left in `folder` when they were killed before they could clean up:
// files named `prefix` + pid + "-" + anything whose process is gone, owned by this user. A save that is
// still running (its process alive) keeps its file.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos) continue;
        long pid = 0;
        bool digits = true;
        for (const char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9' || pid > 1'000'000'000) {
                digits = false;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid == self || pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const fs::path stale = folder / std::string(name);
        struct stat st {};
        if (::lstat(stale.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        (void)::unlink(stale.c_str());
    }
    ::closedir(dir);
}

}  // namespace

SafeSave::SafeSave(fs::path path, ReadOnlyAdvice advice)
    : path_(std::move(path)), target_(path_), advice_(advice) {}

SafeSave::~SafeSave() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

Outcome SafeSave::Fail(Outcome failure) {
    failed_ = std::move(failure);
    return failed_;
}

Outcome SafeSave::Begin() {
    begun_ = true;
    const std::string name = path_.string();
    int error = 0;
    if (!FollowLinks(path_, target_, error))
        return Fail(Outcome::FileError(name + " cannot be saved: its link cannot be followed (" +
                                       Reason(error) + ")"));

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    existed_ = exists;
    if (exists) {
        if (const std::string kind = NonFileKind(target_); !kind.empty())
            return Fail(Outcome::Refused(name + " is " + kind + ", not a file; nothing was saved."));
        const bool anotherName = advice_ == ReadOnlyAdvice::AnotherName;
        if ((old.st_mode & 0222) == 0)
            return Fail(
                Outcome::Refused(name + " is read-only, so it was not replaced. " +
                                 (anotherName ? "Save under another name, or make the file writable first."
                                              : "Make the file writable to save it.")));
        if (::access(target_.c_str(), W_OK) != 0)
            return Fail(Outcome::Refused(name + " cannot be written by you (" + Reason(errno) +
                                         "), so it was not replaced." +
                                         (anotherName ? " Save under another name." : "")));
    }

    fs::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    RemoveStaleTemporaries(folder, TemporaryPrefix(target_));
    static std::atomic<unsigned> counter{0};
    // A new file is made private first when it will take an existing file's permissions, so that the
    // content is never readable by more users than the old file allowed.
    const mode_t mode = exists ? 0600 : 0666;
    int made = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = folder / (TemporaryPrefix(target_) + std::to_string(::getpid()) + "-" +
                                       std::to_string(counter++));
        made = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (made >= 0) {
            temporary_ = std::move(candidate);
            break;
        }
        if (errno != EEXIST) break;
    }
    if (made < 0) {
        error = errno;
        if (exists && (error == EACCES || error == EPERM)) {
            // The folder is closed to new files but the file is writable: write it where it stands.
            inPlace_ = true;
            inPlaceReason_ =
                "no new file can be made in its folder " + folder.string() + " (" + Reason(error) + ")";
            return Outcome::Ok();
        }
        return Fail(Outcome::FileError(name + " cannot be saved: no new file can be made in its folder " +
                                       folder.string() + " (" + Reason(error) + ")"));
    }
    fd_ = made;
    if (exists) {
        // The owner first: changing it may clear the set-id bits that the mode then puts back.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(fd_, old.st_uid, old.st_gid);
        (void)::fchmod(fd_, old.st_mode & 07777);
    }
    return Outcome::Ok();
}

std::filesystem::path SafeSave::WritePath() {
    if (!begun_) Begin();
    if (!failed_) return {};
    byPath_ = true;
    if (!inPlace_) {
        // The writer opens the file by its name; the permissions given to it stay.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return temporary_;
    }
    if (temporary_.empty()) {
        // Named by the process, so that the next such save removes what killed ones left there.
        std::error_code error;
        const fs::path folder = fs::temp_directory_path(error);
        if (error) {
            Fail(Outcome::FileError(path_.string() + " cannot be saved: there is no temporary folder (" +
                                    error.message() + ")"));
            return {};
        }
        RemoveStaleTemporaries(folder, kInPlacePrefix);
        std::string pattern = (folder / (kInPlacePrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        const int made = ::mkstemp(pattern.data());
        if (made < 0) {
            Fail(Outcome::FileError(path_.string() +
                                    " cannot be saved: no file can be made in the temporary folder (" +
                                    Reason(errno) + ")"));
            return {};
        }
        ::close(made);
        temporary_ = pattern;
    }
    return temporary_;
}

Outcome SafeSave::Write(std::string_view bytes) {
    if (!begun_) Begin();
    if (!failed_) return failed_;
    if (inPlace_) {
        pending_.append(bytes);
        return Outcome::Ok();
    }
    if (!WriteAll(fd_, bytes, 0, false))
        return Fail(Outcome::FileError(path_.string() + " could not be written (" + Reason(errno) + "); " +
                                       WhatIsLeft() + "."));
    return Outcome::Ok();
}

Outcome SafeSave::Commit() {
    if (!begun_) Begin();
    if (!failed_) return failed_;
    const std::string name = path_.string();
    if (inPlace_) {
        if (byPath_) {
            Loaded<std::string> written = ReadWholeFile(temporary_, static_cast<uintmax_t>(-1));
            if (!written) return Fail(written.outcome);
            pending_ = std::move(written.value);
        }
        return CommitInPlace();
    }
    const auto failWrite = [&](int error) {
        return Fail(Outcome::FileError(name + " could not be written (" + Reason(error) + "); " +
                                       WhatIsLeft() + "."));
    };
    if (byPath_) fd_ = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);  // to sync what the writer wrote
    if (fd_ < 0) return failWrite(errno);
    if (::fsync(fd_) != 0) return failWrite(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return failWrite(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;  // before the destructor's clean-up can change it
        return Fail(Outcome::FileError(name + ": the saved file could not " +
                                       (existed_ ? "replace the previous one" : "be put in place") + " (" +
                                       Reason(error) + "); " + WhatIsLeft() + "."));
    }
    temporary_.clear();
    fs::path folder = target_.parent_path();
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    return Outcome::Ok();
}

Outcome SafeSave::CommitInPlace() {
    const std::string name = path_.string();
    const int fd = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Fail(Outcome::FileError(name + " cannot be written (" + Reason(errno) + "), and " +
                                       inPlaceReason_ + "; " + WhatIsLeft() + "."));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    // The previous content, to be written back if the new one does not go in whole.
    std::string previous;
    {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return Fail(
                Outcome::FileError(name + " cannot be read (" + Reason(errno) + "); it was not saved."));
        previous.resize(static_cast<size_t>(st.st_size));
        size_t have = 0;
        while (have < previous.size()) {
            const ssize_t n =
                ::pread(fd, previous.data() + have, previous.size() - have, static_cast<off_t>(have));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                return Fail(
                    Outcome::FileError(name + " cannot be read (" + Reason(errno) + "); it was not saved."));
            if (n == 0) break;
            have += static_cast<size_t>(n);
        }
        previous.resize(have);
    }
    // One write and the cut right after it: the file is part new, part old only between the two
    // calls (or inside a write the system splits), which no rename can be made to cover here.
    const auto put = [&](std::string_view bytes) {
        return WriteAll(fd, bytes, 0, true) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
               ::fsync(fd) == 0;
    };
    if (!put(pending_)) {
        const int error = errno;
        const bool restored = put(previous);
        return Fail(
            Outcome::FileError(name + " could not be written in place (" + Reason(error) + "); " +
                               (restored ? "the previous content was written back."
                                         : "the previous content could not be written back either.")));
    }
    return Outcome::Ok(name + " was written in place, because " + inPlaceReason_ +
                       ". Such a save is not atomic: had it been cut short (a crash, a kill, a full disk), "
                       "the file could have held the start of the new content and the end of the old.");
}

std::string SafeSave::WhatIsLeft() const {
    return existed_ ? "the previous file is unchanged" : "no file was made";
}

Outcome SaveFile(const fs::path& path, std::string_view content, ReadOnlyAdvice advice) {
    SafeSave save(path, advice);
    if (Outcome begun = save.Begin(); !begun) return begun;
    if (Outcome written = save.Write(content); !written) return written;
    return save.Commit();
}

}  // namespace qx
