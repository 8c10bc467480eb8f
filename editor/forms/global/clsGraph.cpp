/*
 * Holds graph settings for each constituent, hydrodynamic variable and derived constituent, and
 * reads them from the fixed-column graph file. At sizes each section's list on demand to that
 * section's count, taken from countsInPlace when set and otherwise from GlobalParam.
 * ReadFromGraphFile reads only as many lines as the counts call for, each cut to 121 bytes, and
 * passes them to ReadGraphFile. ReadGraphFile resets to defaults through SetGraphFile, then fills
 * entries from fixed column ranges. A broken layout stops the reading with a warning carried in an
 * Ok outcome.
 */
#include "clsGraph.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "CodePage.h"
#include "NumberText.h"
#include "Utilities.h"
#include "WholeFile.h"
#include "clsGlobalParam.h"

namespace {

constexpr size_t kCommentColumns = 120;  // the longest part of a line anything is read from

// Columns first to last (1-based, inclusive) of a line, or what of them the line holds.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
    // A line shorter than first gives an empty field, and substr clips a line that ends inside the
    // range; a 60-character line gives only columns 54 to 60 for the range 54 to 61.
    if (line.size() < first) return {};
    return line.substr(first - 1, last - first + 1);
}

// A text field: its bytes without the blanks around them, as characters (the file is 8-bit text, as
// the control file beside it).
std::string Trimmed(std::string_view field) {
    return qx::FromCodePage(Utilities::TrimBlanks(field));
}

