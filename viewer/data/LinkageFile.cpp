#include "LinkageFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>

#include "CodePage.h"
#include "Formatting.h"
#include "MeasuredData.h"

namespace {

constexpr char kBadFile[] = "Bad QXL file!  Try another.";
constexpr char kWrongVersion[] = "Bad QXL file!  Probably wrong input version.";
constexpr double kTwoPi = 2.0 * 3.14159265358979;
constexpr uint64_t kUnreachable = std::numeric_limits<uint64_t>::max();
// What is kept of the header's start and end, to be compared when the file has changed: small enough
// to read again at every change of a file a run is writing.
constexpr uint64_t kSampleBytes = 64 * 1024;
// The first and the last record indexed are compared whole: a run written over this one with the same
// header and hydrodynamics (other water-quality settings) differs only in the constituents' blocks, far
// into each record. A record's first bytes (its day and the first surfaces) are kept as they were, so
// that a message can name the byte that changed; the rest is kept as a digest of each piece, so that
// what a loaded file holds stays small whatever the grid (8 bytes for 64 kB of record).
constexpr uint64_t kRecordSampleBytes = 4 * 1024;
constexpr uint64_t kDigestBytes = 64 * 1024;
// The most a compare reads at once: records of a few hundred kilobytes take one read each, and a larger
// record (a grid of tens of thousands of segments) is read in pieces rather than held whole.
constexpr uint64_t kCompareRead = 16 * kDigestBytes;

// a * b + c, or kUnreachable when it does not fit 64 bits.
uint64_t MulAdd(uint64_t a, uint64_t b, uint64_t c = 0) {
    uint64_t product = 0, sum = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &sum))
        return kUnreachable;
    return sum;
}

std::string Str(int64_t v) {
    return std::to_string(v);
}

// A 64-bit digest of a piece of a record (the standard library's hash of its bytes): another piece
// gives the same digest with a chance of about 2^-64, which a run written over the file does not meet.
// Compared only within the process that made it.
uint64_t Digest(const uint8_t* p, size_t n) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(p), n));
}

// "NaN", "infinity" or "-infinity" for a value that is not a finite number.
std::string FloatText(float v) {
    return std::isnan(v) ? "NaN" : v > 0 ? "infinity" : "-infinity";
}

// "record 3, from byte 1201" (`index` from 0, `at` a byte offset from 0).
std::string RecordAt(const char* record, int64_t index, uint64_t at) {
    return std::string(record) + " " + Str(index) + ", from byte " + Str(static_cast<int64_t>(at + 1));
}

// Why a record cannot be indexed, by its day: no number, no model day, or earlier than the day of the
// record before it (`before`, none for the first; that record is `record` `beforeIndex` at byte offset
// `beforeAt`); empty when it can. The day is quoted as its shortest text. Of two days out of order
// either may be the damaged one: a day far ahead that stays in range (2,000,000 among days of 100) is
// taken as it is, and it is the day after it that stops the reading. The record before is named only
// for a day at fault: the check runs for every record of a file (a million small ones load in a tenth
// of a second), and the name's text costs several times the check.
std::string DayFault(float day, const float* before, const char* record, int64_t beforeIndex,
                     uint64_t beforeAt) {
    if (!std::isfinite(day)) return "has the day " + FloatText(day) + ", which is no number";
    if (!(std::fabs(static_cast<double>(day)) <= LinkageFile::kMaxDay)) {
        return "has the day " + General_Utilities::ShortestText(day) +
               ", which is no model day (a day lies within " +
               Str(static_cast<int64_t>(LinkageFile::kMaxDay)) + " days of the start year)";
    }
    if (before && day < *before) {
        return "has the day " + General_Utilities::ShortestText(day) + ", earlier than the day " +
               General_Utilities::ShortestText(*before) + " of " + RecordAt(record, beforeIndex, beforeAt) +
               ": either day may be the damaged one";
    }
    return {};
}

// The warning for the record `index` (from 0) at byte offset `at` whose day stopped the reading.
std::string DayWarning(const std::string& path, const char* record, int64_t index, uint64_t at,
                       const std::string& fault) {
    const std::string kind(record);
    const std::string loaded = index == 0   ? "no " + kind + " is loaded"
                               : index == 1 ? kind + " 0 is loaded"
                                            : kind + "s 0 .. " + Str(index - 1) + " are loaded";
    return path + ": " + RecordAt(record, index, at) + ", " + fault +
           ".  The reading stops there: " + loaded + ", and the rest of the file is left out.";
}

// What a warning of the outflow section adds: where its marker stands and how many records come before
// it. A record whose day is -1 is taken for the marker, so one in the middle of the records ends them
// there and its bytes are read as outflow records; this tells where that happened.
std::string MarkerNote(int64_t records, uint64_t markerAt) {
    const std::string loaded = records == 0   ? "before any record: no record is loaded"
                               : records == 1 ? "after record 0, which is loaded"
                                              : "after records 0 .. " + Str(records - 1) + " (" +
                                                    Str(records) + " records), which are loaded";
    return "  The outflow section's marker (-1 where a record's day would stand) is at byte " +
           Str(static_cast<int64_t>(markerAt + 1)) + ", " + loaded + ".";
}

}  // namespace

