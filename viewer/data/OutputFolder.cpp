/*
 * Picks the export folder from the first non-blank of the project folder, the fallback folder and
 * the current folder, makes it absolute, appends a separator and creates it when absent;
 * OutputFilePath joins a file name to such a folder.
 */
#include "OutputFolder.h"

#include <cstdlib>
#include <filesystem>

#include "Formatting.h"
#include "PathUtilities.h"

namespace fs = std::filesystem;

namespace QXPost_Module {

namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || !General_Utilities::IsSeparator(folder.back())) folder += '/';
    return folder;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // Only an absolute HOME is taken; otherwise the folder two levels above the settings folder is
    // used, which without an absolute XDG_CONFIG_HOME is the home that holds .config/QX_Tools.
    if (home && home[0] == '/') return home;
    return General_Utilities::SettingsFolder().parent_path().parent_path().string();
}

}  // namespace

std::string EnsureOutputFolder(std::string_view projectFolder, std::string_view fallbackFolder) {
    std::string folder(General_Utilities::TrimBlanks(projectFolder));
    if (folder.empty()) folder = std::string(General_Utilities::TrimBlanks(fallbackFolder));
    if (folder.empty()) {
        std::error_code ec;
        const fs::path current = fs::current_path(ec);
        folder = (ec || current == current.root_path()) ? HomeFolder() : current.string();
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(folder), ec);
    // When the path cannot be made absolute, the text is kept as it was given.
    if (!ec) folder = absolute.string();
    folder = WithSeparator(folder);
    if (!General_Utilities::FolderExists(folder)) General_Utilities::EnsureFolder(folder);
    return folder;
}

std::string OutputFilePath(std::string_view outputFolder, std::string_view fileName) {
    if (General_Utilities::TrimBlanks(outputFolder).empty())
        return EnsureOutputFolder({}) + std::string(fileName);
    return WithSeparator(std::string(outputFolder)) + std::string(fileName);
}

}  // namespace QXPost_Module
