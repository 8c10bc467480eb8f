// A linkage file that a model run cuts short, replaces or rewrites under an open reader, and paths that
// are no files: every read ends in a message that names the file, none crashes or hangs.
#include "LinkageSource.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "LinkageReader.h"
#include "LinkageWriter.h"

namespace {

GridPlan Plan(int64_t records) {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{4, 0, 1}, BranchPlan{3, 1, 2}}};
    plan.kmx = 5;
    plan.numConstituents = 2;
    plan.numActive = 2;
    plan.records = records;
    return plan;
}

bool AsksToLoadAgain(const Outcome& status, const std::string& path) {
    return status.kind() == Outcome::Kind::FileError && status.Message().find(path) != std::string::npos &&
           status.Message().find("Load it again") != std::string::npos;
}

// Every kind of read, on a reader whose file was fine when it opened.
struct Read {
    const char* name;
    std::function<Outcome(const LinkageReader&)> read;
};
// A read into room for n values.
template <class F>
Read Into(const char* name, size_t n, F read) {
    return {name, [n, read](const LinkageReader& r) {
                std::vector<float> v(n);
                return read(r, std::span<float>(v));
            }};
}
std::vector<Read> EveryRead() {
    using R = const LinkageReader&;
    using V = std::span<float>;
    return {
        Into("value", 1, [](R r, V v) { return r.ReadValue(5, 2, 3, 3, v[0]); }),
        Into("column", 5, [](R r, V v) { return r.ReadColumn(5, 1, 3, v); }),
        Into("block", 100, [](R r, V v) { return r.ReadBlock(5, 3, v); }),
        Into("surface", 20, [](R r, V v) { return r.ReadSurface(5, v); }),
        Into("jday", 1, [](R r, V v) { return r.ReadJday(5, v[0]); }),
        Into("cell series", 6, [](R r, V v) { return r.ReadCellSeries(0, 3, 3, v); }),
        Into("surface series", 6, [](R r, V v) { return r.ReadSurfaceSeries(4, v); }),
        Into("outflow", 3, [](R r, V v) { return r.ReadOutflowSeries(1, v); }),
    };
}

LinkageContent WithOutflow(int64_t records) {
    LinkageContent content = LinkageWriter::MakeContent(Plan(records));
    content.outflowAnnouncement = -1;
    content.outflowMarker = true;
    content.outflowRecords = 3;
    return content;
}

// A run's linkage file on disk, loaded.
struct RunFile {
    ScratchFolder folder;
    std::string path = folder.File("run.qxl");
    LinkageContent content;
    std::shared_ptr<const LinkageFile> file;

