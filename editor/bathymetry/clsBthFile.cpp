/*
 * Reads and writes one bathymetry file per water body, for the grid the control file describes.
 * Each segment holds length, surface elevation, angle and friction; each cell holds width and
 * elevation; each water body holds its layer heights, all indexed from 1. InitByCF sizes the
 * object. ReadFromFiles runs ReadFromFile and then ReadFromText for each water body: the text is
 * parsed through LineSource into temporaries, and the object changes only when the whole file has
 * read. SegmentRange gives each water body's span of segments, which reading, writing and
 * comparing all share. WriteToFiles writes each loaded water body in the layout it was read in.
 * WriteToFile undoes the widths and frictions the writer settled if the save fails.
 */
#include "clsBthFile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "BthCsv.h"
#include "BthNumbers.h"
#include "CsvText.h"
#include "NumberText.h"
#include "SafeSave.h"
#include "Utilities.h"
#include "WholeFile.h"
#include "clsControlFile.h"

namespace {

// Every written line ends with CR LF.
constexpr const char* kEol = "\r\n";

// The name joined to the control file's folder unless it is absolute. Kept here so the library needs
// nothing of the shell.
std::string AgainstFolder(const std::string& controlFile, const std::string& name) {
    // An empty name or one starting with '/' is returned as given; '/' is the only separator
    // looked for.
    if (name.empty() || name.front() == '/') return name;
    const size_t slash = controlFile.rfind('/');
    // Example: control file "runs/a/con.npt" and name "bth1.npt" give "runs/a/bth1.npt". A control
    // file name without a slash leaves the name unchanged.
    return slash == std::string::npos ? name : controlFile.substr(0, slash + 1) + name;
}

// A failure while reading one file, caught where the file's read ends.
struct BadFile {
    // The full text of the failure, file name and line included.
    std::string message;
};

// The lines of one file, handed out in order; every failure names the file and the line. Lines end
// at CR LF, LF or a lone CR (a spreadsheet's "CSV (Macintosh)"), and are found as they are read (and
// only counted before), so the memory a read takes does not grow with the number of lines.
class LineSource {
  public:
    // The lines are counted once in a separate pass, and lines_ then walks them as Next asks. Only
    // a reference to fileName is kept, so the string must outlive the LineSource.
    LineSource(const std::string& fileName, std::string_view content)
        : fileName_(fileName), content_(content), lines_(content) {
        qx::TextLines count(content);
        for (std::string_view line; count.Next(line);) ++count_;
    }

    size_t Count() const { return count_; }
    // This is the number of lines handed out so far, and so the 1-based number of the last line
    // read.
    int LineNumber() const { return static_cast<int>(next_); }
    // Whether a value field held anything but blanks: a file without one holds no bathymetry.
    bool HeldANumber() const { return numbers_; }
    // What the read noticed without refusing the file: the first such note, and how many more.
    std::string Warnings() const {
        if (warning_.empty()) return {};
        return fileName_ + ", " + warning_ +
               (moreWarnings_ == 1  ? " (one more line alike)"
                : moreWarnings_ > 1 ? " (" + std::to_string(moreWarnings_) + " more lines alike)"
                                    : std::string());
    }

    std::string_view Next(const std::string& what) {
        // The count is checked before reading, so a short file fails with its real length instead
        // of reading past its end.
        if (next_ >= count_)
            Fail("the file ends after line " + std::to_string(count_) + " where " + what + " should follow");
        std::string_view line;
        lines_.Next(line);
        ++next_;
        return line;
    }

    // A file that fails after a line already told (an empty line of values, which shifts every line
    // after it) names that line too: it is most often the cause. The file is named once.
    [[noreturn]] void Fail(const std::string& what) const {
        // The line number is added only once a line has been read.
        throw BadFile{fileName_ + (next_ > 0 ? ", line " + std::to_string(next_) : std::string()) + ": " +
                      what + (warning_.empty() ? std::string() : "\nBefore it: " + warning_ + ".")};
    }

    void Warn(const std::string& what) {
        // Only the first note is kept, together with its line number; later notes are only
        // counted.
        if (warning_.empty())
            warning_ = "line " + std::to_string(next_) + ": " + what;
        else
            ++moreWarnings_;
    }

    // The number of a field; `label` and `index` say which one ("field 3 of the DLX values"),
    // put together only when it is not a number.
    float Number(std::string_view text, const char* label, int32_t index, const std::string& what) {
        // Any non-blank field counts as held, even before it is parsed.
        if (text.find_first_not_of(' ') != std::string_view::npos) numbers_ = true;
        float v = 0;
        if (BthNumbers::Parse(text, v, true)) return v;
        // The trimmed field is used only to build the message.
        const std::string_view field = Utilities::TrimBlanks(text);
        const std::string which = std::string(label) +
                                  (index > 0 ? " " + std::to_string(index) : std::string()) + " of " + what +
                                  " (" + qx::QuotedPrefix(field) + ")";
        // A quoted cell of a spreadsheet that writes its numbers with a comma ("674,1").
        if (qx::IsCommaNumber(field)) {
            const qx::CommaNumberNames names = qx::NameCommaNumber(field);
            Fail(
                which + " is a number written with " + names.form +
                ", where the layout takes a point and no thousands separator (" + names.readings +
                "). Set the spreadsheet's decimal separator to a point (or its language to English) and save "
                "the file again as CSV with the comma as separator.");
        }
        Fail(which + " is not a number" +
             (text.find(',') != std::string_view::npos ? "; the file's numbers are written with a point"
                                                       : ""));
        return v;
    }

