// The viewer's settings file from arbitrary bytes, along the path every run takes: start-up reads it
// into the working settings, exit writes them back. Never a crash, a hang or an allocation the input
// cannot justify; the exit must be able to write what it holds, and what an exit wrote must come back
// unchanged through the next start and exit.
//
// Each start must be that of a new session, as each run of the program is. One session serves every
// input: before each start the state a constructed session has is put back (SessionState.h), which
// costs a fraction of constructing one. That this makes the start a new session's is checked: when an
// exit's text is met for the first time, a session constructed for it alone starts from the same file
// and must write the same text (for every corpus file in the test run; under libFuzzer for one new
// text in 32, Chosen in Verified.h). Start-up reads the file from disk (a small read from a folder in
// memory). The exit's settings are taken as the text it would write rather than saved: the atomic save
// with its syncs would cost more than all the rest and does not depend on the input. A written text
// whose next start and exit was checked before is not checked again (Verified.h).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "SessionState.h"
#include "Verified.h"
#include "ViewerSession.h"

namespace {

// A start of the viewer with its settings file, and the text its exit writes; nothing when the exit
// could not write it so that it reads back.
std::optional<std::string> StartAndExit(ViewerSession& session) {
    std::vector<Notice> notices;
    session.Start({}, {}, "/", notices);
    QXPrePro_Module::StoreSettings(session.Store, session.Participants);
    if (!session.Store.Unwritable().empty()) return std::nullopt;
    return session.Store.Text();
}

// The same on the one session of the process, put back first as a new one is.
std::optional<std::string> StartAndExit(const std::string& path) {
    static ViewerSession session(path);
    static const SessionState constructed(session);
    constructed.PutBack(session);
    return StartAndExit(session);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (FuzzFolder() / "QX_NVL.ini").string();
    WriteInput(path, data, size);
    const std::optional<std::string> written = StartAndExit(path);
    if (!written) std::abort();  // the exit writes a new file whatever the old one held
    static Verified verified;
    if (!verified.IsNew(*written)) return 0;
    if (Chosen(*written, 32, 0)) {
        ViewerSession fresh(path);
        const std::optional<std::string> alone = StartAndExit(fresh);
        if (!alone || *alone != *written) std::abort();  // the start was that of a new session
    }
    WriteInput(path, reinterpret_cast<const uint8_t*>(written->data()), written->size());
    const std::optional<std::string> again = StartAndExit(path);
    if (!again || *again != *written) std::abort();
    return 0;
}
