// The bathymetry of a control file's water bodies: one file per water body, named by the document's
// "BTH FILE" card, holding the length, water-surface elevation, angle and friction of every segment,
// the layer heights of the water body and the width of every cell.
//
// The object is bound to the document it was made for and takes the segment range of each water body
// from it whenever it reads or writes (the boundary segment before the water body's first branch to
// the one after its last); the files carry no segment numbers that are read back. Indices are 1-based
// as in the control file: segments 1..IMX1 across the whole grid, layers 1..KMX from the top, water
// bodies 1..NWB.
//
// Two layouts exist, chosen per file by its first character: "$" starts the comma-separated layout,
// anything else is the fixed layout of 8-column fields, ten to a line. Each water body keeps the
// layout it was read in, and only a water body whose file was read whole is ever written again: a
// file that could not be read is left on disk as it is. Reading is transactional per file (a file that
// fails leaves the water body as it was) and every value must be a number; every write goes through a
// temporary file beside the target.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

class clsControlFile;

class clsBthFile {
  public:
    // The largest grid the editor takes: the working copy numbers segments and layers in 16 bits, and
    // every cell costs memory in several copies.
    static constexpr int32_t kMaxSegments = 32767;
    static constexpr int32_t kMaxLayers = 32767;
    static constexpr int64_t kMaxCells = 20'000'000;
    // A file of that many cells at 10 columns a value, with its labels; real files are well under 1 MB.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{256} << 20;

    explicit clsBthFile(clsControlFile* cf = nullptr) : CF(cf) {}

    // The document the bathymetry belongs to.
    clsControlFile* CF = nullptr;

    // Binds the object to `cf` and sizes it from the document's water-body and branch counts and its
    // grid (IMX1 segments, KMX layers). A grid larger than the editor takes, or without layers, is
    // refused and leaves the object unsized. Relative file names are from then on resolved against
    // the control file's folder; the process's current folder is left alone.
    Outcome InitByCF(clsControlFile& cf);

    // Stores the counts and sizes the arrays: the per-segment values and the layer heights keep the
    // values whose indices remain, widths and elevations are cleared. The counts must lie within the
    // limits above (std::invalid_argument otherwise).
    void Init(int32_t nWaterBodies, int32_t nBranches, int32_t nSegments, int32_t nLayers);

    int32_t NWB() const { return nwb_; }
    int32_t NBR() const { return nbr_; }
    int32_t IMX1() const { return imx_; }
    int32_t KMX() const { return kmx_; }

    // Plain accessors; an index outside the arrays is std::out_of_range.
    float DLX(int32_t i) const { return dlx_[Seg(i)]; }
    void setDLX(int32_t i, float v) { dlx_[Seg(i)] = v; }
    float ELWS(int32_t i) const { return elws_[Seg(i)]; }
    void setELWS(int32_t i, float v) { elws_[Seg(i)] = v; }
    float PHI0(int32_t i) const { return phi0_[Seg(i)]; }
    void setPHI0(int32_t i, float v) { phi0_[Seg(i)] = v; }
    float Friction(int32_t i) const { return friction_[Seg(i)]; }
    void setFriction(int32_t i, float v) { friction_[Seg(i)] = v; }
    float Width(int32_t seg, int32_t lay) const { return width_[Cell(seg, lay)]; }
    void setWidth(int32_t seg, int32_t lay, float v) { width_[Cell(seg, lay)] = v; }
    float Height(int32_t wb, int32_t lay) const { return height_[Layer(wb, lay)]; }
    void setHeight(int32_t wb, int32_t lay, float v) { height_[Layer(wb, lay)] = v; }
    // The top of each layer, computed by CalcLayerElev; never read from or written to a file.
    float Elev(int32_t seg, int32_t lay) const { return elev_[Cell(seg, lay)]; }

    // ReadFromFiles has run: Save writes the water bodies that were read.
    bool IsRead() const { return bLoaded_; }
    // Water body `wb`'s file was read whole (a failed or refused file is never written).
    bool WaterBodyLoaded(int32_t wb) const { return loaded_.at(WaterBody(wb)); }
    // Water body `wb` is in the comma-separated layout (as read, or as set for a new file).
    bool csvfile(int32_t wb) const { return csv_.at(WaterBody(wb)); }
    void setCsvfile(int32_t wb, bool csv) { csv_.at(WaterBody(wb)) = csv; }
    // Marks water body `wb` as holding data to be written, as a successful read does.
    void setWaterBodyLoaded(int32_t wb, bool loaded);

    // The first and last segment of water body `wb` from the document: US of its first branch minus
    // 1 to DS of its last branch plus 1. Refused when the water body, its branches or the range lie
    // outside the document or the object.
    Outcome SegmentRange(int32_t wb, int32_t& first, int32_t& last) const;

    // The bathymetry file of water body `wb` as a path to open: the document's name, resolved against
    // the control file's folder.
    std::string BathymetryPath(int32_t wb) const;
    // The same file as it would be beside another control file (Save As to another folder).
    std::string BathymetryPathBeside(int32_t wb, const std::string& controlFile) const;
    // Any name the control file gives (a bathymetry file, "graph.npt"), resolved against its folder.
    std::string Resolve(const std::string& name) const;

