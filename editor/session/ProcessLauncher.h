// Starting the programs the editor hands its files to (the pre-processor, the model, the viewer).
// A program is started directly, with its argument list and working folder, never through a shell or
// a command line assembled from file names, so that blanks, quotes and other characters in the paths
// reach the program as they are. The editor does not wait for the program and does not watch it.
#pragma once

#include <string>
#include <vector>

#include "Outcome.h"

struct ProcessStart {
    std::string program;  // an absolute path, or one relative to workingDirectory
    std::vector<std::string> arguments;
    std::string workingDirectory;
};

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Starts the program and returns at once. A FileError saying why when the program is missing, is
    // not executable, the working folder is missing or the start failed.
    virtual Outcome Start(const ProcessStart& start) = 0;
};

// The real launcher, detached from the editor: the program runs on after the editor has ended.
class DetachedProcessLauncher : public ProcessLauncher {
  public:
    Outcome Start(const ProcessStart& start) override;
};