    // m values, ten to a line in 8-column fields; columns beyond a line's end give 0.
    void ReadSingle10(int32_t m, float* out, const std::string& what) {
        // Even with no values to read, one line is consumed, so the lines that follow stay in
        // step.
        if (m <= 0) {
            Next(what);
            return;
        }
        // Example: m = 23 takes 3 lines, and the last one holds min(10, 23 - 20) = 3 fields.
        const int32_t lines = Utilities::CeilDiv(m, 10);
        for (int32_t l = 0; l < lines; ++l) {
            const std::string_view line = Next(what);
            // The writer never leaves a line of values empty: one blank line put into the file, or every
            // line end doubled, shifts the lines after it.
            if (IsBlankLine(line)) {
                // When line ends are doubled, an empty value line is a hard failure. Otherwise the
                // read goes on with a warning and the empty line's fields.
                if (Doubled()) Fail("the line where " + what + " should stand is empty");
                Warn("the line of " + what +
                     " is empty, so its values read as 0; a blank line put into the file shifts every line "
                     "after it");
            }
            const int32_t count = std::min<int32_t>(10, m - 10 * l);
            for (int32_t k = 0; k < count; ++k) {
                const size_t from = static_cast<size_t>(8 * k);
                // Field k spans columns 8k to 8k+7. A short line gives an empty view for fields
                // wholly past its end, and only the remaining characters for a field it cuts.
                const std::string_view field = from < line.size() ? line.substr(from, 8) : std::string_view();
                // The caller's buffer must hold m values.
                out[10 * l + k] = Number(field, "field", k + 1, what);
            }
        }
    }

    // Fields 1..m of a comma-separated line; field 0 is its label, or the layer height when `field0` is
    // given, and `trailing` fields may follow the m values (a layer row's number). Quotes around a field
    // are taken off, and empty fields after the values are none (a spreadsheet pads its rows).
    void ReadCsv(std::string_view line, int32_t m, float* out, float* field0, int32_t trailing,
                 const std::string& what) {
        // In this layout a blank row fails at once, unlike a blank line in the fixed layout, which
        // only warns.
        if (IsBlankLine(line)) Fail("the line where " + what + " should stand is empty");
        const qx::CsvLine split = qx::SplitCsvLine(line, ",");
        const int32_t have =
            static_cast<int32_t>(std::min<size_t>(split.fields.size(), static_cast<size_t>(m) + 1));
        for (int32_t index = 0; index < have; ++index) {
            const std::string& field = split.fields[static_cast<size_t>(index)];
            if (index == 0) {
                // Without field0, the label in field 0 is skipped unread, so rows are taken by
                // their position and not by their label.
                if (field0 != nullptr) *field0 = RowNumber(line, field, "the layer height", 0, what);
            } else {
                out[index - 1] = RowNumber(line, field, "value", index, what);
            }
        }
        // Fewer than m values: the separator is named first, so a semicolon or tab row gets that
        // message instead. Example: m = 5 and "DLX,1,2,3" give have = 4, and the line holds 3.
        if (have <= m) {
            NameSeparator(line, what);
            Fail(std::to_string(m) + " values were expected for " + what + ", the line holds " +
                 std::to_string(have - 1));
        }
        int32_t after = 0;
        for (size_t f = static_cast<size_t>(have); f < split.fields.size(); ++f)
            if (!IsBlankLine(split.fields[f])) ++after;
        // More values than belong there: the first m would be taken for the segments without a word, and
        // a number written with a decimal comma is two values.
        if (after > trailing)
            Warn(what + " holds " + std::to_string(m + after) + " values after its " +
                 (field0 != nullptr ? "height" : "label") + " where " + std::to_string(m + trailing) +
                 " belong (" +
                 (trailing > 0 ? "the widths of " + std::to_string(m) + " segments and the layer number"
                               : "one for each of " + std::to_string(m) + " segments") +
                 "): the first " + std::to_string(m) +
                 " were read. Either the file belongs to a grid of more segments, or its numbers are written "
                 "with a decimal comma (\"12,5\" is two values here), where the layout takes a point");
    }

  private:
    static bool IsBlankLine(std::string_view text) {
        // Blanks and tabs both count as empty.
        return text.find_first_not_of(" \t") == std::string_view::npos;
    }

    // Every other line of the file empty: its line ends were doubled.
    bool Doubled() {
        // Computed lazily the first time it is needed, then kept.
        if (doubled_ < 0) doubled_ = qx::LineEndsDoubled(content_) ? 1 : 0;
        return doubled_ == 1;
    }

