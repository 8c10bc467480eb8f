// Whole files as text, and copies of the example control file, for the tests that work on files.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The example control file of the repository.
inline std::filesystem::path ExampleControlFile() {
    return std::filesystem::path(QX_SOURCE_DIR) / "examples" / "qx_con.npt";
}

// A copy of the example control file at `relative` below `folder`, its folders made as needed.
inline std::string CopyExample(const std::filesystem::path& folder, const std::string& relative) {
    const std::filesystem::path to = folder / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(ExampleControlFile(), to, std::filesystem::copy_options::overwrite_existing);
    return to.string();
}
