// A launcher for tests: records what would have been started and starts nothing; with `fail` set it
// refuses with that message.
#pragma once

#include <string>
#include <vector>

#include "ProcessLauncher.h"

struct RecordingLauncher : ProcessLauncher {
    Outcome Start(const ProcessStart& start) override {
        starts.push_back(start);
        return fail.empty() ? Outcome::Ok() : Outcome::FileError(fail);
    }
    std::vector<ProcessStart> starts;
    std::string fail;
};