    explicit RunFile(LinkageContent c) : content(std::move(c)) {
        LinkageWriter::WriteFile(path, content);
        LinkageFile::Load(path, {}, file);
    }
    // Writes the content over the file's bytes, as a run that opens it for writing without replacing
    // it, and gives it a new modification time even on a coarse clock; `longer` bytes more make it a
    // run that has gone on writing.
    void RewriteInPlace(const LinkageContent& c, size_t longer = 0) const {
        std::vector<uint8_t> bytes = LinkageWriter::FileBytes(c);
        bytes.resize(bytes.size() + longer, 0);
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_TRUE(f);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        struct timespec times[2] = {{0, UTIME_NOW}, {1, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
};

}  // namespace

// The model run cuts the file short while the view reads it: a read through a memory map would end the
// program with a bus error here.
TEST(LinkageSource, AFileCutShortUnderAnOpenReaderAsksToLoadItAgain) {
    const RunFile run(WithOutflow(6));
    const std::string& path = run.path;
    const LinkageContent& content = run.content;
    ASSERT_TRUE(run.file);
    const auto& file = run.file;
    const auto loadedAt = std::filesystem::last_write_time(path);
    for (const Read& r : EveryRead()) {
        LinkageReader reader;
        ASSERT_TRUE(reader.Open(file));
        ASSERT_TRUE(r.read(reader)) << r.name;
        std::filesystem::resize_file(path, content.HeaderSize() + 2 * content.RecordLength() + 10);
        const Outcome status = r.read(reader);
        EXPECT_TRUE(AsksToLoadAgain(status, path)) << r.name << ": " << status.Message();
        // The next case starts from the whole file as it was loaded.
        LinkageWriter::WriteFile(path, content);
        std::filesystem::last_write_time(path, loadedAt);
    }
}

// A file cut short between the check of its length and the read: the read itself notices.
TEST(LinkageSource, AShortReadAsksToLoadItAgain) {
    const RunFile run(WithOutflow(6));
    LinkageSource source;
    ASSERT_TRUE(source.Open(run.path));
    std::filesystem::resize_file(run.path, 1000);
    std::vector<uint8_t> bytes(8), more(8);
    std::vector<LinkageSource::Piece> pieces = {{100, 8, bytes.data()},
                                                {run.content.HeaderSize() + 40, 8, more.data()}};
    EXPECT_TRUE(AsksToLoadAgain(source.Read(996, bytes), run.path));
    const Outcome status = source.ReadPieces(pieces);
    EXPECT_TRUE(AsksToLoadAgain(status, run.path)) << status.Message();
    EXPECT_NE(status.Message().find("it is now 1000 bytes long"), std::string::npos) << status.Message();
    // Neighbours read as one span that now runs past the end.
    std::vector<LinkageSource::Piece> near = {{980, 8, bytes.data()}, {996, 8, more.data()}};
    EXPECT_TRUE(AsksToLoadAgain(source.ReadPieces(near), run.path));
}

TEST(LinkageSource, AFileReplacedSinceLoadingAsksToLoadItAgain) {
    const RunFile run(WithOutflow(6));
    LinkageReader before;
    ASSERT_TRUE(before.Open(run.file));

    // The run writes a new file beside it and renames it over the old one.
    LinkageWriter::WriteFile(run.folder.File("new.qxl"), WithOutflow(8));
    std::filesystem::rename(run.folder.File("new.qxl"), run.path);
    for (const Read& r : EveryRead()) {
        const Outcome status = r.read(before);
        EXPECT_TRUE(AsksToLoadAgain(status, run.path)) << r.name << ": " << status.Message();
        EXPECT_NE(status.Message().find("another file has taken its place"), std::string::npos) << r.name;
    }
    LinkageReader after;
    EXPECT_TRUE(AsksToLoadAgain(after.Open(run.file), run.path));
    EXPECT_FALSE(after.IsOpen());
}

// Rewritten in place: as long as before, its time of change tells; longer, as a run that has gone on
// writing would leave it, the first record's day is no longer what was loaded.
TEST(LinkageSource, AFileRewrittenInPlaceIsCaughtByItsTimeOrItsDays) {
    const RunFile run(WithOutflow(6));
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(run.file));
    std::vector<float> days(6), values(6);
    const SeriesRequest both[] = {SeriesRequest::Jday(days), SeriesRequest::Value(2, 3, 3, values)};
    ASSERT_TRUE(reader.ReadSeries(both));

    run.RewriteInPlace(run.content);  // the same bytes, the time new
    const Outcome written = reader.ReadSeries(both);
    EXPECT_TRUE(AsksToLoadAgain(written, run.path)) << written.Message();
    EXPECT_NE(written.Message().find("it was written again"), std::string::npos) << written.Message();

    LinkageContent later = run.content;
    later.jday = [](int64_t r) { return 200.0f + static_cast<float>(r); };
    run.RewriteInPlace(later, 4);
    const Outcome status = reader.ReadSeries(both);
    EXPECT_TRUE(AsksToLoadAgain(status, run.path)) << status.Message();
    // The singles 100 and 200 first differ in their third byte.
    EXPECT_NE(status.Message().find("it was written again (byte " +
                                    std::to_string(run.content.HeaderSize() + 3) + " is no longer what was loaded)"),
              std::string::npos)
        << status.Message();
}

// Records longer than one read of the compare (2,000 segments x 40 layers: 1.3 MB a record) are
// compared whole too, a piece at a time: a run still writing is read on, a rerun that differs only in
// the last values of the last record loaded asks to load the file again and names those bytes.
TEST(LinkageSource, LongRecordsAreComparedWholeInPieces) {
    const LinkageContent content = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{2000, 0, 1}}, 40, 3));
    ASSERT_GT(content.RecordLength(), 1u << 20);
    const RunFile run(content);
    ASSERT_TRUE(run.file);
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(run.file));
    const int imx = content.imx, kmx = content.kmx;
    float value = 0;

    LinkageContent grown = content;
    grown.records += 2;
    run.RewriteInPlace(grown, 100);  // two records more and the start of the next
    const Outcome read = reader.ReadValue(2, 3, 1000, 20, value);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(value, content.value(3, 1000, 20, 2));

    LinkageContent rerun = grown;
    rerun.value = [imx, kmx](int p, int i, int k, int64_t r) {
        return LinkageContent::DefaultValue(p, i, k, r) +
               (p == 3 && i == imx && k == kmx && r == 2 ? 11.7f : 0.0f);
    };
    run.RewriteInPlace(rerun, 200);
    const Outcome status = reader.ReadValue(2, 3, 1000, 20, value);
    EXPECT_TRUE(AsksToLoadAgain(status, run.path)) << status.Message();
    const uint64_t recordEnd = content.HeaderSize() + 3 * content.RecordLength();  // counted from 1
    EXPECT_NE(status.Message().find(" .. " + std::to_string(recordEnd) + " are no longer what was loaded"),
              std::string::npos)
        << status.Message();
}

// A named pipe is refused at once: opening it to read would wait for a writer for ever.
TEST(LinkageSource, NamedPipesAndFoldersAreRefusedWithoutOpeningThem) {
    ScratchFolder folder;
    const std::string pipe = folder.File("pipe.qxl");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, folder.Path()}) {
        auto load = std::async(std::launch::async, [path] {
            std::shared_ptr<const LinkageFile> file;
            return LinkageFile::Load(path, {}, file);
        });
        ASSERT_EQ(load.wait_for(std::chrono::seconds(10)), std::future_status::ready) << path;
        const LinkageLoadResult result = load.get();
        EXPECT_EQ(result.outcome.kind(), Outcome::Kind::Refused);
        EXPECT_NE(result.outcome.Message().find(path + " is not a regular file"), std::string::npos)
            << result.outcome.Message();
    }
}

