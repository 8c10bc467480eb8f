// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends. Its path is canonical, so tests can compare paths built from it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "qx_test") {
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        path_ = std::filesystem::canonical(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path with a trailing "/", as folder names are kept in settings.
    std::string Folder() const { return path_.string() + "/"; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// The names of the entries of a folder, sorted: what a test expects a save to have left there.
inline std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