    float RowNumber(std::string_view line, std::string_view field, const char* label, int32_t index,
                    const std::string& what) {
        float v = 0;
        // Only a field that parses and is not blank marks the file as holding a number.
        if (BthNumbers::Parse(field, v, true)) {
            if (field.find_first_not_of(' ') != std::string_view::npos) numbers_ = true;
            return v;
        }
        // The separator check comes first so its message wins. Number then parses the field again
        // and throws its own message for it.
        NameSeparator(line, what);
        return Number(field, label, index, what);
    }

    // A row that does not read is named for its separator when a spreadsheet put another than the comma
    // between its values.
    void NameSeparator(std::string_view line, const std::string& what) const {
        // Only semicolons and tabs fail here; for any other answer the function returns and the
        // caller gives its own message.
        const std::string separator = BthCsv::ForeignSeparator(line);
        if (separator == "semicolons")
            Fail(what +
                 " is separated by semicolons, as a spreadsheet saves CSV where numbers are written with a "
                 "decimal comma. " +
                 kSeparators +
                 " Save the file as CSV with the comma as separator and points in the numbers.");
        if (separator == "tabs")
            Fail(what + " is separated by tabs, as a spreadsheet saves \"Text (tab-delimited)\". " +
                 kSeparators + " Save the file as CSV with the comma as separator.");
    }

    static constexpr const char* kSeparators =
        "The comma-separated layout takes commas between the values (blanks and tabs may stand around "
        "them) and a point in each number.";

    const std::string& fileName_;
    std::string_view content_;
    qx::TextLines lines_;  // from the next line on
    size_t count_ = 0;
    size_t next_ = 0;
    bool numbers_ = false;
    int doubled_ = -1;  // not yet known
    std::string warning_;
    size_t moreWarnings_ = 0;
};

template <class T>
void Resize2(std::vector<T>& v, int32_t oldRows, int32_t oldCols, int32_t rows, int32_t cols) {
    // The overlapping top-left block of the old row-major matrix keeps its positions, and the rest
    // starts as T{}. Example: 2 by 3 into 3 by 2 keeps rows 0 and 1, columns 0 and 1. The old
    // counts must be passed in, not the new ones.
    std::vector<T> fresh(static_cast<size_t>(rows) * static_cast<size_t>(cols), T{});
    for (int32_t r = 0; r < std::min(oldRows, rows); ++r)
        for (int32_t c = 0; c < std::min(oldCols, cols); ++c)
            fresh[static_cast<size_t>(r) * cols + c] = v[static_cast<size_t>(r) * oldCols + c];
    v.swap(fresh);
}

}  // namespace

namespace {

// The 0-based place of 1-based index i of `what`, which runs 1..count; std::out_of_range outside.
size_t Place(const char* what, int32_t i, int32_t count) {
    // Example: i = 1 of count 4 gives place 0; i = 0 or i = 5 throws.
    if (i < 1 || i > count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(i) + " is outside 1.." +
                                std::to_string(count));
    return static_cast<size_t>(i - 1);
}

}  // namespace

size_t clsBthFile::Seg(int32_t i) const {
    return Place("segment", i, imx_);
}

size_t clsBthFile::Cell(int32_t seg, int32_t lay) const {
    // Cells are stored segment-major with kmx_ layers per segment.
    return Seg(seg) * static_cast<size_t>(kmx_) + Place("layer", lay, kmx_);
}

size_t clsBthFile::WaterBody(int32_t wb) const {
    return Place("water body", wb, nwb_);
}

size_t clsBthFile::Layer(int32_t wb, int32_t lay) const {
    // Heights are stored one row of kmx_ layers per water body.
    return WaterBody(wb) * static_cast<size_t>(kmx_) + Place("layer", lay, kmx_);
}

void clsBthFile::setWaterBodyLoaded(int32_t wb, bool loaded) {
    // WaterBody has already checked wb against nwb_, the size of loaded_.
    loaded_.at(WaterBody(wb)) = loaded;
}

Outcome clsBthFile::InitByCF(clsControlFile& cf) {
    // Only a pointer to cf is kept; later paths and segment ranges are read from it as it is at
    // that time.
    CF = &cf;
    const int32_t nwb = cf.WaterBodies.NumWaterBody();
    const int32_t nbr = cf.Branches.NumBranch();
    const int32_t imx = cf.GlobalParam.IMX1();
    const int32_t kmx = cf.GlobalParam.KMX();
    const std::string grid = cf.CFFileName + ": the grid of " + std::to_string(imx) + " segments and " +
                             std::to_string(kmx) + " layers ";
    // A grid without cells is refused before anything is sized.
    if (imx < 1 || kmx < 1)
        return Outcome::Refused(grid + "has no cells, so there is no bathymetry to read.");
    // The product is formed in 64 bits so two large counts cannot overflow before the comparison.
    // These limits match Init's, so Init's exception is not reached from here.
    if (imx > kMaxSegments || kmx > kMaxLayers ||
        static_cast<int64_t>(imx) * static_cast<int64_t>(kmx) > kMaxCells)
        return Outcome::Refused(grid + "is larger than the bathymetry editor takes (at most " +
                                std::to_string(kMaxSegments) + " segments, " + std::to_string(kMaxLayers) +
                                " layers and " + std::to_string(kMaxCells) + " cells).");
    // The object is sized only for a grid that passed both checks.
    Init(nwb, nbr, imx, kmx);
    return Outcome::Ok();
}

