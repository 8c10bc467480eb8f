// Starting the programs the editor hands its files to (the pre-processor, the model, the viewer).
// A program is started directly, with its argument list and working folder, never through a shell or
// a command line assembled from file names, so that blanks, quotes and other characters in the paths
// reach the program as they are. The editor does not wait for the program and does not watch its
// output or its end; it only remembers what it started, so that it can tell whether one of those
// programs still runs in a folder before it starts the same program there again.
#pragma once

#include <cstdint>
#include <optional>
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
    // The process identifier of a program that this launcher started from `start.program` in
    // `start.workingDirectory` (the arguments aside) and that has not ended yet; nothing when there is
    // none. A launcher that starts nothing real knows of no running program.
    virtual std::optional<int64_t> StillRunning(const ProcessStart& start) {
        (void)start;
        return std::nullopt;
    }
};

// When the process `pid` was started (clock ticks after boot, from Linux's /proc), while it runs:
// nothing for a process that is gone or a zombie (ended, not yet reaped).
std::optional<uint64_t> ProcessStartTicks(int64_t pid);
// Whether the process started as `pid` at `startTicks` still runs: a later process the system has given
// the same identifier (other start ticks) is not it.
bool SameProcessRuns(int64_t pid, uint64_t startTicks);

// The real launcher, detached from the editor: the program runs on after the editor has ended, and
// its output goes where the editor's own goes (the terminal the editor was started from, if any).
class DetachedProcessLauncher : public ProcessLauncher {
  public:
    Outcome Start(const ProcessStart& start) override;
    // Asks the system (Linux's /proc) whether each remembered process is still the one started, so
    // that a process identifier the system has since given to another process is not taken for it.
    std::optional<int64_t> StillRunning(const ProcessStart& start) override;

  private:
    struct Started {
        std::string program;  // both canonical, so that two spellings of one path are one
        std::string folder;
        int64_t pid;
        uint64_t startTicks;  // when the system started it, in clock ticks after boot
    };
    std::vector<Started> started_;
};
