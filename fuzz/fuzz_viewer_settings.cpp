// The viewer's settings file from arbitrary bytes, along the path every run takes: start-up reads it
// into the working settings, exit writes them back. Never a crash, a hang or an allocation the input
// cannot justify; the exit must be able to write what it holds, and what an exit wrote must come back
// unchanged through the next start and exit.
//
// Each start is a new session, as each run of the program is, and reads the file from disk as start-up
// does (a small read from a folder in memory). The exit's settings are taken as the text it would
// write rather than saved: the atomic save with its syncs would cost more than all the rest and does
// not depend on the input. A written text whose next start and exit was checked before is not checked
// again (Verified.h).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "Verified.h"
#include "ViewerSession.h"

namespace {

// A start of the viewer with the settings file at path, and the text its exit writes; nothing when the
// exit could not write it so that it reads back.
std::optional<std::string> StartAndExit(const std::string& path) {
    ViewerSession session(path);
    std::vector<Notice> notices;
    session.Start({}, {}, "/", notices);
    QXPrePro_Module::StoreSettings(session.Store, session.Participants);
    if (!session.Store.Unwritable().empty()) return std::nullopt;
    return session.Store.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (FuzzFolder() / "QX_NVL.ini").string();
    WriteInput(path, data, size);
    const std::optional<std::string> written = StartAndExit(path);
    if (!written) std::abort();  // the exit writes a new file whatever the old one held
    static Verified verified;
    if (!verified.IsNew(*written)) return 0;
    WriteInput(path, reinterpret_cast<const uint8_t*>(written->data()), written->size());
    const std::optional<std::string> again = StartAndExit(path);
    if (!again || *again != *written) std::abort();
    return 0;
}