void clsBthFile::Init(int32_t nWaterBodies, int32_t nBranches, int32_t nSegments, int32_t nLayers) {
    // The same limits as InitByCF, raised as std::invalid_argument for direct callers.
    if (nWaterBodies < 0 || nBranches < 0 || nSegments < 0 || nLayers < 0 || nSegments > kMaxSegments ||
        nLayers > kMaxLayers || static_cast<int64_t>(nSegments) * nLayers > kMaxCells)
        throw std::invalid_argument("a bathymetry of " + std::to_string(nSegments) + " segments and " +
                                    std::to_string(nLayers) + " layers cannot be held");
    // resize keeps the segment values within the new bounds.
    for (auto* v : {&dlx_, &elws_, &phi0_, &friction_}) v->resize(static_cast<size_t>(nSegments), 0.0f);
    // Resize2 reads the old counts nwb_ and kmx_, so the counts may be updated only after this
    // line.
    Resize2(height_, nwb_, kmx_, nWaterBodies, nLayers);
    // Existing load and layout flags stay; new water bodies start unloaded and in the fixed
    // layout.
    loaded_.resize(static_cast<size_t>(nWaterBodies), 0);
    csv_.resize(static_cast<size_t>(nWaterBodies), 0);
    const size_t cells = static_cast<size_t>(nSegments) * static_cast<size_t>(nLayers);
    // Widths and elevations are cleared whatever the old counts were.
    width_.assign(cells, 0.0f);
    elev_.assign(cells, 0.0f);
    nwb_ = nWaterBodies;
    nbr_ = nBranches;
    imx_ = nSegments;
    // The counts are set last, after every array has been sized from the old ones.
    kmx_ = nLayers;
}

std::string clsBthFile::Resolve(const std::string& name) const {
    // Without a control file the name is returned untrimmed.
    if (CF == nullptr) return name;
    return AgainstFolder(CF->CFFileName, std::string(Utilities::TrimBlanks(name)));
}

std::string clsBthFile::BathymetryPath(int32_t wb) const {
    if (CF == nullptr) return {};
    return Resolve(CF->FileNames.BTHFN(wb));
}

std::string clsBthFile::BathymetryPathBeside(int32_t wb, const std::string& controlFile) const {
    if (CF == nullptr) return {};
    // Resolved against the folder of controlFile instead of the folder of the control file the
    // object holds.
    return AgainstFolder(controlFile, std::string(Utilities::TrimBlanks(CF->FileNames.BTHFN(wb))));
}

Outcome clsBthFile::SegmentRange(int32_t wb, int32_t& first, int32_t& last) const {
    // Both outputs are zeroed first, so every refusal leaves them at 0.
    first = last = 0;
    const std::string who = "water body " + std::to_string(wb);
    if (CF == nullptr) return Outcome::Refused("The bathymetry has no control file.");
    // The water body must exist both in this object and in the document.
    if (wb < 1 || wb > nwb_ || wb > CF->WaterBodies.NumWaterBody())
        return Outcome::Refused(who + " is not part of the grid.");
    const clsWaterBody& body = CF->WaterBodies.WaterBody(wb);
    const int32_t branches = CF->Branches.NumBranch();
    if (body.BS < 1 || body.BE > branches || body.BS > body.BE)
        return Outcome::Refused(who + " names branches " + std::to_string(body.BS) + " to " +
                                std::to_string(body.BE) + ", but the control file has branches 1 to " +
                                std::to_string(branches) + ".");
    // Example: BS = 1 with US = 2, and BE = 2 with DS = 20, give segments 1 to 21.
    first = CF->Branches.BRANCH(body.BS).US - 1;
    last = CF->Branches.BRANCH(body.BE).DS + 1;
    // The widened span must stay within segments 1..imx_.
    if (first < 1 || last > imx_ || first > last)
        return Outcome::Refused(who + " runs from segment " + std::to_string(first) + " to segment " +
                                std::to_string(last) + ", outside the grid's segments 1 to " +
                                std::to_string(imx_) + ".");
    return Outcome::Ok();
}

namespace {

// The 8-column field every real of both layouts is written in.
std::string RealField(float v) {
    // Every real of both layouts goes through this one 8-column format, which FileHolds and
    // WidthsToWiden rely on when they compare values.
    return Utilities::FormatReal(8, v);
}

}  // namespace

std::string clsBthFile::FieldText(float v) {
    // The same text as a field, with its leading blanks removed.
    return std::string(Utilities::TrimLeadingBlanks(RealField(v)));
}

std::string clsBthFile::FormatLine_Single10(std::span<const float> x) {
    std::string out;
    out.reserve(x.size() * 8 + x.size() / 10 * 2);
    // Example: 23 values give lines of 10, 10 and 3 fields, with no line end after the last.
    for (size_t i = 0; i < x.size(); ++i) {
        if (i > 0 && i % 10 == 0) out += kEol;
        out += RealField(x[i]);
    }
    return out;
}

