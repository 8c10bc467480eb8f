// Opening a control file from arbitrary bytes must end in a document or a refusal naming the place,
// never in a crash, a hang or an allocation the input cannot justify. Along the path a user takes:
// the file is opened from disk (answering Yes to the question about a file out of step), saved, opened
// again and saved again; in what the program wrote the second open may find only what a save keeps as
// it was read (a keyword outside its card's words, a row read as empty that held text), and the second
// save must write the very bytes of the first.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CardIO.h"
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

    CardReader probe(path.string(), saved);
    clsControlFile probed;
    probed.ReadFromFile(probe);
    probe.CheckEnd();
    for (const ReadFinding& f : probe.Findings())
        if (f.kind != ReadFinding::Kind::NotAKeyword && f.kind != ReadFinding::Kind::Unread) std::abort();

    clsControlFile second;
    second.CFFileName = path.string();
    const Outcome reopened = second.OpenFile([](const std::string&) { return true; });
    if (!reopened) std::abort();
    if (!second.SaveFile()) std::abort();
    if (ReadBack(path) != saved) std::abort();
    return 0;
}