static_assert(LinkageFile::kMaxDay == MeasuredData::kMaxDayNumber,
              "a record's day and a measured day lie within one range");

// Reads the header and the index of one file from its mapped bytes.
class LinkageParser {
  public:
    LinkageParser(const LinkageSource& source, LinkageFile& file, LinkageLoadResult& result)
        : source_(source), f_(file), result_(result) {}

    bool Parse(const LinkageLoadOptions& options);

  private:
    // Fails unless `bytes` more bytes follow the reading position; reads them.
    bool Need(uint64_t bytes, const std::string& what) {
        if (bytes <= Size() && pos_ <= Size() - bytes) return Fetch(pos_ + bytes);
        return Refuse(kBadFile, "the file is " + Str(static_cast<int64_t>(Size())) +
                                    " bytes long and ends inside the header, in " + what + " (from byte " +
                                    Str(static_cast<int64_t>(pos_ + 1)) + ").");
    }
    // Holds the header's bytes up to `end` (within the file's length, checked by the caller).
    bool Fetch(uint64_t end) {
        if (header_.size() >= end) return true;
        const size_t had = header_.size();
        header_.resize(static_cast<size_t>(end));
        const Outcome read = source_.Read(had, std::span<uint8_t>(header_).subspan(had));
        if (read) return true;
        result_.outcome = Outcome::Refused(read.Message());
        return false;
    }
    uint64_t Size() const { return source_.Size(); }
    const uint8_t* At() const { return header_.data() + pos_; }
    bool Refuse(const char* lead, const std::string& detail) {
        result_.outcome = Outcome::Refused(std::string(lead) + "\n" + f_.path_ + ": " + detail);
        return false;
    }
    int32_t Int() {
        const int32_t v = LinkageSource::LoadInt(At());
        pos_ += 4;
        return v;
    }
    float Float() {
        const float v = LinkageSource::LoadFloat(At());
        pos_ += 4;
        return v;
    }
    std::string Text(size_t length) {
        std::string s(reinterpret_cast<const char*>(At()), length);
        pos_ += length;
        return s;
    }
    // A count at least `minimum`.
    bool CheckCount(int32_t value, int minimum, const char* name, const char* meaning, uint64_t at) {
        if (value >= minimum) return true;
        return Refuse(kBadFile, std::string(name) + " (" + meaning + ", at byte " +
                                    Str(static_cast<int64_t>(at + 1)) + ") is " + Str(value) +
                                    "; it must be at least " + Str(minimum) + ".");
    }
    bool CheckRange(int32_t value, int64_t low, int64_t high, const std::string& what, uint64_t at) {
        if (value >= low && value <= high) return true;
        return Refuse(kBadFile, what + " (at byte " + Str(static_cast<int64_t>(at + 1)) + ") is " +
                                    Str(value) + "; it must lie within " + Str(low) + " .. " + Str(high) +
                                    ".");
    }

    // Refuses the file for a single of the geometry that is no finite number; `what` names it. The
    // callers build `what` only for such a value, not for every cell.
    bool RefuseNonFinite(float value, const std::string& what, uint64_t at) {
        return Refuse(kBadFile, what + " (at byte " + Str(static_cast<int64_t>(at + 1)) + ") is " +
                                    FloatText(value) + ", not a number.");
    }
    std::string SegmentText(int i) { return "segment " + Str(i); }
    std::string CellText(int k, int i) { return "layer " + Str(k) + " of segment " + Str(i); }

    bool ReadCounts(const LinkageLoadOptions& options);
    bool ReadGeometry();
    void Derive();
    bool Index();
    // Keeps the bytes that tell this file from another written over it later (LinkageFile::CheckUnchanged).
    bool Sample();

    const LinkageSource& source_;
    std::vector<uint8_t> header_;  // the header's bytes read so far, from the file's start
    LinkageFile& f_;
    LinkageLoadResult& result_;
    std::string warning_;  // what a successful load left out
    uint64_t pos_ = 0;
    uint64_t markerAt_ = kUnreachable;  // where the outflow marker stands, when there is one
};