std::string clsBthFile::FormatLine_Singlecsv(std::span<const float> x) {
    std::string out;
    out.reserve(x.size() * 9);
    // Every value is preceded by a comma, so the row reads as a label followed by its values.
    for (float v : x) {
        out += ',';
        out += RealField(v);
    }
    return out;
}

std::string clsBthFile::FormatLine_Longcsv(std::span<const int32_t> x) {
    std::string out;
    out.reserve(x.size() * 9);
    for (int32_t v : x) {
        out += ',';
        // Integers are written in 8-column fields the same way.
        out += Utilities::FormatInteger(8, static_cast<int64_t>(v));
    }
    return out;
}

std::string clsBthFile::FreeFormat(float v) {
    std::string text = Utilities::ShortestText(v);
    // A leading zero is dropped: 0.5 gives " .5 " and -0.25 gives "-.25 ". Values that are not
    // negative get a leading blank instead of a sign.
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return (v < 0 ? "" : " ") + text + " ";
}

Outcome clsBthFile::ReadFromText(int32_t wb, const std::string& fileName, std::string_view content) {
    const std::string heading =
        "Error!  Error occurs while reading bathymetry file for water body #" + std::to_string(wb) + "\n";
    int32_t first = 0, last = 0;
    // A range the control file does not allow is refused before the text is looked at.
    if (Outcome range = SegmentRange(wb, first, last); !range)
        return Outcome::Refused(heading + range.Message());
    const int32_t n = last - first + 1;
    // Example: segments 1 to 2 give n = 2, which is refused.
    if (n <= 2)
        return Outcome::Refused(fileName + ": Segment Error! Segments in Branch <= 2 (water body " +
                                std::to_string(wb) + " has segments " + std::to_string(first) + " to " +
                                std::to_string(last) + ")");
    if (Outcome utf16 = qx::RefuseUtf16(fileName, content); !utf16)
        return Outcome::Refused(heading + utf16.Message());
    // A spreadsheet's "CSV UTF-8" and many editors put a byte-order mark first; the lines pass it over,
    // so the layout is chosen by the first character of the title line after it.
    const bool csvTitle = [&] {
        // The layout is chosen from the title line alone, read in a pass of its own.
        qx::TextLines title(content);
        std::string_view line;
        return title.Next(line) && BthCsv::IsCsvTitle(line);
    }();
    const int32_t kmx = kmx_;
    LineSource file(fileName, content);
    // Every layout needs at least one line a segment before anything is sized by the counts.
    const int64_t needed = !csvTitle ? 11 + 4 * int64_t{Utilities::CeilDiv(n, 10)} +
                                           (int64_t{n} + 1) * Utilities::CeilDiv(kmx, 10) + 2 * int64_t{n}
                                     : 7 + int64_t{kmx};
    // A file too short is refused before the temporaries are allocated by n and kmx.
    if (static_cast<int64_t>(file.Count()) < needed)
        return Outcome::Refused(heading + fileName + ": the file has " + std::to_string(file.Count()) +
                                " lines; " + std::to_string(n) + " segments and " + std::to_string(kmx) +
                                " layers need " + std::to_string(needed) + ".");

    // The values are parsed into temporaries; the object stays untouched until every line has
    // read.
    std::vector<float> seg(static_cast<size_t>(4) * n, 0.0f);  // DLX, ELWS, PHI0, friction
    std::vector<float> heights(static_cast<size_t>(kmx), 0.0f);
    std::vector<float> widths(static_cast<size_t>(n) * kmx, 0.0f);  // segment by layer
    bool csv = false;
    try {
        file.Next("the title line");
        csv = csvTitle;
        static const char* const kNames[4] = {"DLX", "ELWS", "PHI0", "Friction"};
        if (csv) {
            // The row of segment numbers is skipped without being checked.
            file.Next("the segment numbers");
            for (int v = 0; v < 4; ++v) {
                const std::string_view line = file.Next(std::string("the ") + kNames[v] + " row");
                // The four rows are taken in the order DLX, ELWS, PHI0, friction, whatever their
                // labels say.
                file.ReadCsv(line, n, seg.data() + static_cast<size_t>(v) * n, nullptr, 0,
                             std::string("the ") + kNames[v] + " row");
            }
            file.Next("the layer heading");
            std::vector<float> row(static_cast<size_t>(n));
            for (int32_t k = 0; k < kmx; ++k) {
                const std::string what = "layer " + std::to_string(k + 1);
                const std::string_view line = file.Next(what);
                // Field 0 of each layer row is its height, and one trailing field, the layer
                // number, is allowed.
                file.ReadCsv(line, n, row.data(), &heights[static_cast<size_t>(k)], 1, what);
                for (int32_t j = 0; j < n; ++j)
                    widths[static_cast<size_t>(j) * kmx + k] = row[static_cast<size_t>(j)];
            }
        } else {
            for (int v = 0; v < 4; ++v) {
                const std::string what = std::string("the ") + kNames[v] + " values";
                // The two heading lines before each block are skipped without being checked.
                file.Next(what);
                file.Next(what);
                file.ReadSingle10(n, seg.data() + static_cast<size_t>(v) * n, what);
            }
            file.Next("the layer heights");
            file.Next("the layer heights");
            file.ReadSingle10(kmx, heights.data(), "the layer heights");
            for (int32_t j = 0; j < n; ++j) {
                // The message names the segment's grid number, not its place in the water body.
                const std::string what = "the widths of segment " + std::to_string(first + j);
                file.Next(what);
                file.Next(what);
                file.ReadSingle10(kmx, widths.data() + static_cast<size_t>(j) * kmx, what);
            }
        }
        // A file whose value fields are all blank is refused even though every line was present.
        if (!file.HeldANumber())
            throw BadFile{fileName + ": every value field of the file is blank; it holds no bathymetry"};
    } catch (const BadFile& bad) {
        const std::string doubled = qx::DoubledLineEndsHint(content);
        // A period is added only when a hint about doubled line ends follows and the message does
        // not already end in one.
        const bool stop = doubled.empty() || bad.message.empty() || bad.message.back() == '.';
        return Outcome::Refused(heading + bad.message + (stop ? "" : ".") + doubled);
    }

    for (int32_t j = 0; j < n; ++j) {
        // Segment number first + j sits at index first - 1 + j.
        const size_t s = static_cast<size_t>(first - 1 + j);
        dlx_[s] = seg[static_cast<size_t>(j)];
        elws_[s] = seg[static_cast<size_t>(n + j)];
        phi0_[s] = seg[static_cast<size_t>(2 * n + j)];
        friction_[s] = seg[static_cast<size_t>(3 * n + j)];
        std::copy_n(widths.begin() + static_cast<ptrdiff_t>(j) * kmx, kmx,
                    width_.begin() + static_cast<ptrdiff_t>(s) * kmx);
    }
    // The heights fill the water body's row of kmx_ layers.
    std::copy(heights.begin(), heights.end(), height_.begin() + static_cast<ptrdiff_t>(wb - 1) * kmx);
    csv_[static_cast<size_t>(wb - 1)] = csv;
    loaded_[static_cast<size_t>(wb - 1)] = true;
    // A success carries the notes of the read as the message of its Ok.
    return Outcome::Ok(file.Warnings());
}

