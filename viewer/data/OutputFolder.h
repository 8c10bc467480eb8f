// The folder into which the viewer writes its exports (images, calibration detail, comparison
// files).
//
// It is the project's folder. Before a project is open it is the folder the caller names instead
// (the folder of the linkage file being viewed), else the current folder, unless that is the root
// of the file system, where nothing of the user's belongs; the home folder is taken then. The
// result is always an absolute folder path ending with "/", so that a file name appended to it
// never lands in the root by accident.
#pragma once

#include <string>
#include <string_view>

namespace QXPost_Module {

// Decides the output folder and creates it when it does not exist; a folder that cannot be created
// is not reported here (the export that writes into it reports its own failure).
std::string EnsureOutputFolder(std::string_view projectFolder, std::string_view fallbackFolder = {});

// A file of the output folder: folder (as EnsureOutputFolder gives it) followed by the name; a
// blank folder is first decided as EnsureOutputFolder does without a project.
std::string OutputFilePath(std::string_view outputFolder, std::string_view fileName);

}  // namespace QXPost_Module
