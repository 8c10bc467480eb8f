/*
 * Fills and empties the four slots of loaded linkage files and builds the texts the main window
 * shows for one. Load reads a file through LinkageFile::Load and hands a loaded file to Install,
 * or clears the slot when loading failed. Install writes the file's constituent captions and units
 * into the shared ParameterTable, may reset plot ranges, sizes the per-branch tables, and only
 * then stores the file. OpenReader opens a reader only on a slot that holds a file, and
 * LinkageDisplay::Of turns a file's counts, branches, JDAY ranges and parameter list into strings.
 */
#include "LinkageSlots.h"

#include <cmath>

#include "Formatting.h"

namespace {

// Plot ranges of the constituent rows after a load: an age runs from 0 to the simulated span in whole
// days, anything else from 0 to 1.
void ResetConstituentRanges(const LinkageFile& file, ParameterTable& table) {
    for (int j = 1; j <= file.NumActive(); ++j) {
        // Constituent j sits in table row j + 2; the rows below 3 are not touched here.
        ParameterRow& row = table.Row(j + 2);
        row.Min = 0.0f;
        row.Max = 1.0f;
        row.MajInt = 0.1f;
        // Every constituent first gets 0 .. 1 with a step of 0.1; only a constituent named "age"
        // (in any case) of a file with snapshots goes on to the span.
        if (!General_Utilities::EqualsIgnoreCase(file.ConstituentName(j), "age") || file.SnapshotCount() == 0)
            continue;
        // For example, JDAYs 0.0 to 364.5 give a span of 364.5, which nearbyint rounds to 364
        // under the default rounding mode: Max 364, MajInt 36.4.
        const float span = file.SnapshotJday(file.LastSnapshotIndex()) - file.SnapshotJday(0);
        const float days = std::nearbyint(span);             // halves to even
        // A NaN or infinite span also keeps the 0 .. 1 range.
        if (days == 0.0f || !std::isfinite(days)) continue;  // a zero span would give a zero axis
        row.Max = days;
        row.MajInt = days / 10.0f;
    }
}

}  // namespace

LinkageLoadResult LinkageSlots::Load(int slot, const std::string& path, ParameterTable& table,
                                     const LinkageSlotOptions& options) {
    // A slot outside 1 .. kSlotCount is refused before any file is read.
    if (!ValidSlot(slot)) {
        LinkageLoadResult result;
        result.outcome = Outcome::Refused("There is no file slot " + std::to_string(slot) + ".");
        return result;
    }
    std::shared_ptr<const LinkageFile> file;
    LinkageLoadOptions loadOptions;
    loadOptions.acceptLargeGrid = options.acceptLargeGrid;
    LinkageLoadResult result = LinkageFile::Load(path, loadOptions, file);
    if (result.IsLoaded()) {
        Install(slot, std::move(file), table, options);
    } else {
        // A failed load also drops the file the slot held before.
        Clear(slot);
    }
    return result;
}

void LinkageSlots::Install(int slot, std::shared_ptr<const LinkageFile> file, ParameterTable& table,
                           const LinkageSlotOptions& options) {
    if (!ValidSlot(slot)) return;
    if (!file) {
        Clear(slot);
        return;
    }
    // The other slots are emptied before slot 1's own file is replaced below.
    if (slot == 1 && !options.loadingFiles && !options.keepOtherSlots) {
        for (int s = 2; s <= kSlotCount; ++s) Clear(s);
    }
    const size_t index = static_cast<size_t>(slot);
    // The table is grown before any constituent row is written.
    table.Grow(file->NumConstituents());
    for (int j = 1; j <= file->NumActive(); ++j) {
        table.Row(j + 2).Caption = file->ConstituentName(j);
        table.Row(j + 2).Units = file->ConstituentUnits(j);
    }
    if (!options.loadingFiles) ResetConstituentRanges(*file, table);
    // NBR + 1 entries, so that branch b sits at index b; index 0 is unused.
    mouthRM_[index].assign(static_cast<size_t>(file->NBR()) + 1, kNotSet);
    angle_[index].assign(static_cast<size_t>(file->NBR()) + 1, kNotSet);
    numConstituents_ = file->NumConstituents();
    lastLoaded_ = slot;
    // The file is stored last, after the table and the branch arrays match it.
    files_[index] = std::move(file);
}

void LinkageSlots::Clear(int slot) {
    if (!ValidSlot(slot)) return;
    const size_t index = static_cast<size_t>(slot);
    files_[index].reset();
    mouthRM_[index].clear();
    angle_[index].clear();
}

std::shared_ptr<const LinkageFile> LinkageSlots::File(int slot) const {
    if (!ValidSlot(slot)) return nullptr;
    return files_[static_cast<size_t>(slot)];
}

Outcome LinkageSlots::OpenReader(int slot, LinkageReader& reader) const {
    if (!IsLoaded(slot)) {
        // The reader is closed as well, so it is not left open on a file it had before.
        reader.Close();
        return Outcome::Refused("File slot " + std::to_string(slot) + " holds no linkage file.");
    }
    return reader.Open(files_[static_cast<size_t>(slot)]);
}

namespace {

std::string SegmentCount(int n) {
    // "#" followed by the count, for example "#12".
    std::string text(1, '#');
    text += std::to_string(n);
    return text;
}

}  // namespace

LinkageDisplay LinkageDisplay::Of(const LinkageFile& file) {
    using General_Utilities::FitText;
    using General_Utilities::FormatGrouped;
    LinkageDisplay d;
    d.title = file.Title(1);
    d.waterBodies = std::to_string(file.NWB());
    d.branches = std::to_string(file.NBR());
    d.segments = std::to_string(file.IMX());
    d.layers = std::to_string(file.KMX());
    for (int w = 1; w <= file.NWB(); ++w) {
        // Water body w holds branches BS(w) .. BE(w); a branch with US 2 and DS 13 has 13 - 2 + 1
        // = 12 segments, shown as "#12".
        for (int b = file.BS(w); b <= file.BE(w); ++b) {
            const int* width = kBranchFieldWidths;
            d.branchLines.push_back(FitText(std::to_string(w), width[0]) +
                                    FitText(std::to_string(b), width[1]) +
                                    FitText(std::to_string(file.US(b)), width[2]) +
                                    FitText(std::to_string(file.DS(b)), width[3]) +
                                    FitText(SegmentCount(file.DS(b) - file.US(b) + 1), width[4]));
        }
    }
    d.parameterList = file.ParameterList();
    d.outletStart = d.outletStop = "NA";
    d.timeStart = d.timeStop = "NA";
    if (file.SnapshotCount() > 0) {
        d.timeStart = FormatGrouped(file.SnapshotJday(0), 2);
        d.timeStop = FormatGrouped(file.SnapshotJday(file.LastSnapshotIndex()), 2);
    }
    d.snapshotCount = std::to_string(file.LastSnapshotIndex());
    if (file.OutflowCount() > 0) {
        // Outflow JDAYs are formatted with FormatFixed, snapshot JDAYs with FormatGrouped.
        d.outletStart = General_Utilities::FormatFixed(file.OutflowJday(0), 2, 0);
        d.outletStop = General_Utilities::FormatFixed(file.OutflowJday(file.OutflowCount() - 1), 2, 0);
    }
    return d;
}
