// Applying a project file of arbitrary bytes to the viewer's working settings must never crash, hang
// or allocate what the input cannot justify; and what the viewer then writes must read back to the same
// settings: a project written, read and written again gives the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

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
    return 0;
}