bool LinkageParser::ReadCounts(const LinkageLoadOptions& options) {
    if (!Need(4, "the version")) return false;
    f_.version_ = Float();
    if (!std::isfinite(f_.version_))
        return Refuse(kWrongVersion,
                      "the version (at byte 1) is " + FloatText(f_.version_) + ", not a number.");
    if (!Need(LinkageFile::kTitleLines * LinkageFile::kTitleLength, "the title lines")) return false;
    // The titles are 8-bit text, as the control file that gave them.
    for (auto& title : f_.titles_) title = qx::FromCodePage(Text(LinkageFile::kTitleLength));
    result_.title = f_.titles_[0];
    if (!Need(28, "the counts")) return false;
    const uint64_t countsAt = pos_;
    const int32_t nwb = Int(), nbr = Int(), imx = Int(), kmx = Int(), nc = Int(), na = Int();
    f_.outflowItem_ = Int();
    if (!CheckCount(nbr, 1, "NBR", "the number of branches", countsAt + 4) ||
        !CheckCount(imx, 1, "IMX", "the number of segments", countsAt + 8) ||
        !CheckCount(kmx, 1, "KMX", "the number of layers", countsAt + 12) ||
        !CheckCount(nwb, 1, "NWB", "the number of water bodies", countsAt)) {
        return false;
    }
    if (nc > LinkageFile::kMaxConstituents) {
        return Refuse(kWrongVersion, "the number of constituents (at byte " +
                                         Str(static_cast<int64_t>(countsAt + 17)) + ") is " + Str(nc) +
                                         "; at most " + Str(LinkageFile::kMaxConstituents) + " are known.");
    }
    if (!CheckCount(nc, 0, "NumConstituents", "the number of constituents", countsAt + 16) ||
        !CheckRange(na, 0, nc, "the number of constituents written, NumActive,", countsAt + 20)) {
        return false;
    }
    // The header as far as the cell widths must fit in the file before anything is sized by it.
    const uint64_t fixed = MulAdd(8, static_cast<uint64_t>(nwb),
                                  824 + 8 * static_cast<uint64_t>(imx) + 16 * static_cast<uint64_t>(nbr));
    const uint64_t thickness = MulAdd(4 * static_cast<uint64_t>(kmx), static_cast<uint64_t>(nwb));
    const uint64_t widths = MulAdd(4 * static_cast<uint64_t>(kmx), static_cast<uint64_t>(imx));
    const uint64_t needed = MulAdd(1, fixed, MulAdd(1, thickness, widths));
    if (fixed == kUnreachable || thickness == kUnreachable || widths == kUnreachable || needed > Size()) {
        return Refuse(kBadFile, "the counts NWB " + Str(nwb) + ", NBR " + Str(nbr) + ", IMX " + Str(imx) +
                                    " and KMX " + Str(kmx) + " need a header longer than the file's " +
                                    Str(static_cast<int64_t>(Size())) + " bytes.");
    }
    if ((imx > LinkageFile::kLargeSegmentCount || nbr > LinkageFile::kLargeBranchCount) &&
        !options.acceptLargeGrid) {
        result_.outcome = Outcome::Cancelled();
        result_.question =
            "Probably a bad QXL file!  # Segs=" + Str(imx) + " and # Br=" + Str(nbr) + ".  Continue?";
        return false;
    }
    f_.nwb_ = nwb, f_.nbr_ = nbr, f_.imx_ = imx, f_.kmx_ = kmx, f_.numConstituents_ = nc, f_.numActive_ = na;
    return Fetch(needed);
}

