// Reading a bathymetry file from arbitrary bytes must end in the water body's values or a refusal,
// never in a crash, a hang or an allocation the input cannot justify. The first byte picks the number
// of layers (1 to 64) and the second the water body's segments (3 to 66); the rest is the file. A
// file that reads must write back and read again; once its values have passed through the 8-column
// fields, writing and reading them again must change nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "OneBranchGrid.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t kmx = 1 + data[0] % 64;
    const int32_t segments = 3 + data[1] % 64;
    const std::string_view content(reinterpret_cast<const char*>(data) + 2, size - 2);

    clsControlFile cf;
    OneBranchGrid(cf, segments, kmx, 0.001f);
    clsBthFile bf(&cf);
    if (!bf.InitByCF(cf)) return 0;
    if (!bf.ReadFromText(1, "fuzz.npt", content)) return 0;
    (void)bf.CalcLayerElev();
    const Loaded<std::string> text = bf.WriteToText(1);
    if (!text) std::abort();
    clsBthFile again(&cf);
    if (!again.InitByCF(cf) || !again.ReadFromText(1, "fuzz.npt", text.value)) std::abort();
    const std::string settled = again.WriteToText(1).value;
    clsBthFile third(&cf);
    if (!third.InitByCF(cf) || !third.ReadFromText(1, "fuzz.npt", settled)) std::abort();
    if (third.WriteToText(1).value != settled) std::abort();
    return 0;
}
