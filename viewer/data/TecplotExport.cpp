/*
 * Writes chosen snapshot records of one parameter of a linkage file as a Tecplot text file of
 * brick elements, one zone per branch per snapshot. Export reads each selected record with
 * ReadSnapshotField and passes it to Writer. Writer lays the branches out in a plan: branch 1
 * starts at the origin, and each branch joining a segment is placed beside that segment while the
 * first exported snapshot is laid out. Those placements are kept for all later snapshots. The text
 * collects in Output's buffer, goes out through SafeSave in pieces, and is committed only after
 * the last snapshot.
 */
#include "TecplotExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Formatting.h"
#include "SafeSave.h"
#include "SnapshotField.h"

namespace {

constexpr double kPi = 3.14159265358979;
// Columns on a node line start at multiples of this width; see PadToZone.
constexpr size_t kZone = 14;            // print zone width
// FlushIfFull writes the buffer once it holds at least this many bytes. Open reserves twice as
// much, so a cell's lines appended past the threshold fit.
constexpr size_t kFlushSize = 1 << 20;  // write the buffer out beyond this

// One number as it stands on a line: a blank (or the minus sign), the digits, a blank.
struct Item {
    char text[32];
    uint8_t length = 0;

    // A value that is not negative (NaN included, since v < 0 is false for it) gets a leading
    // blank where a negative value has its minus sign. The digits are FormatSingle's, and a
    // trailing blank follows.
    explicit Item(float v) {
        // -0.0f compares equal to 0.0f, so this assignment stores +0 and the formatter never sees
        // a negative zero.
        if (v == 0.0f) v = 0.0f;  // no "-0"
        char* p = text;
        if (!(v < 0.0f)) *p++ = ' ';
        p += General_Utilities::FormatSingle(p, v);
        *p++ = ' ';
        length = static_cast<uint8_t>(p - text);
    }
};

// The output file, saved by qx::SaveFile's rules: the text goes out in pieces of about kFlushSize and
// replaces the target only when complete.
class Output {
  public:
    Outcome Open(const std::string& path) {
        save_ = std::make_unique<qx::SafeSave>(path);
        // A failed Begin is returned as it is; the buffer is left unreserved and nothing is
        // written.
        if (Outcome begun = save_->Begin(); !begun) return begun;
        buffer_.reserve(2 * kFlushSize);
        return Outcome::Ok();
    }

    std::string& Buffer() { return buffer_; }

    // True when the buffer was below the threshold or its piece was written; false leaves the
    // reason in failure_.
    bool FlushIfFull() {
        if (buffer_.size() < kFlushSize) return true;
        return Flush();
    }

    // The rest of the buffer goes out first. If that write fails, the commit is not attempted and
    // the write's failure is returned.
    Outcome Commit() {
        if (!Flush()) return failure_;
        return save_->Commit();
    }

    // Why the last piece could not be written.
    const Outcome& Failure() const { return failure_; }
    // What an export given up now leaves at its path (SafeSave::WhatIsLeft).
    std::string WhatIsLeft() const { return save_->WhatIsLeft(); }

  private:
    // The buffer is cleared whether the write succeeded or not, so after a failure the text is
    // gone and the export must stop.
    bool Flush() {
        if (buffer_.empty()) return true;
        failure_ = save_->Write(buffer_);
        buffer_.clear();
        return failure_.IsOk();
    }

