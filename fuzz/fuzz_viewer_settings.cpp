// The viewer's settings file from arbitrary bytes, along the path every run takes: start-up reads it
// into the working settings, exit writes them back. Never a crash, a hang or an allocation the input
// cannot justify; and what an exit wrote must come back unchanged through the next start and exit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "ViewerSession.h"

namespace {

// A start and an exit of the viewer with the settings file at path; false when the exit did not write.
bool StartAndExit(const std::string& path) {
    ViewerSession session(path);
    std::vector<Notice> notices;
    session.Start({}, {}, "/", notices);
    return session.Exit().IsOk();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (FuzzFolder() / "QX_NVL.ini").string();
    WriteInput(path, data, size);
    if (!StartAndExit(path)) std::abort();  // the exit writes a new file whatever the old one held
    const std::string written = ReadBack(path);
    if (!StartAndExit(path)) std::abort();
    if (ReadBack(path) != written) std::abort();
    return 0;
}
