// Opening a control file from arbitrary bytes must end in a document or a refusal naming the place,
// never in a crash, a hang or an allocation the input cannot justify; writing what was read back
// either works or is refused with a ControlFileError.
#include <cstdint>
#include <string_view>

#include "CardIO.h"
#include "clsControlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    clsControlFile document;
    try {
        if (document.ReadFromText("fuzz.npt", content)) (void)document.WriteToText();
    } catch (const ControlFileError&) {
    }
    return 0;
}