    std::unique_ptr<qx::SafeSave> save_;
    std::string buffer_;
    Outcome failure_;
};

void Append(std::string& out, const Item& item) {
    out.append(item.text, item.length);
}

// Blanks up to the next print zone of the line that starts at lineStart.
void PadToZone(std::string& out, size_t lineStart) {
    const size_t column = out.size() - lineStart;
    // Rounds the column up to a multiple of kZone. A line of 11 characters gets 3 blanks to reach
    // 14, one of 14 gets none, and one of 15 gets 13 to reach 28.
    const size_t next = (column + kZone - 1) / kZone * kZone;
    out.append(next - column, ' ');
}

void AppendInteger(std::string& out, int64_t v) {
    // 24 characters hold any int64_t: at most 19 digits and a sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

struct Point {
    float x = 0.0f, y = 0.0f;
};

// Origin and angle of a branch in the plan.
struct Placement {
    Point origin;
    float angle = 0.0f;
};

class Writer {
  public:
    Writer(const LinkageFile& file, const TecplotOptions& options, Output& out)
        : file_(file), options_(options), out_(out) {
        // Placements are indexed by branch, corners_ and joining_ by segment; index 0 is unused in
        // each.
        const size_t nbr = static_cast<size_t>(file.NBR());
        placement_.assign(nbr + 1, Placement{});
        zonePlacement_.assign(nbr + 1, Placement{});
        corners_.assign(static_cast<size_t>(file.IMX()) + 1, {});
        joining_.assign(static_cast<size_t>(file.IMX()) + 1, 0);
        // Going from the highest branch down lets a lower number overwrite a higher one, so a
        // segment joined by several branches keeps the lowest. DHS values outside 1 .. IMX are
        // ignored.
        for (int b = file.NBR(); b >= 1; --b) {
            const int i = file.DHS(b);
            if (i >= 1 && i <= file.IMX()) joining_[static_cast<size_t>(i)] = b;  // the lowest number wins
        }
        // total_ is the summed length of all segments; a hundredth of it is how far a joining
        // branch starts from the segment it joins.
        for (int i = 1; i <= file.IMX(); ++i) total_ += file.DLX(i);
    }

    bool Snapshot(int64_t t, bool first, const SnapshotField& field) {
        // Branch 1 starts at the origin at an angle of about pi/2 for every snapshot. Other
        // branches get placements only from Corners with join set, that is on the first snapshot.
        placement_[1] = Placement{Point{}, static_cast<float>(3.1416 / 2.0)};
        for (int b = 1; b <= file_.NBR(); ++b) {
            // Zone copies placement_[b] into zonePlacement_ as it stands when branch b's first
            // zone is written. Only placements set while lower-numbered branches were laid out
            // take effect.
            if (!Zone(b, t, first, field)) return false;
        }
        return true;
    }

    // Why the export stopped, when it was not the output: a cell placed at no finite position.
    const Outcome& Problem() const { return problem_; }

  private:
    // Corners of segment i of layer k for a branch placed at p, laid out from (x, y); advances (x, y) and
    // places the branches that join segment i when `join` is set.
    void Corners(int k, int i, const Placement& p, Point& at, bool join) {
        float st, ct, sf, cf;
        // With pvOption 1 the whole branch follows its placement angle. Sin and cos are rounded to
        // five decimals, so cos(1.5708) becomes 0. Otherwise each segment follows its own PHI0.
        // (st, ct) points along the segment and (sf, cf) across it.
        if (options_.pvOption == 1) {
            st = static_cast<float>(std::round(std::sin(p.angle) * 1e5) / 1e5);
            ct = static_cast<float>(std::round(std::cos(p.angle) * 1e5) / 1e5);
            sf = static_cast<float>(std::sin(p.angle + 1.5708));
            cf = static_cast<float>(std::cos(p.angle + 1.5708));
        } else {
            const double theta = file_.PHI0(i);
            st = static_cast<float>(std::sin(theta));
            ct = static_cast<float>(std::cos(theta));
            sf = static_cast<float>(std::sin(theta + kPi / 2.0));
            cf = static_cast<float>(std::cos(theta + kPi / 2.0));
        }
        const float w = options_.segWidVar ? file_.CellWidth(k, i) * options_.segWidExag : options_.segFixed;
        const float dlx = file_.DLX(i);
        std::array<Point, 4>& c = corners_[static_cast<size_t>(i)];
        // With st = 1, ct = 0, sf ≈ 0, cf = -1, w = 10, dlx = 100 and at = (0, 0), the corners are
        // about (0, -5), (100, -5), (100, 5) and (0, 5), and at moves to (100, 0).
        c[0] = {at.x + w / 2.0f * sf, at.y + w / 2.0f * cf};
        c[1] = {c[0].x + dlx * st, c[0].y + dlx * ct};
        c[2] = {c[1].x - w * sf, c[1].y - w * cf};
        c[3] = {c[2].x - dlx * st, c[2].y - dlx * ct};
        const int joining = join ? joining_[static_cast<size_t>(i)] : 0;
        if (joining > 0) {
            Placement& q = placement_[static_cast<size_t>(joining)];
            const float reach = total_ / 100.0f;
            // When the segment's PHI0 plus pi exceeds the PHI0 of the joining branch's DS segment,
            // the branch starts beyond the c0–c1 side, turned a quarter turn up. Otherwise it
            // starts beyond the c2–c3 side, turned a quarter turn down. Either way it starts
            // total_/100 out from that side's midpoint.
            if (file_.PHI0(i) + kPi > file_.PHI0(file_.DS(joining))) {
                q.origin = {(c[0].x + c[1].x) / 2.0f + reach * sf, (c[0].y + c[1].y) / 2.0f + reach * cf};
                q.angle = static_cast<float>(p.angle + kPi / 2.0);
            } else {
                q.origin = {(c[2].x + c[3].x) / 2.0f - reach * sf, (c[2].y + c[3].y) / 2.0f - reach * cf};
                q.angle = static_cast<float>(p.angle - kPi / 2.0);
            }
        }
        at.x += st * dlx;
        at.y += ct * dlx;
    }

    bool Zone(int b, int64_t t, bool first, const SnapshotField& field) {
        const int us = file_.US(b), ds = file_.DS(b), kmx = file_.KMX();
        int64_t cells = 0;
        for (int k = 1; k <= kmx; ++k) {
            for (int i = us; i <= ds; ++i) cells += file_.HasCell(k, i) ? 1 : 0;
        }
        // With a single branch, each snapshot after the first takes X, Y and Z from the zone
        // before through D=(1,2,3), and writes only each node's value.
        const bool shared = !first && file_.NBR() == 1;  // coordinates from the zone before
        if (first) zonePlacement_[static_cast<size_t>(b)] = placement_[static_cast<size_t>(b)];
        const Placement& p = zonePlacement_[static_cast<size_t>(b)];

        std::string& out = out_.Buffer();
        out += "Zone N= ";
        // Eight nodes per brick: N counts nodes, E elements.
        AppendInteger(out, 8 * cells);
        out += ", E= ";
        AppendInteger(out, cells);
        out +=
            shared ? ", D=(1,2,3), F=FEPOINT, ET=BRICK, T=\"Branch " : ", F=FEPOINT, ET=BRICK, T=\"Branch ";
        AppendInteger(out, b);
        out += ", ";
        out += General_Utilities::FormatGrouped(file_.SnapshotJday(t), 3);
        out += "\"\r\n";

        // Corners are recomputed for each layer because cell widths may differ by layer. Segments
        // run from DS(b) back to US(b), moving at along by each segment's length.
        for (int k = 1; k <= kmx; ++k) {
            if (!shared) {
                Point at = p.origin;
                for (int i = ds; i >= us; --i) Corners(k, i, p, at, first);
            }
            for (int j = ds; j >= us; --j) {
                if (!file_.HasCell(k, j)) continue;
                const float h = file_.LayerThickness(file_.WaterbodyOfSegment(j), k);
                // A cell whose CellElevation plus half its layer thickness is not below its
                // segment's surface elevation gets gridInvalid instead of its value.
                const float value =
                    file_.CellElevation(k, j) + h / 2.0 < field.surface[static_cast<size_t>(j)]
                        ? field.At(k, j)
                        : options_.gridInvalid;
                const Item v(value);
                if (shared) {
                    for (int n = 0; n < 8; ++n) {
                        Append(out, v);
                        out += "\r\n";
                    }
                } else {
                    const float zc = file_.CellCentre(k, j);
                    const std::array<Point, 4>& c = corners_[static_cast<size_t>(j)];
                    // Lengths and widths of a file are finite, yet their sums and products may not be
                    // (a segment 1E+38 long): a node at infinity is no place for a brick.
                    bool finite = std::isfinite(zc - h / 2.0f) && std::isfinite(zc + h / 2.0f);
                    // A cell with any non-finite corner or level stops the export before any of
                    // its nodes is written.
                    for (const Point& corner : c) finite = finite && std::isfinite(corner.x) && std::isfinite(corner.y);
                    if (!finite) {
                        problem_ = Outcome::Refused(
                            "The Tecplot file was not written: the cell of layer " + std::to_string(k) +
                            " of segment " + std::to_string(j) + " (branch " + std::to_string(b) +
                            ") of " + file_.Path() +
                            " lies at no finite place in the plan (its lengths, widths or elevations are "
                            "too large); " + out_.WhatIsLeft() + ".");
                        return false;
                    }
                    // The four corners are written at the bottom level zc - h/2 and then again at
                    // the top. Each line holds X, Y, Z and the value, starting at 14-wide zones.
                    const Item z[2] = {Item(zc - h / 2.0f), Item(zc + h / 2.0f)};
                    const Item xy[4][2] = {{Item(c[0].x), Item(c[0].y)},
                                           {Item(c[1].x), Item(c[1].y)},
                                           {Item(c[2].x), Item(c[2].y)},
                                           {Item(c[3].x), Item(c[3].y)}};
                    for (int level = 0; level < 2; ++level) {
                        for (int corner = 0; corner < 4; ++corner) {
                            const size_t start = out.size();
                            Append(out, xy[corner][0]);
                            PadToZone(out, start);
                            Append(out, xy[corner][1]);
                            PadToZone(out, start);
                            Append(out, z[level]);
                            PadToZone(out, start);
                            Append(out, v);
                            out += "\r\n";
                        }
                    }
                }
                // Checked after each cell so the buffer stays near kFlushSize; a failed write
                // stops at once with its reason kept in Output.
                if (!out_.FlushIfFull()) return false;
            }
        }
        // Brick c uses nodes 8c-7 .. 8c, the eight lines of the c-th cell written above; cell 2
        // uses nodes 9 .. 16. cells counts the same HasCell cells in the same loops.
        for (int64_t c = 1; c <= cells; ++c) {
            for (int64_t node = 8 * c - 7; node <= 8 * c; ++node) {
                out += ' ';
                AppendInteger(out, node);
                out += ' ';
            }
            out += "\r\n";
            if (!out_.FlushIfFull()) return false;
        }
        return true;
    }

    const LinkageFile& file_;
    const TecplotOptions& options_;
    Output& out_;
    std::vector<Placement> placement_, zonePlacement_;
    std::vector<std::array<Point, 4>> corners_;
    std::vector<int> joining_;
    float total_ = 0.0f;
    Outcome problem_;
};

}  // namespace

namespace TecplotExport {

Outcome Export(const std::string& path, const LinkageReader& reader, const TecplotOptions& options) {
    if (!reader.IsOpen()) return Outcome::Refused("The linkage file is not open for reading.");
    const LinkageFile& file = reader.File();
    // Checked before the output is opened, so an unknown position never starts a save.
    if (!file.HasParameter(options.position)) {
        return Outcome::Refused(file.Path() + ": the parameter list has no position " +
                                std::to_string(options.position) + ".");
    }
    Output out;
    if (auto s = out.Open(path); !s) return s;
    out.Buffer() += "TITLE = \"DATA SET TITLE\"\r\nVARIABLES = \"X\", \"Y\", \"Z\", \"VAR\"\r\n";
    Writer writer(file, options, out);
    SnapshotField field;
    FieldExtremes extremes;
    bool first = true;
    // Records beyond the shorter of the file's snapshot count and the selection list are not
    // exported.
    const int64_t count =
        std::min<int64_t>(file.SnapshotCount(), static_cast<int64_t>(options.snapshots.size()));
    for (int64_t t = 0; t < count; ++t) {
        // first stays true until a selected record has been written, so placements come from the
        // first exported snapshot, not from record 0.
        if (!options.snapshots[static_cast<size_t>(t)]) continue;
        if (auto s = ReadSnapshotField(reader, options.position, t, field, extremes); !s) return s;
        // False means either a cell at no finite place (Problem) or a failed write (Output's
        // Failure); either way nothing is committed.
        if (!writer.Snapshot(t, first, field)) return writer.Problem().IsFailure() ? writer.Problem() : out.Failure();
        first = false;
    }
    // With no snapshot selected, the committed file holds only the title and variable lines.
    return out.Commit();
}

}  // namespace TecplotExport