bool LinkageParser::ReadGeometry() {
    LinkageFile& f = f_;
    const size_t nwb = static_cast<size_t>(f.nwb_), nbr = static_cast<size_t>(f.nbr_);
    const size_t imx = static_cast<size_t>(f.imx_), kmx = static_cast<size_t>(f.kmx_);

    f.bs_.assign(nwb + 1, 0);
    f.be_.assign(nwb + 1, 0);
    for (size_t w = 1; w <= nwb; ++w) {
        const uint64_t at = pos_;
        f.bs_[w] = Int();
        f.be_[w] = Int();
        const std::string which = " of water body " + Str(static_cast<int64_t>(w));
        // Water bodies hold consecutive branches in order; a branch belongs to one water body only.
        const int32_t after = w > 1 ? f.be_[w - 1] + 1 : 1;
        if (!CheckRange(f.bs_[w], after, f.nbr_, "the first branch BS" + which, at) ||
            !CheckRange(f.be_[w], f.bs_[w], f.nbr_, "the last branch BE" + which, at + 4)) {
            return false;
        }
    }
    f.dlx_.assign(imx + 1, 0.0f);
    f.phi0_.assign(imx + 1, 0.0f);
    for (size_t i = 1; i <= imx; ++i) {
        const uint64_t at = pos_;
        f.dlx_[i] = Float();
        if (!std::isfinite(f.dlx_[i]))
            return RefuseNonFinite(f.dlx_[i], "the length DLX of " + SegmentText(static_cast<int>(i)), at);
    }
    for (size_t i = 1; i <= imx; ++i) {
        const uint64_t at = pos_;
        double phi = Float();
        if (!std::isfinite(phi))
            return Refuse(kBadFile, "the angle PHI0 of segment " + Str(static_cast<int64_t>(i)) +
                                        " (at byte " + Str(static_cast<int64_t>(at + 1)) + ") is " +
                                        FloatText(static_cast<float>(phi)) + ", not a number.");
        // Orientations are kept non-negative: a remainder, so that no angle can hold up the load.
        if (phi < 0.0) {
            phi = std::fmod(phi, kTwoPi);
            if (phi < 0.0) phi += kTwoPi;
        }
        f.phi0_[i] = static_cast<float>(phi);
    }
    std::vector<int32_t>* tables[] = {&f.us_, &f.ds_, &f.uhs_, &f.dhs_};
    const char* names[] = {"the upstream segment US", "the downstream segment DS",
                           "the upstream head segment UHS", "the downstream head segment DHS"};
    for (size_t t = 0; t < 4; ++t) {
        tables[t]->assign(nbr + 1, 0);
        for (size_t b = 1; b <= nbr; ++b) {
            const uint64_t at = pos_;
            const int32_t v = Int();
            (*tables[t])[b] = v;
            const std::string what = std::string(names[t]) + " of branch " + Str(static_cast<int64_t>(b));
            bool ok = true;
            switch (t) {
                case 0:  // a branch's boundary segments US - 1 and DS + 1 are segments of the grid too
                    ok = CheckRange(v, 1, f.imx_ - 1, what, at);
                    break;
                case 1:
                    ok = CheckRange(v, f.us_[b], f.imx_ - 1, what, at);
                    break;
                default:  // 0 for none, negative values mark boundaries
                    ok = CheckRange(v, -static_cast<int64_t>(f.imx_), f.imx_, what, at);
                    break;
            }
            if (!ok) return false;
        }
    }
    // The rest of the header can now be measured.
    uint64_t s = 0;
    for (size_t b = 1; b <= nbr; ++b) s += static_cast<uint64_t>(f.ds_[b] - f.us_[b] + 3);
    const uint64_t cells = imx * kmx;
    const uint64_t na = static_cast<uint64_t>(f.numActive_);
    const uint64_t rest = MulAdd(8 * kmx, s, 4 * kmx * nwb + 4 * cells + 4 * cells + 29 * na);
    if (rest == kUnreachable || rest > Size() - pos_) {
        return Refuse(kBadFile, "the header needs " +
                                    (rest == kUnreachable ? std::string("more")
                                                          : Str(static_cast<int64_t>(pos_ + rest))) +
                                    " bytes, the file has " + Str(static_cast<int64_t>(Size())) + ".");
    }
    if (!Fetch(pos_ + rest)) return false;
    f.layerThickness_.assign((nwb + 1) * (kmx + 1), 0.0f);
    // Lengths, widths, thicknesses, distances and elevations place every cell of every view and export:
    // one that is no finite number would lay the grid out at infinity, so the file is refused.
    for (size_t w = 1; w <= nwb; ++w) {
        for (size_t k = 1; k <= kmx; ++k) {
            const uint64_t at = pos_;
            const float h = Float();
            if (!std::isfinite(h))
                return RefuseNonFinite(h,
                                       "the thickness of layer " + Str(static_cast<int64_t>(k)) +
                                           " of water body " + Str(static_cast<int64_t>(w)),
                                       at);
            f.layerThickness_[f.Wk(static_cast<int>(w), static_cast<int>(k))] = h;
        }
    }
    f.cellWidth_.resize(cells);
    LinkageSource::LoadFloats(At(), cells, f.cellWidth_.data());
    for (size_t c = 0; c < cells; ++c) {
        if (std::isfinite(f.cellWidth_[c])) continue;
        const int k = static_cast<int>(c % kmx) + 1, i = static_cast<int>(c / kmx) + 1;
        return RefuseNonFinite(f.cellWidth_[c], "the width of " + CellText(k, i), pos_ + 4 * c);
    }
    pos_ += 4 * cells;
    f.cellDistance_.assign((imx + 1) * (kmx + 1), 0.0);
    f.cellElevation_.assign((imx + 1) * (kmx + 1), 0.0);
    for (std::vector<double>* table : {&f.cellDistance_, &f.cellElevation_}) {
        const char* what = table == &f.cellDistance_ ? "the distance of " : "the elevation of ";
        for (int k = 1; k <= f.kmx_; ++k) {
            for (int b = 1; b <= f.nbr_; ++b) {
                for (int i = f.DS(b) + 1; i >= f.US(b) - 1; --i) {
                    const uint64_t at = pos_;
                    const float v = Float();
                    if (!std::isfinite(v)) return RefuseNonFinite(v, what + CellText(k, i), at);
                    (*table)[f.Ik(k, i)] = v;
                }
            }
        }
    }
    f.cellFlag_.resize(cells);
    f.cellMask_.resize(cells);
    for (size_t c = 0; c < cells; ++c) {
        // The flag is the low half of each int32.
        f.cellFlag_[c] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(Int()) & 0xFFFFu));
        f.cellMask_[c] = f.cellFlag_[c] != 0 ? 0xFFFFFFFFu : 0u;
    }
    f.constituentFlag_.assign(na + 1, 0);
    for (size_t j = 1; j <= na; ++j) f.constituentFlag_[j] = Int();
    f.names_.assign(na + 1, std::string());
    f.units_.assign(na + 1, std::string());
    // Names and units are 8-bit text, as the titles.
    const auto text = [this](size_t length) {
        return qx::FromCodePage(General_Utilities::TrimBlanks(Text(length)));
    };
    for (size_t j = 1; j <= na; ++j) f.names_[j] = text(LinkageFile::kNameLength);
    for (size_t j = 1; j <= na; ++j) f.units_[j] = text(LinkageFile::kUnitsLength);
    f.headerSize_ = pos_;
    return true;
}

