// Reading a "graph.npt" from arbitrary bytes must end in settings (with a warning where the text ran
// out), never in a crash or an allocation the input can size: the lists follow the counts, which the
// first two bytes choose here within what a model can have, and every entry is reached afterwards.
#include <cstdint>
#include <string_view>

#include "clsGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clsGraph graph;
    if (size >= 2) {
        graph.countsInPlace = clsGraph::Counts{data[0] % 101, data[1] % 16, 23};
        data += 2;
        size -= 2;
    }
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    (void)graph.ReadGraphFile("graph.npt", content);
    const int32_t counts[] = {graph.countsInPlace ? graph.countsInPlace->constituents : 0,
                              graph.countsInPlace ? graph.countsInPlace->hydrodynamic : 0, 23};
    for (int32_t i = 1; i <= counts[0]; ++i)
        (void)(graph.CMult(i) + graph.CMin(i) + graph.CMax(i)), (void)graph.CPLTC(i);
    for (int32_t i = 1; i <= counts[1]; ++i) (void)(graph.HMin(i) + graph.HMax(i)), (void)graph.HFmt(i);
    for (int32_t i = 1; i <= counts[2]; ++i) (void)graph.CDPLTC(i);
    return 0;
}
