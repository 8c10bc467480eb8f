// Loading a linkage file from arbitrary bytes must end in a loaded file, a refusal or a question, never
// in a crash, a hang or an allocation the input cannot justify; and every read of a loaded file, by
// every view service, must stay inside it. The bytes are loaded from memory and, as a user loads
// them, from a real file into a slot of the viewer's session, answering the question about a large
// grid Yes or No; both ways must agree on whether the file loads. A loaded file's geometry is finite,
// and a byte appended to the file (a run that goes on writing) leaves it readable.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "LinkageFile.h"
#include "LinkageReader.h"
#include "LinkageSlots.h"
#include "MeasuredData.h"
#include "ModelArrays.h"
#include "ParameterTable.h"
#include "SnapshotField.h"
#include "ViewerSession.h"

namespace {

// Every length, width, thickness, distance and elevation of a loaded file is a finite number.
void CheckGeometry(const LinkageFile& file) {
    const auto finite = [](double v) {
        if (!std::isfinite(v)) __builtin_trap();
    };
    for (int i = 1; i <= file.IMX(); ++i) {
        finite(file.DLX(i));
        finite(file.PHI0(i));
        for (int k = 1; k <= file.KMX(); ++k) {
            finite(file.CellWidth(k, i));
            finite(file.CellDistance(k, i));
            finite(file.CellElevation(k, i));
        }
    }
    for (int w = 1; w <= file.NWB(); ++w)
        for (int k = 1; k <= file.KMX(); ++k) finite(file.LayerThickness(w, k));
}

void ReadEverything(const std::shared_ptr<const LinkageFile>& file) {
    CheckGeometry(*file);
    (void)LinkageDisplay::Of(*file);
    LinkageSlots slotTable;
    ParameterTable table;
    slotTable.Install(1, file, table, {});
    (void)ModelArrays::SegmentDistances(*file);
    (void)ModelArrays::SegmentAtDistance(*file, 100.0f, 0.0f, 1, ModelArrays::kMetres);
    for (int w = 1; w <= file->NWB(); ++w) (void)file->MinBottom(w);

    LinkageReader reader;
    if (!slotTable.OpenReader(1, reader)) return;
    const int64_t records = file->SnapshotCount();
    const size_t cells = static_cast<size_t>(file->IMX()) * static_cast<size_t>(file->KMX());
    std::vector<float> values(std::max<size_t>(cells, static_cast<size_t>(file->IMX())));
    if (records > 0) {
        for (int64_t r : {int64_t{0}, records - 1}) {
            (void)reader.ReadSurface(r, values);
            for (int p = 0; p < file->ParameterCount(); ++p) (void)reader.ReadBlock(r, p, values);
        }
        std::vector<float> series(static_cast<size_t>(records));
        (void)reader.ReadCellSeries(file->ParameterCount() - 1, file->IMX(), file->KMX(), series);
        (void)reader.ReadSurfaceSeries(1, series);

        SnapshotField field;
        FieldExtremes extremes;
        if (ReadSnapshotField(reader, 2, records - 1, field, extremes)) {
            std::vector<float> averages;
            SectionAverage(*file, field, -9999.0f, averages, extremes);
        }
        CompareData data;
        data.columnRow = {2};
        MeasuredProfile profile;
        profile.depth = {0.5f, 2.0f, 10.0f};
        profile.value = {10.0f, 11.0f, 12.0f};
        ProfileComparison comparison;
        (void)comparison.Compare(reader, 0, 2, file->US(1), 100.0f, profile, data, 0);
    }
    const int64_t outflow = file->OutflowCount();
    if (outflow > 0) {
        std::vector<float> series(static_cast<size_t>(outflow));
        for (int c = -1; c <= file->NumActive(); ++c) (void)reader.ReadOutflowSeries(c, series);
        std::vector<float> record(static_cast<size_t>(file->NumActive()) + 4);
        (void)reader.ReadOutflowRecord(outflow - 1, record);
    }
}

}  // namespace

// One session for the run, started without a settings file, as the viewer is before a file is loaded.
ViewerSession& Session() {
    static ViewerSession* session = [] {
        auto* s = new ViewerSession("/nonexistent/qx-fuzz/QX_NVL.ini");
        std::vector<Notice> notices;
        s->Start({}, {}, "/", notices);
        return s;
    }();
    return *session;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    LinkageLoadOptions options;
    options.acceptLargeGrid = true;
    std::shared_ptr<const LinkageFile> file;
    const LinkageLoadResult result = LinkageFile::LoadBytes("fuzz.qxl", bytes, options, file);
    if (result.IsLoaded() != (file != nullptr)) __builtin_trap();
    // Not loaded means refused with a message, or a question about a large grid.
    if (!file && !(result.outcome.IsFailure() && !result.outcome.Message().empty()) &&
        !result.NeedsConfirmation())
        __builtin_trap();
    if (file) ReadEverything(file);

    // The same bytes as a file the user picks for slot 1.
    const std::string path = (FuzzFolder() / "fuzz.qxl").string();
    WriteInput(path, data, size);
    ViewerSession& session = Session();
    const bool yes = size % 2 == 0;
    bool asked = false;
    const Outcome browsed = session.Browse(1, path, [&](const std::string& question) {
        if (question.empty()) __builtin_trap();
        asked = true;
        return yes;
    });
    if (asked && !yes) {
        if (!browsed.IsCancelled() || session.SlotLoaded(1)) __builtin_trap();
    } else if (browsed.IsOk() != (file != nullptr) || session.SlotLoaded(1) != (file != nullptr)) {
        __builtin_trap();
    }
    if (session.SlotLoaded(1)) {
        ReadEverything(session.Slots.File(1));
        // A run that goes on writing appends: the file stays the one loaded.
        if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
            std::fputc(0, f);
            std::fclose(f);
        }
        LinkageReader reader;
        if (!session.Slots.OpenReader(1, reader)) __builtin_trap();
    }
    session.ClearSlot(1);
    return 0;
}