void LinkageParser::Derive() {
    LinkageFile& f = f_;
    f.invalidValue_ = std::fabs(static_cast<double>(f.version_) - 3.7) <= 0.00001 ? 0.0f : -9999.0f;

    f.branchWaterbody_.assign(static_cast<size_t>(f.nbr_) + 1, 1);
    for (int w = 1; w <= f.nwb_; ++w) {
        for (int b = f.BS(w); b <= f.BE(w); ++b) f.branchWaterbody_[static_cast<size_t>(b)] = w;
    }
    // A segment belongs to the first branch whose US - 1 .. DS + 1 holds it, else to branch 1: assign
    // from the last branch to the first so that the lowest number wins.
    std::vector<int> segmentBranch(static_cast<size_t>(f.imx_) + 1, 1);
    for (int b = f.nbr_; b >= 1; --b) {
        for (int i = f.US(b) - 1; i <= f.DS(b) + 1; ++i) segmentBranch[static_cast<size_t>(i)] = b;
    }
    f.segmentWaterbody_.assign(static_cast<size_t>(f.imx_) + 1, 0);
    for (int i = 0; i <= f.imx_; ++i) {
        f.segmentWaterbody_[static_cast<size_t>(i)] =
            f.branchWaterbody_[static_cast<size_t>(segmentBranch[static_cast<size_t>(i)])];
    }

    f.branchLength_.assign(static_cast<size_t>(f.nbr_) + 1, 0.0f);
    for (int b = 1; b <= f.nbr_; ++b) {
        f.branchLength_[static_cast<size_t>(b)] = static_cast<float>(f.CellDistance(1, f.US(b) - 1));
    }

    // The lowest cell bottom of each water body, over the segments of its own branches.
    f.minBottom_.assign(static_cast<size_t>(f.nwb_) + 1, LinkageFile::kNotSet);
    for (int w = 1; w <= f.nwb_; ++w) {
        float lowest = LinkageFile::kNotSet;
        for (int b = f.BS(w); b <= f.BE(w); ++b) {
            for (int i = f.US(b); i <= f.DS(b); ++i) {
                for (int k = f.kmx_; k >= 1; --k) {
                    if (f.CellWidth(k, i) > 0.0f) {
                        const float bottom =
                            static_cast<float>(f.CellElevation(k, i) - f.LayerThickness(w, k) / 2.0);
                        if (bottom < lowest) lowest = bottom;
                        break;
                    }
                }
            }
        }
        f.minBottom_[static_cast<size_t>(w)] = lowest;
    }

    const size_t planes = (static_cast<size_t>(f.imx_) + 1) * (static_cast<size_t>(f.kmx_) + 1);
    f.cellCentre_.assign(planes, 0.0f);
    f.cellTop_.assign(planes, 0.0f);
    for (int i = 1; i <= f.imx_; ++i) {
        const int w = f.WaterbodyOfSegment(i);
        for (int k = 1; k <= f.kmx_; ++k) {
            const float centre = static_cast<float>(f.CellElevation(k, i));
            f.cellCentre_[f.Ik(k, i)] = centre;
            f.cellTop_[f.Ik(k, i)] = centre + f.LayerThickness(w, k) / 2.0f;
        }
    }
}