// A number field: its leading number, blanks dropped; one beyond a single's range is infinite.
float Number(std::string_view field) {
    // A field with no number gives NaN, which is read as 0; 1e39 exceeds float's maximum and
    // becomes +infinity rather than an out-of-range conversion.
    const double v = Utilities::Val(field);
    if (std::isnan(v)) return 0.0f;
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

bool IsBlank(std::string_view text) {
    // An empty line also counts as blank.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A field that is one number and nothing else, blanks around it aside: a limit as the file writes it.
bool IsNumber(std::string_view field) {
    const std::string_view text = Utilities::TrimBlanks(field);
    const qx::ScannedNumber number = qx::ScanNumber(text);
    // The scan must consume the whole trimmed text: "1.5" passes, while "1.5x" and an empty field
    // do not.
    return number.found && number.end == text.size();
}

// Both limit fields hold numbers: an entry, not a heading.
bool HoldsLimits(std::string_view line) {
    // Columns 54 to 61 and 62 to 69 are the min and max fields that ReadGraphFile reads from each
    // entry.
    return IsNumber(Columns(line, 54, 61)) && IsNumber(Columns(line, 62, 69));
}

// A limit field begins with a letter: a heading ("CMIN  CMAX"), not an entry.
bool HoldsWordsForLimits(std::string_view line) {
    for (const std::string_view field : {Columns(line, 54, 61), Columns(line, 62, 69)}) {
        const std::string_view text = Utilities::TrimBlanks(field);
        // Only ASCII letters count; a leading sign, digit or other byte does not mark a heading.
        if (!text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')))
            return true;
    }
    return false;
}

const char* SectionName(clsGraph::Section s) {
    switch (s) {
        case clsGraph::Section::Constituents:
            return "constituent";
        case clsGraph::Section::Hydrodynamic:
            return "hydrodynamic variable";
        case clsGraph::Section::Derived:
            return "derived constituent";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

}  // namespace

clsGraph::clsGraph() : own_(std::make_unique<clsGlobalParam>()) {
    // GlobalParam starts out pointing at the graph's own clsGlobalParam, which lives as long as
    // the graph.
    GlobalParam = own_.get();
}

clsGraph::~clsGraph() = default;

std::vector<clsGraph::Item>& clsGraph::List(Section section) {
    switch (section) {
        case Section::Constituents:
            return constituents_;
        case Section::Hydrodynamic:
            return hydrodynamic_;
        case Section::Derived:
            break;
    }
    // Derived, and any value outside the enumerators, falls through to the derived list.
    return derived_;
}

int32_t clsGraph::Count(Section section) {
    // When countsInPlace is set, its counts replace the parameters' counts, and a negative count
    // reads as zero.
    if (countsInPlace) {
        const int32_t n = section == Section::Constituents   ? countsInPlace->constituents
                          : section == Section::Hydrodynamic ? countsInPlace->hydrodynamic
                                                             : countsInPlace->derived;
        return std::max(n, 0);
    }
    switch (section) {
        case Section::Constituents:
            return GlobalParam->NCP();
        case Section::Hydrodynamic:
            return GlobalParam->NHP();
        case Section::Derived:
            break;
    }
    return GlobalParam->NDP();
}

clsGraph::Item& clsGraph::At(Section section, int32_t i) {
    std::vector<Item>& list = List(section);
    const int32_t n = Count(section);
    // The list is resized to the current count on every access. With a count that grows from 3 to
    // 5, entries 4 and 5 are default Items; a shrinking count drops the trailing entries.
    list.resize(static_cast<size_t>(n > 0 ? n : 0));
    // Indices are 1-based; out of range throws, for example "constituent 4 is outside 1 to 3".
    if (i < 1 || i > n)
        throw std::out_of_range(std::string(SectionName(section)) + " " + std::to_string(i) +
                                " is outside 1 to " + std::to_string(n));
    return list[static_cast<size_t>(i - 1)];
}

float clsGraph::CMult(int32_t i) {
    // Each accessor goes through At, so each call resizes the list to the current count and checks
    // the index.
    return At(Section::Constituents, i).mult;
}
void clsGraph::setCMult(int32_t i, float v) {
    At(Section::Constituents, i).mult = v;
}
float clsGraph::CMin(int32_t i) {
    return At(Section::Constituents, i).min;
}
void clsGraph::setCMin(int32_t i, float v) {
    At(Section::Constituents, i).min = v;
}
float clsGraph::CMax(int32_t i) {
    return At(Section::Constituents, i).max;
}
void clsGraph::setCMax(int32_t i, float v) {
    At(Section::Constituents, i).max = v;
}
std::string clsGraph::CPLTC(int32_t i) {
    return At(Section::Constituents, i).plot;
}
void clsGraph::setCPLTC(int32_t i, std::string v) {
    At(Section::Constituents, i).plot = std::move(v);
}
std::string clsGraph::CNameRead(int32_t i) {
    return At(Section::Constituents, i).name;
}
std::string clsGraph::HFmt(int32_t i) {
    return At(Section::Hydrodynamic, i).format;
}
void clsGraph::setHFmt(int32_t i, std::string v) {
    At(Section::Hydrodynamic, i).format = std::move(v);
}
float clsGraph::HMin(int32_t i) {
    return At(Section::Hydrodynamic, i).min;
}
void clsGraph::setHMin(int32_t i, float v) {
    At(Section::Hydrodynamic, i).min = v;
}
float clsGraph::HMax(int32_t i) {
    return At(Section::Hydrodynamic, i).max;
}
void clsGraph::setHMax(int32_t i, float v) {
    At(Section::Hydrodynamic, i).max = v;
}
std::string clsGraph::HPLTC(int32_t i) {
    return At(Section::Hydrodynamic, i).plot;
}
void clsGraph::setHPLTC(int32_t i, std::string v) {
    At(Section::Hydrodynamic, i).plot = std::move(v);
}
float clsGraph::CDMult(int32_t i) {
    return At(Section::Derived, i).mult;
}
void clsGraph::setCDMult(int32_t i, float v) {
    At(Section::Derived, i).mult = v;
}
float clsGraph::CDMin(int32_t i) {
    return At(Section::Derived, i).min;
}
void clsGraph::setCDMin(int32_t i, float v) {
    At(Section::Derived, i).min = v;
}
float clsGraph::CDMax(int32_t i) {
    return At(Section::Derived, i).max;
}
void clsGraph::setCDMax(int32_t i, float v) {
    At(Section::Derived, i).max = v;
}
std::string clsGraph::CDPLTC(int32_t i) {
    return At(Section::Derived, i).plot;
}
void clsGraph::setCDPLTC(int32_t i, std::string v) {
    At(Section::Derived, i).plot = std::move(v);
}

void clsGraph::SetGraphFile() {
    // Every list is refilled with Count default Items, dropping whatever was read before.
    GraphComment = kDefaultComment;
    for (Section s : {Section::Constituents, Section::Hydrodynamic, Section::Derived}) {
        std::vector<Item>& list = List(s);
        list.assign(static_cast<size_t>(std::max(Count(s), 0)), Item{});
    }
}

Outcome clsGraph::ReadGraphFile(const std::string& fileName, std::string_view content) {
    // Starts from defaults, so every setting the file does not reach keeps its default.
    SetGraphFile();
    qx::TextLines lines(content);
    std::string_view line;
    constexpr const char* kActiveConstituents =
        " The file may list fewer active constituents than the control file's ACT CONST card.";
    // Where the text ran out, for the warning: the section and the item it was about to read.
    auto endedAt = [&](const std::string& what) {
        // lines.Number() + 1 is the line that was about to be read. A short file gives a warning
        // in an Ok outcome rather than a failure.
        return Outcome::Ok(fileName + ", line " + std::to_string(lines.Number() + 1) +
                           ": the file ends before " + what + "; the settings not read take their defaults." +
                           kActiveConstituents);
    };
    // Where the file leaves its layout: read on, every entry after it would come from the wrong line.
    // `likely` says what may have shifted it, unless every other line is empty.
    auto leftAt = [&](const std::string& what, const char* likely) {
        // A non-empty doubled-line-ends hint replaces the `likely` text.
        const std::string doubled = qx::DoubledLineEndsHint(content);
        return Outcome::Ok(fileName + ", line " + std::to_string(lines.Number()) + ": " + what +
                           "; the file leaves its layout here, so this setting and those after it take their "
                           "defaults." +
                           (doubled.empty() ? std::string(likely) : doubled));
    };
    constexpr const char* kMoreEntries =
        " The file may list more entries before this line than the control file's counts call for (its ACT "
        "CONST card for the constituents).";
    constexpr const char* kFewerEntries =
        " The file may list fewer entries before this line than the control file's counts call for (its ACT "
        "CONST card for the constituents).";
    // Read once: the parameters' own constituent count, which can differ from Count(Constituents)
    // when countsInPlace is set.
    const int32_t named = GlobalParam->NCP();
    if (!lines.Next(line)) return endedAt("the comment line");
    GraphComment = Trimmed(Columns(line, 1, kCommentColumns));

    for (Section s : {Section::Constituents, Section::Hydrodynamic, Section::Derived}) {
        const std::string heading = "the heading of the " + std::string(SectionName(s)) + "s";
        // Each section has two heading lines. A line with numbers in both limit fields is an entry
        // arriving early, so an earlier section held more entries than its count.
        for (int k = 0; k < 2; ++k) {
            if (!lines.Next(line)) return endedAt(heading);
            if (HoldsLimits(line))
                return leftAt(qx::QuotedPrefix(Trimmed(line), 40) + " stands where " + heading +
                                  " belongs, and holds an entry's values",
                              kMoreEntries);
        }
        const int32_t n = Count(s);
        for (int32_t i = 1; i <= n; ++i) {
            const std::string entry =
                std::string(SectionName(s)) + " " + std::to_string(i) + " of " + std::to_string(n);
            if (!lines.Next(line)) return endedAt(entry);
            if (IsBlank(line)) return leftAt("a blank line stands where " + entry + " belongs", "");
            // Words in a limit field mean a heading arrived early, so the section held fewer
            // entries than its count.
            if (HoldsWordsForLimits(line))
                return leftAt(qx::QuotedPrefix(Trimmed(line), 40) + " stands where " + entry +
                                  " belongs, with words where its limits stand",
                              kFewerEntries);
            Item& item = At(s, i);
            // Hydrodynamic lines carry a format in columns 45 to 53 and no multiplier, so mult is
            // fixed at 1; the other sections read a multiplier from columns 46 to 53.
            if (s == Section::Hydrodynamic) {
                item.format = Trimmed(Columns(line, 45, 53));
                item.mult = 1.0f;
            } else {
                item.mult = Number(Columns(line, 46, 53));
            }
            if (s == Section::Constituents) {
                item.name = Trimmed(Columns(line, 1, 45));
                // Only to the constituents the parameters have, whatever counts stand in.
                if (i <= named) GlobalParam->setCName(i, item.name);
            }
            item.min = Number(Columns(line, 54, 61));
            item.max = Number(Columns(line, 62, 69));
            item.plot = Trimmed(Columns(line, 70, 77));
        }
    }
    return Outcome::Ok();
}

Outcome clsGraph::ReadFromGraphFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Outcome::FileError(path + ": the file cannot be opened.");
    char head[16];
    in.read(head, sizeof head);
    // gcount can be under 16 for a file shorter than that.
    const std::string_view begun(head, static_cast<size_t>(in.gcount()));
    if (Outcome utf16 = qx::RefuseUtf16(path, begun); !utf16) return utf16;
    // Clears the eof and fail state a short read leaves behind, so seekg can act.
    in.clear();
    // A byte-order mark before the comment takes none of its 120 columns.
    in.seekg(qx::HasUtf8ByteOrderMark(begun) ? static_cast<std::streamoff>(qx::kUtf8ByteOrderMark.size())
                                             : 0);
    // Only the lines the counts call for are read, and of each no more than is ever looked at. A line
    // ends at CR LF, LF or a lone CR, as ReadGraphFile's lines do.
    const int64_t wanted = 1 + 2 + int64_t{Count(Section::Constituents)} + 2 +
                           int64_t{Count(Section::Hydrodynamic)} + 2 + int64_t{Count(Section::Derived)};
    std::string content;
    std::string line;
    for (int64_t n = 0; n < wanted; ++n) {
        line.clear();
        bool any = false;
        for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
            any = true;
            if (c == '\n') break;
            if (c == '\r') {
                if (in.peek() == '\n') in.get();
                break;
            }
            // At most 121 bytes of a line are kept, one beyond the 120 columns ever read; the rest
            // of the line is consumed and dropped.
            if (line.size() < kCommentColumns + 1) line.push_back(static_cast<char>(c));
        }
        // A read that got no byte means end of file; a last line with no line end still counts.
        if (!any) break;
        // Lines are rejoined with LF whatever ending they had, so ReadGraphFile sees uniform line
        // ends.
        content += line;
        content += '\n';
    }
    // Only bad counts as a failure; the eof and fail state left by running out of file is normal.
    if (in.bad()) return Outcome::FileError(path + ": the file cannot be read.");
    return ReadGraphFile(path, content);
}

std::string clsGraph::GraphFilePath(const std::string& controlFile) {
    // A relative control-file path is resolved against the current directory, and graph.npt is
    // looked for in the control file's folder.
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(controlFile)).parent_path();
    return (folder / "graph.npt").string();
}
