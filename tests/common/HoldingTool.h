// A stand-in for the pre-processor or the model that runs while the file "hold" is in its working
// folder (30 s at most, so that nothing is left running when a test fails), so that a test decides
// when a run ends: remove "hold" and the run ends within a twentieth of a second.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path WriteHoldingTool(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path script = folder / name;
    std::ofstream(script, std::ios::binary) << "#!/bin/sh\n"
                                               "n=0\n"
                                               "while [ -e hold ] && [ $n -lt 600 ]; do\n"
                                               "  sleep 0.05; n=$((n + 1))\n"
                                               "done\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}