bool LinkageParser::Index() {
    LinkageFile& f = f_;
    const uint64_t size = Size();
    const uint64_t cells = static_cast<uint64_t>(f.imx_) * static_cast<uint64_t>(f.kmx_);
    f.recordLength_ =
        MulAdd(4, MulAdd(static_cast<uint64_t>(f.numActive_) + 3, cells, 1 + static_cast<uint64_t>(f.imx_)));

    // Only the JDAY of each record is read, a window of records at a time in one batch of reads: the
    // marker of the outflow section (-1 where a JDAY would stand) ends the records, so every record
    // start is read until it is met.
    constexpr uint64_t kWindow = 1 << 16;
    uint64_t p = f.headerSize_;
    bool marker = false;
    std::vector<float> jdays;
    std::vector<LinkageSource::Piece> pieces;
    while (p < size && !marker) {
        pieces.clear();
        for (uint64_t at = p; at < size && size - at >= 4 && pieces.size() < kWindow;) {
            pieces.push_back({at, 4, nullptr});
            if (f.recordLength_ > size - at) break;
            at += f.recordLength_;
        }
        jdays.resize(pieces.size());
        for (size_t n = 0; n < pieces.size(); ++n) pieces[n].out = reinterpret_cast<uint8_t*>(&jdays[n]);
        if (const Outcome read = source_.ReadPieces(pieces); !read) {
            result_.outcome = Outcome::Refused(read.Message());
            return false;
        }
        LinkageSource::FixFloats(jdays.data(), jdays.size());
        size_t n = 0;
        for (; p < size; ++n) {
            const bool haveJday = size - p >= 4;
            if (haveJday && n >= jdays.size()) break;  // the next window
            if (haveJday && jdays[n] == -1.0f) {
                marker = true;
                break;
            }
            if (f.recordLength_ > size - p) {
                warning_ = f.path_ + ": the last record, from byte " + Str(static_cast<int64_t>(p + 1)) +
                           ", is incomplete (" + Str(static_cast<int64_t>(size - p)) + " of " +
                           (f.recordLength_ == kUnreachable ? std::string("its")
                                                            : Str(static_cast<int64_t>(f.recordLength_))) +
                           " bytes) and is left out.";
                f.outflowStart_ = f.indexedSize_ = p;
                return true;
            }
            const int64_t index = f.SnapshotCount();
            const std::string fault = DayFault(jdays[n], index > 0 ? &f.jday_.back() : nullptr, "record",
                                               index - 1, p - f.recordLength_);
            if (!fault.empty()) {
                warning_ = DayWarning(f.path_, "record", index, p, fault);
                f.outflowStart_ = f.indexedSize_ = p;
                return true;
            }
            f.jday_.push_back(jdays[n]);
            p += f.recordLength_;
        }
    }
    if (!marker) {
        f.outflowStart_ = p;
        f.indexedSize_ = p;
        return true;
    }
    markerAt_ = p;
    const uint64_t q = p + 4;
    const uint64_t length = f.OutflowRecordLength();
    const uint64_t count = (size - q) / length;
    f.outflowStart_ = q;
    f.outflowJday_.resize(count);
    pieces.resize(count);
    for (uint64_t r = 0; r < count; ++r)
        pieces[r] = {q + r * length, 4, reinterpret_cast<uint8_t*>(&f.outflowJday_[r])};
    if (const Outcome read = source_.ReadPieces(pieces); !read) {
        result_.outcome = Outcome::Refused(read.Message());
        return false;
    }
    LinkageSource::FixFloats(f.outflowJday_.data(), f.outflowJday_.size());
    // The outflow records' days are read by the records' rule, among themselves.
    uint64_t kept = 0;
    std::string fault;
    for (; kept < count; ++kept) {
        fault = DayFault(f.outflowJday_[kept], kept > 0 ? &f.outflowJday_[kept - 1] : nullptr,
                         "outflow record", static_cast<int64_t>(kept) - 1, q + (kept - 1) * length);
        if (!fault.empty()) break;
    }
    f.outflowJday_.resize(kept);
    f.indexedSize_ = q + kept * length;
    if (!fault.empty()) {
        warning_ = DayWarning(f.path_, "outflow record", static_cast<int64_t>(kept), f.indexedSize_, fault) +
                   MarkerNote(f.SnapshotCount(), p);
    } else if (f.indexedSize_ < size) {
        warning_ = f.path_ + ": the last outflow record, from byte " +
                   Str(static_cast<int64_t>(f.indexedSize_ + 1)) + ", is incomplete (" +
                   Str(static_cast<int64_t>(size - f.indexedSize_)) + " of " +
                   Str(static_cast<int64_t>(length)) + " bytes) and is left out." +
                   MarkerNote(f.SnapshotCount(), p);
    }
    if (!f.outflowJday_.empty()) {
        f.outflowColumnMap_.assign(static_cast<size_t>(f.numActive_) + 2, LinkageFile::kNoColumn);
        f.outflowColumnMap_[0] = -1;
        f.outflowColumnMap_[1] = 2;
        size_t c = 2;
        for (int j = 1; j <= f.numActive_ && c < f.outflowColumnMap_.size(); ++j) {
            if (f.ConstituentOn(j)) f.outflowColumnMap_[c++] = j + 2;
        }
    }
    return true;
}

