// Opening a control file from arbitrary bytes must end in a document or a refusal naming the place,
// never in a crash, a hang or an allocation the input cannot justify. Along the path a user takes:
// the file is opened from disk (answering Yes to the question about a file out of step), saved, opened
// again and saved again; the second open must find nothing out of step in what the program wrote, and
// the second save must write the very bytes of the first.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "clsControlFile.h"

namespace {

// Removes the backup copies the opens leave beside the file.
void Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder(), ec))
        std::filesystem::remove(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Clear();
    const std::filesystem::path path = FuzzFolder() / "qx_con.npt";
    WriteInput(path, data, size);

    clsControlFile first;
    first.CFFileName = path.string();
    if (!first.OpenFile([](const std::string&) { return true; })) return 0;
    if (!first.SaveFile()) return 0;  // a value that does not fit its field is refused, not written
    const std::string saved = ReadBack(path);

    clsControlFile second;
    second.CFFileName = path.string();
    bool outOfStep = false;
    const Outcome reopened = second.OpenFile([&](const std::string&) { return outOfStep = true; });
    if (!reopened || outOfStep) std::abort();
    if (!second.SaveFile()) std::abort();
    if (ReadBack(path) != saved) std::abort();
    return 0;
}