Outcome clsBthFile::ReadFromFile(int32_t wb) {
    const std::string path = BathymetryPath(wb);
    const Loaded<std::string> content = qx::ReadWholeFile(path, kMaxFileBytes, "a bathymetry file");
    if (!content) {
        const std::string message = "Error!  Error occurs while reading bathymetry file for water body #" +
                                    std::to_string(wb) + "\n" + content.outcome.Message();
        // A refusal stays a refusal; any other failure to read becomes a file error.
        return content.outcome.kind() == Outcome::Kind::Refused ? Outcome::Refused(message)
                                                                : Outcome::FileError(message);
    }
    // The copy keeps the file as it was before the editor could write over it.
    const Loaded<std::filesystem::path> backup = Utilities::BackupFile(path);
    Outcome read = ReadFromText(wb, path, content.value);
    if (read && !backup)
        return Outcome::Ok(read.Message().empty() ? backup.outcome.Message()
                                                  : read.Message() + "\n" + backup.outcome.Message());
    return read;
}

std::vector<Outcome> clsBthFile::ReadFromFiles() {
    std::vector<Outcome> report;
    // Only water bodies present in both the document and this object are read.
    const int32_t count = CF == nullptr ? 0 : std::min(CF->WaterBodies.NumWaterBody(), nwb_);
    for (int32_t wb = 1; wb <= count; ++wb) {
        Outcome read = ReadFromFile(wb);
        // Clean reads add nothing to the report. A failed read does not set its water body's
        // loaded flag, which WriteToFiles checks.
        if (!read || read.HasWarning()) report.push_back(std::move(read));
    }
    if (Outcome elev = CalcLayerElev(); !elev) report.push_back(std::move(elev));
    // This is set whatever the single reads gave; writing is gated per water body by loaded_.
    bLoaded_ = true;
    return report;
}

