// A project file of arbitrary bytes along the path a user takes with one: opened (read into the store
// and applied to the working settings), saved over itself (the viewer's keys merged into what the file
// holds), then opened and saved again by a program just started: the second save must write the very
// text of the first, and what a save writes must read back. Never a crash, a hang or an allocation the input cannot
// justify.
//
// No input may depend on the one before, as if each were opened by a program just started. A session
// is started once per process and its state as start-up leaves it is kept; each input begins by
// putting that state back into the working session (a project open does not reset every option: the
// contour options stay as the project before left them). Starting a session for each input would cost
// more than the open and the save together. That the state put back is a whole start is checked: the
// same input is opened and saved again on a session started for it alone, and must give the same text.
//
// Both checks, the second open and save and the session started alone, are made when a saved text is
// met for the first time (Verified.h): for every corpus file in the test run; under libFuzzer for one
// new text in 16 and one in 32 (Chosen in Verified.h). A save writes every key of a project (about
// 1,860, some 50 kB) whatever the input, so that the second open and save of a small input costs about
// twice the first; made for every new text, it took half of a libFuzzer run's time.
//
// The open and the save work on the file's text as the viewer's do on the file (the store reads and
// writes it whole): through the disk they would only add the same reads and an atomic save per step.
// The linkage and measured-data files a project names are not loaded (none is there, and their readers
// have targets of their own), so a save names no slot's file, as after an open whose slots failed.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "IniStore.h"
#include "ProjectFile.h"
#include "SessionState.h"
#include "Verified.h"
#include "ViewerSession.h"

namespace {

constexpr const char* kFolder = "/nonexistent/qx-fuzz/";

// What OpenProject and then SaveProject do with the project file, on its text; nothing when the save
// would refuse (a file it cannot read whole, or keys it cannot write so that they read back).
std::optional<std::string> OpenAndSave(ViewerSession& s, std::string_view text) {
    // The open: the working settings start again from the settings file, the slots and the measured
    // data are cleared, then the project is read and applied.
    s.ProjectPath = std::string(kFolder) + "fuzz.qxp";
    s.ProjectFolder = kFolder;
    QXPrePro_Module::InitDefaults(s.SettingsStore, s.Participants);
    for (int n = 1; n <= ViewerSession::kSlots; ++n) {
        s.Slot[static_cast<size_t>(n)].ProjectBranchesPending = false;
        s.ClearSlot(n);
    }
    s.Settings.CompareFile.clear();
    s.Settings.HeadwaterFile.clear();
    s.Compare = CompareData{};
    s.Headwater = HeadwaterData{};
    IniStore& store = s.Store;
    if (!store.LoadText(text, "fuzz.qxp")) return std::nullopt;
    (void)QXPrePro_Module::ApplyProject(s, store);

    // The save over the same file: no slot holds a file; the viewer's keys go into what the file holds
    // (the store holds it still: applying reads it only).
    for (std::string& path : s.ProjectSlotPaths) path.clear();
    QXPrePro_Module::StoreProject(s, store, kFolder);
    if (!store.Unwritable().empty()) return std::nullopt;
    std::string saved = store.Text();
    store.Clear();
    return saved;
}

// A session as the program starts it.
void StartSession(ViewerSession& s) {
    std::vector<Notice> notices;
    s.Start({}, {}, "/", notices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ViewerSession session(std::string(kFolder) + "QX_NVL.ini");
    static const SessionState start = [] {
        StartSession(session);
        return SessionState(session);
    }();
    start.PutBack(session);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> saved = OpenAndSave(session, input);
    if (!saved) return 0;  // a file that cannot be read whole is not replaced
    static Verified verified;
    if (!verified.IsNew(*saved)) return 0;
    if (Chosen(*saved, 32, 0)) {
        // The state put back is that of a program just started.
        ViewerSession fresh(std::string(kFolder) + "QX_NVL.ini");
        StartSession(fresh);
        const std::optional<std::string> alone = OpenAndSave(fresh, input);
        if (!alone || *alone != *saved) std::abort();
    }
    if (Chosen(*saved, 16, 1)) {
        // What a save wrote, opened by a program just started, saves as the same text. (Opened in the
        // same session it may not: every open first copies the model points' post style, as the last
        // project left it, into the measured points' one, and a blank caption of the latter keeps the
        // copy. No user sees that caption: a posted label shows each value in its place.)
        start.PutBack(session);
        const std::optional<std::string> again = OpenAndSave(session, *saved);
        if (!again || *again != *saved) std::abort();
    }
    return 0;
}