bool LinkageParser::Sample() {
    LinkageFile& f = f_;
    if (source_.InMemory()) return true;  // bytes in memory never change
    // `length` bytes at `offset`: the first `kept` of them as they are, the rest as digests.
    const auto keep = [&](uint64_t offset, uint64_t length, uint64_t kept) -> bool {
        if (length == 0) return true;
        kept = std::min(kept, length);
        LinkageFile::Sample sample{offset, length, std::vector<uint8_t>(static_cast<size_t>(kept)), {}};
        if (offset + kept <= header_.size()) {
            std::memcpy(sample.bytes.data(), header_.data() + offset, static_cast<size_t>(kept));
        } else if (const Outcome read = source_.Read(offset, sample.bytes); !read) {
            result_.outcome = Outcome::Refused(read.Message());
            return false;
        }
        const auto digest = [&](uint64_t, const uint8_t* bytes, size_t n) {
            sample.digests.push_back(Digest(bytes, n));
            return true;
        };
        if (const Outcome read = f.ForEachPiece(source_, sample, digest); !read) {
            result_.outcome = Outcome::Refused(read.Message());
            return false;
        }
        f.samples_.push_back(std::move(sample));
        return true;
    };
    // A run written over this one changes the titles, the counts or the grid at the header's start,
    // the names at its end, or the first or the last record indexed.
    const uint64_t head = std::min<uint64_t>(f.headerSize_, kSampleBytes);
    const uint64_t tail = std::max(head, f.headerSize_ - std::min<uint64_t>(f.headerSize_, kSampleBytes));
    if (!keep(0, head, head) || !keep(tail, f.headerSize_ - tail, f.headerSize_ - tail)) return false;
    // Whole records only: the index holds no other (the file was at least this long when it was read).
    const uint64_t record = f.recordLength_;
    if (f.SnapshotCount() > 0 && !keep(f.SnapshotOffset(0), record, kRecordSampleBytes)) return false;
    if (f.SnapshotCount() > 1 && !keep(f.SnapshotOffset(f.LastSnapshotIndex()), record, kRecordSampleBytes))
        return false;
    // The outflow marker, and the first outflow record's day.
    const uint64_t marker = f.OutflowCount() > 0 ? 8 : 4;
    if (markerAt_ != kUnreachable && !keep(markerAt_, marker, marker)) return false;
    return true;
}

bool LinkageParser::Parse(const LinkageLoadOptions& options) {
    f_.stamp_ = source_.InMemory() ? FileStamp{} : source_.OpenedStamp();
    if (!ReadCounts(options) || !ReadGeometry()) return false;
    Derive();
    if (!Index() || !Sample()) return false;
    result_.outcome = Outcome::Ok(warning_);
    return true;
}

namespace {

LinkageLoadResult Parse(const LinkageSource& source, std::shared_ptr<LinkageFile> candidate,
                        LinkageFile& target, const LinkageLoadOptions& options,
                        std::shared_ptr<const LinkageFile>& file) {
    LinkageLoadResult result;
    LinkageParser parser(source, target, result);
    if (parser.Parse(options)) file = std::move(candidate);
    return result;
}

}  // namespace

LinkageLoadResult LinkageFile::Load(const std::string& path, const LinkageLoadOptions& options,
                                    std::shared_ptr<const LinkageFile>& file) {
    file.reset();
    LinkageSource map;
    const Outcome opened = map.Open(path);
    if (!opened) {
        LinkageLoadResult result;
        result.outcome = Outcome::Refused(opened.Message());
        return result;
    }
    std::shared_ptr<LinkageFile> candidate(new LinkageFile());
    candidate->path_ = path;
    LinkageFile& target = *candidate;
    return Parse(map, std::move(candidate), target, options, file);
}

LinkageLoadResult LinkageFile::LoadBytes(const std::string& name,
                                         std::shared_ptr<const std::vector<uint8_t>> bytes,
                                         const LinkageLoadOptions& options,
                                         std::shared_ptr<const LinkageFile>& file) {
    file.reset();
    LinkageSource map;
    map.Wrap(name, bytes);
    std::shared_ptr<LinkageFile> candidate(new LinkageFile());
    candidate->path_ = name;
    candidate->bytes_ = std::move(bytes);
    LinkageFile& target = *candidate;
    return Parse(map, std::move(candidate), target, options, file);
}

Outcome LinkageFile::OpenSource(LinkageSource& source) const {
    if (bytes_) {
        source.Wrap(path_, bytes_);
        return Outcome::Ok();
    }
    const Outcome opened = source.Open(path_);
    if (!opened) return opened;
    if (const Outcome same = CheckUnchanged(source, source.OpenedStamp(), source.OpenedStamp()); !same) {
        source.Close();
        return same;
    }
    return Outcome::Ok();
}

