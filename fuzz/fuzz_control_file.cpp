// Opening a control file from arbitrary bytes must end in a document or a refusal naming the place,
// never in a crash, a hang or an allocation the input cannot justify. Along the path a user takes: the
// file is opened (answering Yes to the question about a file out of step), saved, opened again and
// saved again; in what the program wrote the second open may find only what a save keeps as it was read
// (a keyword outside its card's words, a row read as empty that held text), and the second save must
// write the very bytes of the first.
//
// The opens and saves work on the file's text, as the document's own do once the file is read whole
// or before it is written: through the disk they would add a read, a numbered backup copy and an atomic
// save with its syncs per step, none of which depends on the input. A saved text whose second open and
// save was checked before is not checked again (Verified.h).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CardIO.h"
#include "Verified.h"
#include "clsControlFile.h"

namespace {

constexpr const char* kName = "/nonexistent/qx-fuzz/qx_con.npt";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto openAnyway = [](const std::string&) { return true; };
    clsControlFile first;
    if (!first.ReadFromText(kName, std::string_view(reinterpret_cast<const char*>(data), size), openAnyway))
        return 0;
    std::string saved;
    try {
        saved = first.WriteToText();
    } catch (const ControlFileError&) {
        return 0;  // a value that does not fit its field is refused, not written
    }

    static Verified verified;
    if (!verified.IsNew(saved)) return 0;

    // The second open, read as the document reads a file, with what it noticed in view.
    CardReader reader(kName, saved);
    clsControlFile second;
    try {
        second.ReadFromFile(reader);
        reader.CheckEnd();
    } catch (const std::exception&) {
        std::abort();  // what a save wrote opens
    }
    for (const ReadFinding& f : reader.Findings())
        if (f.kind != ReadFinding::Kind::NotAKeyword && f.kind != ReadFinding::Kind::Unread) std::abort();
    try {
        if (second.WriteToText() != saved) std::abort();
    } catch (const ControlFileError&) {
        std::abort();
    }
    return 0;
}