    // Reads the file of water body `wb`, leaving a numbered backup copy of it. A backup that fails is
    // a warning of a successful read.
    Outcome ReadFromFile(int32_t wb);
    // Reads the text of water body `wb`'s file; `fileName` names it in messages.
    Outcome ReadFromText(int32_t wb, const std::string& fileName, std::string_view content);
    // Every water body's file, then the layer elevations; marks the object read whatever failed. The
    // result holds what is worth telling: each failed or refused file, each warning, and a linkage
    // problem of the elevations.
    std::vector<Outcome> ReadFromFiles();

    // The friction a segment of friction 0 is written with.
    static constexpr float kDefaultFriction = 0.03f;

    // The text of water body `wb`'s file in its layout. As the file is written the object takes what
    // it holds: a friction of 0 becomes kDefaultFriction, and in the fixed layout no layer from 2 down
    // is narrower than a wider layer below it (WidenLayers). Callers ask the user first
    // (WidthsToWiden, FrictionsToDefault).
    Loaded<std::string> WriteToText(int32_t wb);
    // Writes water body `wb`'s file through a temporary file beside it. The object keeps what the
    // writer settled in it only when the file was written: after a failure it holds what it held
    // before, so that the file and the object still differ and the next save asks again.
    Outcome WriteToFile(int32_t wb);
    // When the object was read, writes every water body whose file was read whole. A failure of one
    // file does not stop the others; the result names every file that failed and every file that was
    // left alone because it had not been read.
    Outcome WriteToFiles();

    // The fixed layout's rule for the widths of one segment, layers 1..KMX from the top: from the
    // layer above the bottom one up to layer 2, a layer narrower than the wetted (positive) layer
    // below it takes that layer's width, so the widening runs on upwards. Layer 1 never changes and
    // the bottom layer only gives.
    static void WidenLayers(std::span<float> widths);

    // A width that writing the fixed layout would change.
    struct WidenedWidth {
        int32_t waterBody = 0;
        int32_t segment = 0;
        int32_t layer = 0;
        float width = 0;    // as the object holds it
        float widened = 0;  // as it would be written
        bool operator==(const WidenedWidth&) const = default;
    };
    // Every width that WriteToFiles would widen, water body by water body, segment by segment from the
    // top layer down: only the water bodies it writes (read whole, in the fixed layout), and only
    // where the written text changes. The object is left as it is.
    std::vector<WidenedWidth> WidthsToWiden() const;
    // A segment whose friction of 0 writing gives kDefaultFriction.
    struct DefaultedFriction {
        int32_t waterBody = 0;
        int32_t segment = 0;
        bool operator==(const DefaultedFriction&) const = default;
    };
    // Every friction that WriteToFiles would change, water body by water body, segment by segment:
    // only the water bodies it writes (read whole, either layout). The object is left as it is.
    std::vector<DefaultedFriction> FrictionsToDefault() const;

    // `path` holds water body `wb` as the object does: read as ReadFromText reads it, every value of
    // the water body's segments and layers is the object's (whatever the layout and the number
    // texts). False for a file that is missing or cannot be read.
    bool FileHolds(int32_t wb, const std::string& path) const;

    // Computes the top of every layer of every segment from the water bodies' bottoms, the branch
    // slopes and the way the branches join; see CalcLayerElev.cpp. Refused (with the other water
    // bodies computed) when a water body's branches do not link up.
    Outcome CalcLayerElev();

    // A value as the files write it: the text of its 8-column field without the leading blanks, so
    // that what the data view shows is what the file keeps ("-.87455" for -0.8745529).
    static std::string FieldText(float v);

    // Line routines of the two layouts. FormatLine_Single10: the values' 8-column texts, a line break
    // (CR LF) after every tenth value when more follow. The csv forms: "," before each value.
    static std::string FormatLine_Single10(std::span<const float> x);
    static std::string FormatLine_Singlecsv(std::span<const float> x);
    static std::string FormatLine_Longcsv(std::span<const int32_t> x);
    // A number in free format, as the comma-separated layer rows hold the heights and layer numbers:
    // shortest text of at most 7 significant digits, no leading zero before the point, a blank before
    // a value that is not negative and one after.
    static std::string FreeFormat(float v);

  private:
    size_t Seg(int32_t i) const;
    size_t Cell(int32_t seg, int32_t lay) const;
    size_t Layer(int32_t wb, int32_t lay) const;
    size_t WaterBody(int32_t wb) const;
    float& ElevRef(int32_t seg, int32_t lay) { return elev_[Cell(seg, lay)]; }

    int32_t nwb_ = 0, nbr_ = 0, imx_ = 0, kmx_ = 0;
    std::vector<float> dlx_, elws_, phi0_, friction_;
    std::vector<float> height_;        // water body by layer
    std::vector<float> width_, elev_;  // segment by layer
    std::vector<char> loaded_, csv_;   // per water body
    bool bLoaded_ = false;
};