Outcome LinkageFile::CheckUnchanged(const LinkageSource& source, const FileStamp& open,
                                    const FileStamp& named, const FileStamp& verified) const {
    if (bytes_) return Outcome::Ok();
    if (!open.SameFile(stamp_) || !named.SameFile(stamp_)) {
        return Outcome::FileError(path_ +
                                  " has changed since it was loaded: another file has taken its "
                                  "place.  Load it again.");
    }
    if (open.size < indexedSize_) {
        return Outcome::FileError(path_ + " has changed since it was loaded: it is now " +
                                  Str(static_cast<int64_t>(open.size)) + " bytes long, its records need " +
                                  Str(static_cast<int64_t>(indexedSize_)) + ".  Load it again.");
    }
    // A file written again where it stands keeps its identity; its time of change tells. One that
    // grew since may be a run that goes on writing records after those indexed, when what was read of
    // it is still there.
    if (open.modifiedNs == stamp_.modifiedNs || open == verified) return Outcome::Ok();
    if (open.size <= stamp_.size) {
        return Outcome::FileError(path_ +
                                  " has changed since it was loaded: it was written again.  Load it again.");
    }
    return CheckSamples(source, open.size);
}

Outcome LinkageFile::ForEachPiece(const LinkageSource& source, const Sample& sample,
                                  const std::function<bool(uint64_t, const uint8_t*, size_t)>& piece) const {
    const uint64_t from = sample.offset + sample.bytes.size(), end = sample.offset + sample.length;
    // Never more than kCompareRead at once, whatever the record's length.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min(end - from, kCompareRead)));
    for (uint64_t at = from; at < end;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(end - at, buffer.size()));
        if (const Outcome read = source.Read(at, std::span<uint8_t>(buffer.data(), n)); !read) return read;
        for (size_t p = 0; p < n; p += kDigestBytes) {
            if (!piece(at + p, buffer.data() + p, std::min<size_t>(kDigestBytes, n - p)))
                return Outcome::Ok();
        }
        at += n;
    }
    return Outcome::Ok();
}

Outcome LinkageFile::CheckSamples(const LinkageSource& source, uint64_t size) const {
    const auto writtenAgain = [&](uint64_t from, uint64_t to) {
        const std::string where = to == from ? "byte " + Str(static_cast<int64_t>(from + 1)) + " is"
                                             : "bytes " + Str(static_cast<int64_t>(from + 1)) + " .. " +
                                                   Str(static_cast<int64_t>(to + 1)) + " are";
        return Outcome::FileError(path_ + " has changed since it was loaded: it was written again (" + where +
                                  " no longer what was loaded), and is longer than it was.  Load it again.");
    };
    std::vector<uint8_t> now;
    for (const Sample& sample : samples_) {
        // What is read again lies within the file's length, checked before anything is read.
        if (sample.length > size || sample.offset > size - sample.length) {
            return Outcome::FileError(path_ + " has changed since it was loaded: it is now " +
                                      Str(static_cast<int64_t>(size)) + " bytes long, its records need " +
                                      Str(static_cast<int64_t>(sample.offset + sample.length)) +
                                      ".  Load it again.");
        }
        now.resize(sample.bytes.size());
        if (const Outcome read = source.Read(sample.offset, now); !read) return read;
        const auto differ = std::mismatch(now.begin(), now.end(), sample.bytes.begin());
        if (differ.first != now.end()) {
            const uint64_t at = sample.offset + static_cast<uint64_t>(differ.first - now.begin());
            return writtenAgain(at, at);
        }
        size_t next = 0;
        uint64_t changedAt = 0, changedLength = 0;
        const Outcome read = ForEachPiece(source, sample, [&](uint64_t at, const uint8_t* bytes, size_t n) {
            if (Digest(bytes, n) == sample.digests[next++]) return true;
            changedAt = at, changedLength = n;
            return false;
        });
        if (!read) return read;
        if (changedLength > 0) return writtenAgain(changedAt, changedAt + changedLength - 1);
    }
    return Outcome::Ok();
}

int LinkageFile::WaterbodyOfBranch(int b) const {
    if (b < 1 || b > nbr_) return 1;
    return branchWaterbody_[static_cast<size_t>(b)];
}

int LinkageFile::WaterbodyOfSegment(int i) const {
    if (i < 0 || i > imx_) return WaterbodyOfBranch(1);
    return segmentWaterbody_[static_cast<size_t>(i)];
}

int64_t LinkageFile::BlockOf(int position) const {
    if (!HasParameter(position)) return -1;
    const int64_t cells = static_cast<int64_t>(imx_) * kmx_;
    return 4 + 4 * static_cast<int64_t>(imx_) + static_cast<int64_t>(position) * 4 * cells;
}

std::vector<std::string> LinkageFile::ParameterList() const {
    std::vector<std::string> list = {"Horizontal Velocity", "Vertical Velocity", "Temperature"};
    for (int j = 1; j <= numActive_; ++j) list.push_back(names_[static_cast<size_t>(j)]);
    return list;
}

int LinkageFile::OutflowColumnMap(int c) const {
    const int index = c + 1;
    if (index < 0 || index >= static_cast<int>(outflowColumnMap_.size())) return kNoColumn;
    return outflowColumnMap_[static_cast<size_t>(index)];
}
