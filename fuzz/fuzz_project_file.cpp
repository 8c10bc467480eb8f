// Applying a project file of arbitrary bytes to the viewer's working settings must never crash, hang
// or allocate what the input cannot justify; and what the viewer then writes must read back to the same
// settings: a project written, read and written again gives the same text. Then along the path a user
// takes: the project file opened (its linkage and measured-data files looked for), saved over itself
// (merged into what the file holds), opened and saved again: the second save writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "IniStore.h"
#include "ProjectFile.h"
#include "ViewerSession.h"

namespace {

constexpr const char* kFolder = "/nonexistent/qx-fuzz/";

// A session as start-up leaves it, without a settings file.
void Start(ViewerSession& session) {
    std::vector<Notice> notices;
    session.Start({}, {}, "/", notices);
    session.ProjectPath = std::string(kFolder) + "fuzz.qxp";
    session.ProjectFolder = kFolder;
}

std::string Written(ViewerSession& session) {
    IniStore out;
    QXPrePro_Module::StoreProject(session, out, kFolder);
    return out.Text();
}

// Opens the project at path in a new session and saves it over itself; false when the save did not
// write.
bool OpenAndSave(const std::string& path) {
    ViewerSession session(std::string(kFolder) + "QX_NVL.ini");
    std::vector<Notice> notices;
    session.Start({}, {}, "/", notices);
    (void)session.OpenProject(path, [](const std::string&) { return true; });
    return session.SaveProject(path).IsOk();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    IniStore store;
    (void)store.LoadText(content, "fuzz.qxp");

    ViewerSession first(std::string(kFolder) + "QX_NVL.ini");
    Start(first);
    QXPrePro_Module::ApplyProject(first, store);
    const std::string text = Written(first);

    IniStore again;
    if (!again.LoadText(text, "again.qxp")) std::abort();
    ViewerSession second(std::string(kFolder) + "QX_NVL.ini");
    Start(second);
    QXPrePro_Module::ApplyProject(second, again);
    if (Written(second) != text) std::abort();

    const std::string path = (FuzzFolder() / "fuzz.qxp").string();
    WriteInput(path, data, size);
    if (!OpenAndSave(path)) return 0;  // a file that cannot be read whole is not replaced
    const std::string saved = ReadBack(path);
    if (!OpenAndSave(path)) std::abort();
    if (ReadBack(path) != saved) std::abort();
    return 0;
}
