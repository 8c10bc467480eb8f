// Whole files as text, and copies of the example control file and its bathymetry files, for the tests
// that work on files.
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

// Copies of the example control file and, beside it, its two bathymetry files in `folder`; the path
// of the control file.
inline std::string CopyExampleWithBathymetry(const std::filesystem::path& folder) {
    for (const char* name : {"bth_river.npt", "bth_reservoir.npt"})
        std::filesystem::copy_file(ExampleControlFile().parent_path() / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return CopyExample(folder, "qx_con.npt");
}
