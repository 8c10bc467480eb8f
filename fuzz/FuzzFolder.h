// A private folder for the files a fuzz target writes (the input as a file, what the program saves),
// made on first use and removed with everything in it when the program ends. It is made in memory
// (/dev/shm) where the system has such a folder: every save syncs its file and folder to disk, which
// on a busy disk takes longer than all the rest of a run, and a file system in memory syncs at once.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline const std::filesystem::path& FuzzFolder() {
    // Never destroyed, so that the clean-up at exit still knows it after the statics are gone.
    static const std::filesystem::path* folder = [] {
        std::error_code unknown;
        const std::filesystem::path memory = "/dev/shm";
        const bool inMemory =
            std::filesystem::is_directory(memory, unknown) && ::access(memory.c_str(), W_OK) == 0;
        std::string pattern =
            ((inMemory ? memory : std::filesystem::temp_directory_path()) / "qx_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzFolder(), ec);
        });
        return made;
    }();
    return *folder;
}

// Writes the input as the whole file at path.
inline void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
