// Enhanced (EMF) and Windows (WMF) metafiles of a recorded picture, built record by record with
// libUEMF's record constructors.
//
// The recording's device units become the metafile's logical units; the picture is played into a
// rectangle of playWidth x playHeight units (the recording's own size unless a caller asks for
// another), and the frame says how large the picture is on paper, in 0.01 mm. Every pen, brush and
// font of the recording becomes a metafile object when a record first needs it and is deleted when
// another replaces it; lines, polygons and ellipses stay vector records and texts stay text records
// with their font (EXTTEXTOUTW with UTF-16 characters in an EMF, EXTTEXTOUT with 8-bit characters
// in a WMF).
//
// A WMF has 16-bit coordinates: when the played picture is larger than 32767 units it is scaled down,
// and the placeable header's units per inch say by how much. Its pens cannot carry a dash pattern of
// their own: a dashed pen becomes a thin dashed pen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "MetafileDevice.h"
#include "Outcome.h"

namespace Plotting_Module {

enum class MetafileFormat { Emf, Wmf };

struct MetafileOutput {
    std::array<int32_t, 4> frame{};         // left, top, right, bottom in 0.01 mm; all 0: the page's own size
    int32_t playWidth = 0, playHeight = 0;  // 0: the recording's size
    // WMF: begin with the placeable header (size on paper and units per inch). Without it the file
    // begins with the metafile header, as the image export's metafiles do, and a reader scales the
    // anisotropic picture to whatever rectangle it plays it into.
    bool placeable = true;
    // The description: the maker's name and the program's name.
    std::string maker = "QX Tools";
    std::string program = "ZE_Vuzo3";
};

// The file's bytes; empty when a record could not be built (out of memory).
std::string EncodeEmf(const Metafile& metafile, const MetafileOutput& output);
std::string EncodeWmf(const Metafile& metafile, const MetafileOutput& output);

// Writes the metafile to path through a temporary file in the same folder, renamed over the target
// when complete, so a failure leaves the previous file and no partial one.
Outcome WriteMetafile(const std::filesystem::path& path, const Metafile& metafile, MetafileFormat format,
                      const MetafileOutput& output);

}  // namespace Plotting_Module
