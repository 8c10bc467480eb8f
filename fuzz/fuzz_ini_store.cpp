// Loading a settings or project file from arbitrary bytes must give a store (or a message), never a
// crash, a hang or an allocation the input cannot justify; what is loaded must save and load back
// to the same text, and every value must go through the typed readers and the style loaders safely.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Formatting.h"
#include "IniStore.h"
#include "ProgramSettings.h"
#include "StyleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace General_Utilities;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    IniStore store;
    (void)store.LoadText(content, "fuzz.ini");

    // Saved text loads back to the same store, whatever the load read.
    const std::string text = store.Text();
    IniStore again;
    if (!again.LoadText(text, "again.ini")) std::abort();
    if (again.Text() != text) std::abort();

    // Every reader on the first values.
    int budget = 64;
    for (const IniSection& s : store.Sections()) {
        for (int i = 0; i < s.Count() && budget > 0; ++i, --budget) {
            const std::string& v = s.Value(i);
            (void)NumOrDefault(v, 1);
            (void)IntOrDefault<int16_t>(v, 1);
            (void)BoolOrDefault(v, true);
            (void)DateOrDefault(v, 0);
            (void)DblIfNumeric(v);
            (void)ParseDateTime(v);
            (void)ParseFields(v);
            (void)FormatToWidth(1234.5, v, true);
            const double d = DblOrDefault(v, 0);
            if (std::isfinite(d) && Val(ShortestText(d)) != d) std::abort();
            (void)FormatDecimals(d, static_cast<int>(IntOrDefault<int16_t>(s.Key(i), 2)) % 40, 12);
            (void)ToText(d);
            (void)SignificantText(d, 3);
            (void)FormatDate(d, v.substr(0, 32));
        }
    }

    ProgramSettings program;
    (void)LoadProgramSettings(store, program, {});
    PlotDefaults defaults;
    std::string font;
    Colour colour = 0, back = 0;
    Plotting_Module::LoadPlotDefaults(store, defaults, font, colour, back, {});
    IniStore out;
    Plotting_Module::SavePlotDefaults(out, defaults, font, colour, back);
    SaveProgramSettings(out, program);
    return 0;
}