// A batch of series of every kind, from different first records, equals the formulas; a second read
// gives the same from what the reader kept, and a changed file is read afresh.
TEST(LinkageSource, SeriesBatchesReadWhatTheWriterWrote) {
    LinkageContent content = WithOutflow(9);
    content.outflowRecords = 4;
    const RunFile run(content);
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(run.file));

    std::vector<float> a(9), b(5), noCell(9), surface(7), days(9), flow(4), temperature(2);
    const SeriesRequest requests[] = {
        SeriesRequest::Value(4, 4, 3, a),
        SeriesRequest::Value(0, 2, 2, b, 4),
        SeriesRequest::Value(1, 1, 1, noCell),
        SeriesRequest::Surface(6, surface, 2),
        SeriesRequest::Jday(days),
        SeriesRequest::Outflow(-1, flow),
        SeriesRequest::Outflow(0, temperature, 2),
    };
    const auto check = [&](const LinkageContent& c) {
        for (int64_t r = 0; r < 9; ++r) {
            EXPECT_EQ(a[static_cast<size_t>(r)], c.value(4, 4, 3, r));
            EXPECT_EQ(noCell[static_cast<size_t>(r)], -9999.0f);  // a boundary segment: not read
            EXPECT_EQ(days[static_cast<size_t>(r)], c.jday(r));
        }
        for (int64_t r = 0; r < 5; ++r) EXPECT_EQ(b[static_cast<size_t>(r)], c.value(0, 2, 2, r + 4));
        for (int64_t r = 0; r < 7; ++r) EXPECT_EQ(surface[static_cast<size_t>(r)], c.surface(6, r + 2));
        for (int64_t r = 0; r < 4; ++r) EXPECT_EQ(flow[static_cast<size_t>(r)], c.outflowValue(r, 2));
        for (int64_t r = 0; r < 2; ++r)
            EXPECT_EQ(temperature[static_cast<size_t>(r)], c.outflowValue(r + 2, 3));
    };
    ASSERT_TRUE(reader.ReadSeries(requests));
    check(content);
    std::fill(a.begin(), a.end(), 0.0f);
    ASSERT_TRUE(reader.ReadSeries(requests));
    check(content);

    // Rewritten in place with other values but the same days: nothing is taken from before, the
    // reader asks to load the file again, and loaded again it reads the new values.
    content.value = [](int p, int i, int k, int64_t r) {
        return 0.25f + LinkageContent::DefaultValue(p, i, k, r);
    };
    run.RewriteInPlace(content);
    EXPECT_TRUE(AsksToLoadAgain(reader.ReadSeries(requests), run.path));
    std::shared_ptr<const LinkageFile> again;
    ASSERT_TRUE(LinkageFile::Load(run.path, {}, again).IsLoaded());
    ASSERT_TRUE(reader.Open(again));
    ASSERT_TRUE(reader.ReadSeries(requests));
    check(content);

    // A bad request spoils the batch before anything is read.
    std::vector<float> wrong(3, 7.0f);
    const SeriesRequest bad[] = {SeriesRequest::Value(0, 2, 2, wrong), SeriesRequest::Outflow(9, flow)};
    EXPECT_EQ(reader.ReadSeries(bad).kind(), Outcome::Kind::Refused);
    EXPECT_EQ(wrong[0], 7.0f);
}

// Records of a few dozen bytes, more of them than one window of the index scan, and an outflow
// section: every day in its place.
TEST(LinkageSource, ManySmallRecordsAreIndexedInBlocks) {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{1, 0, 1}}};
    plan.kmx = 1;
    plan.numConstituents = plan.numActive = 0;
    plan.records = 70000;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    content.jday = [](int64_t r) { return 1000.0f + 0.01f * static_cast<float>(r); };
    content.outflowMarker = true;
    content.outflowRecords = 5;
    ScratchFolder folder;
    LinkageWriter::WriteFile(folder.File("small.qxl"), content);
    std::shared_ptr<const LinkageFile> file;
    const LinkageLoadResult result = LinkageFile::Load(folder.File("small.qxl"), {}, file);
    ASSERT_TRUE(result.IsLoaded()) << result.outcome.Message();
    ASSERT_EQ(file->SnapshotCount(), 70000);
    for (int64_t r = 0; r < 70000; ++r) ASSERT_EQ(file->SnapshotJday(r), content.jday(r)) << r;
    ASSERT_EQ(file->OutflowCount(), 5);
    for (int64_t r = 0; r < 5; ++r) EXPECT_EQ(file->OutflowJday(r), content.outflowJday(r));

    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    std::vector<float> days(70000);
    const SeriesRequest jdays[] = {SeriesRequest::Jday(days)};
    ASSERT_TRUE(reader.ReadSeries(jdays));
    EXPECT_EQ(days.back(), content.jday(69999));
}
