// qx_season: writes the season sample (see SeasonFiles.h) into a folder.
//
//   qx_season [--small] FOLDER [EXAMPLE_CONTROL_FILE]
//
// The control file of the season is built on the bundled example control file, examples/qx_con.npt of
// the source tree unless another is named. --small writes the tests' coarse season instead of the full
// one.
#include <cstdio>
#include <string>
#include <vector>

#include "SeasonFiles.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Season::Plan plan = Season::Plan::Full();
    if (!args.empty() && args.front() == "--small") {
        plan = Season::Plan::Small();
        args.erase(args.begin());
    }
    if (args.empty() || args.size() > 2 || args.front().starts_with("-")) {
        std::fprintf(stderr, "usage: qx_season [--small] FOLDER [EXAMPLE_CONTROL_FILE]\n");
        return 2;
    }
    const std::string example = args.size() > 1 ? args[1] : std::string(QX_SOURCE_DIR) + "/examples/qx_con.npt";
    std::vector<std::string> written;
    const Outcome outcome = Season::WriteSeason(plan, example, args.front(), written);
    for (const std::string& path : written) std::printf("%s\n", path.c_str());
    if (!outcome) {
        std::fprintf(stderr, "qx_season: %s\n", outcome.Message().c_str());
        return 1;
    }
    return 0;
}
