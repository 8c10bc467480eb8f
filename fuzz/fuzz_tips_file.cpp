// Loading the tips file from arbitrary bytes must give one tip a line, whatever the line ends and
// whether a byte-order mark stands first, and stepping through the tips must wrap from the last to the
// first, never reading past the list.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "TipsList.h"
#include "WholeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (FuzzFolder() / "QXControlTips.txt").string();
    WriteInput(path, data, size);

    TipsList tips;
    tips.SetCurrent(static_cast<int32_t>(size % 7) - 2);  // a stored number that may not fit the file
    if (!tips.Load(path)) std::abort();                   // a regular file within the limit always loads
    // A byte-order mark at the start is no part of the first tip.
    const size_t begin = qx::HasUtf8ByteOrderMark(std::string_view(reinterpret_cast<const char*>(data), size))
                             ? qx::kUtf8ByteOrderMark.size()
                             : 0;
    size_t breaks = 0;
    for (size_t i = begin; i < size; ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            ++breaks;
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        }
    }
    const bool openLast = size > begin && data[size - 1] != '\n' && data[size - 1] != '\r';
    if (tips.Tips().size() != breaks + (openLast ? 1 : 0)) std::abort();
    for (const std::string& tip : tips.Tips())
        if (tip.find_first_of("\r\n") != std::string::npos) std::abort();

    // A whole round of Next comes back to the same tip.
    const size_t count = tips.Tips().size();
    const std::string* first = tips.Next();
    if ((first == nullptr) != (count == 0)) std::abort();
    const int32_t start = tips.Current();
    if (start < 1 || (count > 0 && static_cast<size_t>(start) > count)) std::abort();
    for (size_t i = 0; i < count; ++i) tips.Next();
    if (count > 0 && tips.Current() != start) std::abort();
    return 0;
}
