// A launcher for tests: records what would have been started and starts nothing; with `fail` set it
// refuses with that message.
#pragma once

#include <string>
#include <vector>

#include "ProcessLauncher.h"

struct RecordingLauncher : ProcessLauncher {
    bool Start(const ProcessStart& start, std::string& error) override {
        starts.push_back(start);
        if (!fail.empty()) error = fail;
        return fail.empty();
    }
    std::vector<ProcessStart> starts;
    std::string fail;
};