Loaded<std::string> clsBthFile::WriteToText(int32_t wb) {
    Loaded<std::string> out;
    int32_t first = 0, last = 0;
    // A refused range is reported against the file's path, and nothing in the object changes.
    if (Outcome range = SegmentRange(wb, first, last); !range) {
        out.outcome = Outcome::Refused(BathymetryPath(wb) + ": " + range.Message());
        return out;
    }
    const int32_t n = last - first + 1;
    const size_t s0 = static_cast<size_t>(first - 1);
    const auto segments = [&](const std::vector<float>& v) {
        return std::span<const float>(v.data() + s0, static_cast<size_t>(n));
    };
    // A zero friction is replaced by the default in the object itself, in both layouts, before any
    // text is built.
    for (size_t s = s0; s < s0 + static_cast<size_t>(n); ++s)
        if (friction_[s] == 0.0f) friction_[s] = kDefaultFriction;
    const std::span<const float> heights(height_.data() + static_cast<size_t>(wb - 1) * kmx_,
                                         static_cast<size_t>(kmx_));
    const std::string number = std::to_string(wb);
    std::string& text = out.value;
    text.reserve(static_cast<size_t>(n) * kmx_ * 9 + 1024);

    // In the comma layout the widths are written as held, without widening.
    if (csv_[static_cast<size_t>(wb - 1)]) {
        std::vector<int32_t> numbers(static_cast<size_t>(n));
        for (int32_t j = 0; j < n; ++j) numbers[static_cast<size_t>(j)] = first + j;
        const std::string segs = FormatLine_Longcsv(numbers);
        text += "$  Bathymetry file for waterbody " + number + kEol;
        text += "SEG#" + segs + kEol;
        text += "DLX" + FormatLine_Singlecsv(segments(dlx_)) + kEol;
        text += "ELWS" + FormatLine_Singlecsv(segments(elws_)) + kEol;
        text += "PHI0" + FormatLine_Singlecsv(segments(phi0_)) + kEol;
        text += "FRIC" + FormatLine_Singlecsv(segments(friction_)) + kEol;
        text += "LAYERH" + segs + ",K,ELEV" + kEol;
        std::vector<float> row(static_cast<size_t>(n));
        for (int32_t k = 0; k < kmx_; ++k) {
            for (int32_t j = 0; j < n; ++j)
                row[static_cast<size_t>(j)] =
                    width_[(s0 + static_cast<size_t>(j)) * kmx_ + static_cast<size_t>(k)];
            // Each layer row holds its height, the segment widths and the layer number, which is
            // the field0 and trailing field ReadCsv expects.
            text += FreeFormat(heights[static_cast<size_t>(k)]);
            text += FormatLine_Singlecsv(row);
            text += "," + FreeFormat(static_cast<float>(k + 1)) + kEol;
        }
        return out;
    }

    text += "  Bathymetry file for waterbody " + number + kEol;
    // Each block is preceded by two lines, matching the two lines the reader skips.
    text += std::string(" ") + kEol + "DLX" + kEol + FormatLine_Single10(segments(dlx_)) + kEol;
    text += std::string(" ") + kEol + "ELWS" + kEol + FormatLine_Single10(segments(elws_)) + kEol;
    text += std::string(kEol) + "Angle" + kEol + FormatLine_Single10(segments(phi0_)) + kEol;
    text += std::string(kEol) + "Friction" + kEol + FormatLine_Single10(segments(friction_)) + kEol;
    text += std::string(kEol) + "DZ" + kEol + FormatLine_Single10(heights) + kEol;
    for (int32_t j = 0; j < n; ++j) {
        float* w = width_.data() + (s0 + static_cast<size_t>(j)) * kmx_;
        // The widths are widened in the object itself before they are formatted.
        WidenLayers(std::span<float>(w, static_cast<size_t>(kmx_)));
        text += std::string(kEol) + "Width of Segment #" + std::to_string(first + j) + kEol;
        text += FormatLine_Single10(std::span<const float>(w, static_cast<size_t>(kmx_)));
        text += kEol;
    }
    return out;
}

void clsBthFile::WidenLayers(std::span<float> w) {
    // Within layers 2 to KMX no layer is narrower than a wider, wetted layer below it.
    for (size_t k = w.size() >= 2 ? w.size() - 2 : 0; k >= 1; --k)
        if (w[k + 1] > 0 && w[k + 1] > w[k]) w[k] = w[k + 1];
}

std::vector<clsBthFile::WidenedWidth> clsBthFile::WidthsToWiden() const {
    // Lists ahead of time what writing will widen, without changing the object. Only loaded water
    // bodies in the fixed layout are listed, since only those are widened.
    std::vector<WidenedWidth> widened;
    if (!bLoaded_ || CF == nullptr) return widened;
    const int32_t count = std::min(CF->WaterBodies.NumWaterBody(), nwb_);
    std::vector<float> w(static_cast<size_t>(kmx_));
    for (int32_t wb = 1; wb <= count; ++wb) {
        if (!loaded_[static_cast<size_t>(wb - 1)] || csv_[static_cast<size_t>(wb - 1)]) continue;
        int32_t first = 0, last = 0;
        if (!SegmentRange(wb, first, last)) continue;  // such a file is not written
        for (int32_t seg = first; seg <= last; ++seg) {
            const float* held = width_.data() + static_cast<size_t>(seg - 1) * kmx_;
            std::copy_n(held, kmx_, w.begin());
            WidenLayers(w);
            // A change the file's 8 columns do not show changes nothing on disk.
            for (int32_t k = 0; k < kmx_; ++k)
                if (RealField(w[static_cast<size_t>(k)]) != RealField(held[k]))
                    widened.push_back({wb, seg, k + 1, held[k], w[static_cast<size_t>(k)]});
        }
    }
    return widened;
}

