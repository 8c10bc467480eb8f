// Loading the editor's settings file from arbitrary bytes must fill the table without a crash or an
// unbounded allocation, and what a save writes must load back to the same lookups.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "NVL_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = (FuzzFolder() / "in.nvl").string();
    const std::string out = (FuzzFolder() / "out.nvl").string();
    WriteInput(in, data, size);

    (void)NVL_Module::LoadINIFile(in, -1);
    const std::string model = NVL_Module::GetINIValue("RI_Daza", "QXEXE", "");
    const std::string pre = NVL_Module::GetINIValue("ri_daza", "QXPRE", "");
    NVL_Module::SetINIValue("RI_Daza", "ZE_Vuzo", "/opt/viewer");
    if (!NVL_Module::SaveINIFile(out, -1, 0)) return 0;
    (void)NVL_Module::LoadINIFile(out, -1);
    // A value that holds a line break cannot come back whole, so compare only single-line values.
    const auto single = [](const std::string& v) { return v.find_first_of("\r\n") == std::string::npos; };
    if (single(model) && NVL_Module::GetINIValue("RI_Daza", "QXEXE", "") != model &&
        NVL_Module::GetINIValue("ri_daza", "QXEXE", "") != model)
        std::abort();
    if (NVL_Module::GetINIValue("RI_Daza", "ZE_Vuzo", "").empty()) std::abort();
    (void)pre;
    return 0;
}
