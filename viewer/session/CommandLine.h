// The viewer's command line: one path of a linkage file (".qxl") or a project (".qxp"), optionally in
// double quotes. The editor starts the viewer this way, and so does a user.
#pragma once

#include <string>
#include <string_view>

struct CommandLine {
    enum class Kind {
        None,     // nothing usable: start with empty slots
        Linkage,  // load the file into slot 1
        Project,  // open the project
    };
    Kind kind = Kind::None;
    std::string path;
};

// The text trimmed of blanks, one double quote removed at its start and one at its end; the last
// three characters, in any letter case, decide: "QXP" a project, "QXL" a linkage file, anything else
// is dropped. A relative path is taken against `currentFolder` (when given), so that it stays valid
// whatever the program's current folder later becomes.
CommandLine ParseCommandLine(std::string_view text, std::string_view currentFolder = {});