std::vector<clsBthFile::DefaultedFriction> clsBthFile::FrictionsToDefault() const {
    // Lists each segment of a loaded water body whose zero friction writing would replace, in
    // either layout.
    std::vector<DefaultedFriction> defaulted;
    if (!bLoaded_ || CF == nullptr) return defaulted;
    const int32_t count = std::min(CF->WaterBodies.NumWaterBody(), nwb_);
    for (int32_t wb = 1; wb <= count; ++wb) {
        if (!loaded_[static_cast<size_t>(wb - 1)]) continue;
        int32_t first = 0, last = 0;
        if (!SegmentRange(wb, first, last)) continue;  // such a file is not written
        for (int32_t seg = first; seg <= last; ++seg)
            if (friction_[static_cast<size_t>(seg - 1)] == 0.0f) defaulted.push_back({wb, seg});
    }
    return defaulted;
}

bool clsBthFile::FileHolds(int32_t wb, const std::string& path) const {
    // Any check or read that fails gives false rather than an error.
    if (CF == nullptr || wb < 1 || wb > nwb_) return false;
    int32_t first = 0, last = 0;
    if (!SegmentRange(wb, first, last)) return false;
    const Loaded<std::string> content = qx::ReadWholeFile(path, kMaxFileBytes, "a bathymetry file");
    if (!content) return false;
    clsBthFile disk(CF);
    // The file is read into a fresh object with the same counts, so a failed read leaves this
    // object as it was.
    disk.Init(nwb_, nbr_, imx_, kmx_);
    if (!disk.ReadFromText(wb, path, content.value)) return false;
    for (int32_t seg = first; seg <= last; ++seg) {
        const size_t s = static_cast<size_t>(seg - 1);
        // Values are compared for exact equality, segment by segment.
        if (disk.dlx_[s] != dlx_[s] || disk.elws_[s] != elws_[s] || disk.phi0_[s] != phi0_[s] ||
            disk.friction_[s] != friction_[s])
            return false;
        if (!std::equal(width_.begin() + static_cast<ptrdiff_t>(s * kmx_),
                        width_.begin() + static_cast<ptrdiff_t>((s + 1) * kmx_),
                        disk.width_.begin() + static_cast<ptrdiff_t>(s * kmx_)))
            return false;
    }
    const ptrdiff_t h = static_cast<ptrdiff_t>(wb - 1) * kmx_;
    // Only this water body's row of heights is compared.
    return std::equal(height_.begin() + h, height_.begin() + h + kmx_, disk.height_.begin() + h);
}

Outcome clsBthFile::WriteToFile(int32_t wb) {
    // What the writer settles in the object is kept only once the file holds it.
    int32_t first = 0, last = 0;
    if (!SegmentRange(wb, first, last)) first = last = 0;  // the writer refuses it and changes nothing
    // With a refused range both snapshots are empty.
    const auto s0 = static_cast<ptrdiff_t>(first > 0 ? first - 1 : 0);
    const auto n = static_cast<ptrdiff_t>(first > 0 ? last - first + 1 : 0);
    // Snapshots of the widths and frictions that WriteToText may change, taken before it runs.
    const std::vector<float> widths(width_.begin() + s0 * kmx_, width_.begin() + (s0 + n) * kmx_);
    const std::vector<float> frictions(friction_.begin() + s0, friction_.begin() + s0 + n);
    Loaded<std::string> text = WriteToText(wb);
    // WriteToText refuses before changing anything, so there is nothing to restore.
    if (!text) return text.outcome;
    Outcome saved = qx::SaveFile(BathymetryPath(wb), text.value);
    if (!saved) {
        // A failed save puts the snapshots back, so the object keeps only what a file holds.
        std::copy(widths.begin(), widths.end(), width_.begin() + s0 * kmx_);
        std::copy(frictions.begin(), frictions.end(), friction_.begin() + s0);
    }
    return saved;
}

Outcome clsBthFile::WriteToFiles() {
    // Before anything has been read, nothing is written and the result is Ok.
    if (!bLoaded_ || CF == nullptr) return Outcome::Ok();
    std::string failures, skipped, inPlace;
    const int32_t count = std::min(CF->WaterBodies.NumWaterBody(), nwb_);
    for (int32_t wb = 1; wb <= count; ++wb) {
        if (!loaded_[static_cast<size_t>(wb - 1)]) {
            // A water body not loaded is listed and its file is left as it is on disk.
            skipped += "\n" + BathymetryPath(wb) + " (water body " + std::to_string(wb) + ")";
            continue;
        }
        const Outcome written = WriteToFile(wb);
        if (!written) failures += "\n" + written.Message();
        // The notes of each save that succeeded with a warning are collected.
        if (written.HasWarning()) inPlace += "\n" + written.Message();
    }
    const std::string notWritten =
        skipped.empty() ? std::string()
                        : "\nThese bathymetry files were not written, because they could not be read when "
                          "the bathymetry was opened; they are unchanged on disk:" +
                              skipped;
    // Any failed write turns the whole result into a file error that also lists the skipped files.
    if (!failures.empty()) return Outcome::FileError("Saving the bathymetry failed:" + failures + notWritten);
    const std::string notes = inPlace + notWritten;
    // The leading line break of the collected notes is dropped.
    return Outcome::Ok(notes.empty() ? std::string() : notes.substr(1));
}
