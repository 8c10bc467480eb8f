// Metafiles of the sample page, written as files and read back record by record with libUEMF's own
// record checks and accessors. The files stay in test-output/ for other programs to open.
#include <gtest/gtest.h>
#include <uemf_safe.h>
#include <uemf_utf.h>
#include <uwmf.h>  // with uemf.h

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Chart.h"
#include "RecordingChart.h"
#include "SamplePlot.h"

using namespace Plotting_Module;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; if the file cannot be opened the result is empty, so callers
// check the size before casting bytes to a header.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sample page recorded at 600 units per inch on a page of 10 x 7.5 inches.
std::shared_ptr<const Metafile> RecordSample(Chart& chart, PlotPicture& picture) {
    // The output state is set before BeginPlot so the sample's drawing goes into the metafile that
    // CloseMetafile returns; 10 x 7.5 inches at 600 units per inch gives the 6000 x 4500 extents
    // checked below.
    chart.State.OutputState = PlotOutputState::Metafile;
    const Outcome begun = chart.BeginPlot(picture, 10, 7.5);
    EXPECT_TRUE(begun.IsOk()) << begun.Message();
    chart.SetPlotScale(picture, 0, 7.5, 10, 0);
    SamplePlot::DrawPlot(chart, 10, 7.5);
    return chart.CloseMetafile();
}

class MetafileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(QX_TEST_OUTPUT);
        // Zero margins let the recording span the whole page, so the frame checks expect exactly
        // 10 x 7.5 inches.
        page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
        recording = RecordSample(chart, picture);
        ASSERT_NE(recording, nullptr);
    }
    // EndPlot runs after each test body, once the recording has been saved.
    void TearDown() override { chart.EndPlot(); }

    // page is declared before chart because members are built in declaration order and chart is
    // constructed from page.
    General_Utilities::PageSetup page;
    Chart chart{page};
    // 960 x 720 pixels at 96 per inch is the same 10 x 7.5 inch page.
    PlotPicture picture{QSize(960, 720), 96, 96};
    std::shared_ptr<const Metafile> recording;
};

}  // namespace

TEST_F(MetafileFiles, EnhancedMetafileReadsBackRecordByRecord) {
    const fs::path path = fs::path(QX_TEST_OUTPUT) / "sample-plot.emf";
    const Outcome saved = chart.SavePictureMetafile(path, recording.get());
    ASSERT_TRUE(saved.IsOk()) << saved.Message();
    const std::string bytes = ReadAll(path);
    // The size check comes first so the header cast below stays inside the buffer.
    ASSERT_GE(bytes.size(), sizeof(U_EMRHEADER));

    const auto* header = reinterpret_cast<const U_EMRHEADER*>(bytes.data());
    EXPECT_EQ(header->emr.iType, uint32_t(U_EMR_HEADER));
    EXPECT_EQ(header->dSignature, uint32_t(U_ENHMETA_SIGNATURE));
    // nBytes must equal the file's length, so the header and the records agree on the total size.
    EXPECT_EQ(header->nBytes, bytes.size());
    EXPECT_EQ(header->rclFrame.right, 25400);  // 10 inches in 0.01 mm
    // 7.5 inches is 19050 hundredths of a millimetre.
    EXPECT_EQ(header->rclFrame.bottom, 19050);
    // Bounds are inclusive device units: 10 inches at 600 per inch is 6000 units, so the last one
    // is 5999.
    EXPECT_EQ(header->rclBounds.right, 5999);
    // The description: maker, program, and the closing NULs.
    std::u16string description(reinterpret_cast<const char16_t*>(bytes.data() + header->offDescription),
                               header->nDescription);
    // nDescription counts UTF-16 units, 19 here, so the length is passed explicitly to keep the
    // embedded and closing NULs in the compared string.
    EXPECT_EQ(description, std::u16string(u"QX Tools\0ZE_Vuzo3\0\0", 19));

    std::map<uint32_t, int> types;
    std::set<std::string> texts;
    uint32_t records = 0;
    size_t off = 0;
    uint32_t last = 0;
    // Each record is checked by libUEMF before any field is read, and stepping by nSize must land
    // exactly on the end of the file.
    while (off < bytes.size()) {
        const char* record = bytes.data() + off;
        ASSERT_TRUE(U_emf_record_safe(record)) << "record " << records << " at " << off;
        const auto* emr = reinterpret_cast<const U_EMR*>(record);
        // A size below the 8-byte type-and-size header would leave off unchanged or misaligned and
        // stall the walk.
        ASSERT_GE(emr->nSize, 8u);
        ++types[emr->iType];
        last = emr->iType;
        if (emr->iType == U_EMR_EXTTEXTOUTW) {
            const auto* t = reinterpret_cast<const U_EMREXTTEXTOUTW*>(record);
            // offString is relative to the record's start and nChars counts UTF-16 units; the
            // converted string is allocated by libUEMF and released with std::free.
            char* utf8 = U_Utf16leToUtf8(reinterpret_cast<const uint16_t*>(record + t->emrtext.offString),
                                         t->emrtext.nChars, nullptr);
            ASSERT_NE(utf8, nullptr);
            texts.insert(utf8);
            std::free(utf8);
        }
        off += emr->nSize;
        ++records;
    }
    // The records must tile the file exactly, their count must match the header's nRecords, and
    // the last one must be EOF.
    EXPECT_EQ(off, bytes.size());
    EXPECT_EQ(header->nRecords, records);
    EXPECT_EQ(last, uint32_t(U_EMR_EOF));
    // Only lower bounds are checked, so the test catches a record kind going missing without
    // fixing exact counts.
    EXPECT_GT(types[U_EMR_POLYLINE16], 50);
    EXPECT_GT(types[U_EMR_POLYGON16], 10);
    EXPECT_GT(types[U_EMR_ELLIPSE], 3);
    EXPECT_GT(types[U_EMR_EXTCREATEFONTINDIRECTW], 2);
    // Text stays text.
    for (const char* expected :
         {"Elapsed Time (days)", "Concentration (mg/l)", "Temperature (C)", "Spill event",
          "Sample reservoir, segment 12", "1200 Riverbank Road, Suite 3", "10   ", "-2"})
        EXPECT_TRUE(texts.count(expected)) << expected;
}

TEST_F(MetafileFiles, SizedMetafileScalesItsFrameAndPicture) {
    chart.ExportDpi = 300;
    const fs::path path = fs::path(QX_TEST_OUTPUT) / "sample-plot-sized.emf";
    // 3000 x 2250 units at the recording's 600 per inch is a 5 x 3.75 inch picture.
    ASSERT_TRUE(chart.SavePictureMetafileSized(path, recording.get(), 3000, 2250).IsOk());
    const std::string bytes = ReadAll(path);
    const auto* header = reinterpret_cast<const U_EMRHEADER*>(bytes.data());
    EXPECT_EQ(header->rclFrame.right, 12700);  // the frame at 300 / 600
    // The bounds end one unit before the 3000-unit width.
    EXPECT_EQ(header->rclBounds.right, 2999);
}

// A hatched line style's pen goes into an enhanced metafile as a hatched pen of the line's colour.
TEST(MetafileWriter, HatchedLinesWriteAHatchedPen) {
    fs::create_directories(QX_TEST_OUTPUT);
    RecordingChart rc;
    rc.Begin(4, 1);
    rc.chart.SetPlotScale(rc.picture, 0, 1, 4, 0);
    LineStyle hatched;
    hatched.LineThickness = 0.3f;
    hatched.LineColor = General_Utilities::ColorRed;
    // The hatch index 5 must come out unchanged as the pen's elpHatch.
    hatched.LineHatch = 5;
    rc.chart.SetLineStyle(hatched);
    rc.chart.PlotTo(0.5, 0.5, 3);
    rc.chart.PlotTo(3.5, 0.5, 2);
    const auto m = rc.chart.CloseMetafile();
    const fs::path path = fs::path(QX_TEST_OUTPUT) / "hatched-line.emf";
    ASSERT_TRUE(rc.chart.SavePictureMetafile(path, m.get()).IsOk());
    rc.chart.EndPlot();
    const std::string bytes = ReadAll(path);
    int hatchedPens = 0;
    // The guard keeps the 8-byte record header readable, and the nSize check stops the walk on a
    // size that would not advance it.
    for (size_t off = 0; off + 8 <= bytes.size();) {
        const auto* emr = reinterpret_cast<const U_EMR*>(bytes.data() + off);
        if (emr->nSize < 8) break;
        if (emr->iType == U_EMR_EXTCREATEPEN) {
            const auto* pen = reinterpret_cast<const U_EMREXTCREATEPEN*>(bytes.data() + off);
            if (pen->elp.elpBrushStyle == U_BS_HATCHED) {
                ++hatchedPens;
                EXPECT_EQ(pen->elp.elpHatch, 5u);
                // ColorRed is written with a red channel of 128.
                EXPECT_EQ(pen->elp.elpColor.Red, 128);
            }
        }
        off += emr->nSize;
    }
    // Both segments of the line must share a single hatched pen.
    EXPECT_EQ(hatchedPens, 1);
}

TEST_F(MetafileFiles, WindowsMetafileReadsBackRecordByRecord) {
    const fs::path path = fs::path(QX_TEST_OUTPUT) / "sample-plot.wmf";
    const Outcome saved = chart.SavePictureMetafile(path, recording.get(), MetafileFormat::Wmf);
    ASSERT_TRUE(saved.IsOk()) << saved.Message();
    const std::string bytes = ReadAll(path);
    const char* blimit = bytes.data() + bytes.size();

    U_WMRPLACEABLE placeable;
    U_WMRHEADER header;
    // wmfheader_get parses the placeable and standard headers and returns their size in bytes,
    // where the records start; a result of zero means it failed.
    const int headerSize = wmfheader_get(bytes.data(), blimit, &placeable, &header);
    ASSERT_GT(headerSize, 0);
    EXPECT_EQ(placeable.Key, 0x9AC6CDD7u);
    // Dst holds the page in those units: 10 x 600 = 6000 wide and 7.5 x 600 = 4500 high.
    EXPECT_EQ(placeable.Inch, 600);
    EXPECT_EQ(placeable.Dst.right, 6000);
    EXPECT_EQ(placeable.Dst.bottom, 4500);
    uint32_t words = 0;
    // Sizew holds two 16-bit halves in a packed field, so it is copied into a 32-bit value rather
    // than read through a cast.
    std::memcpy(&words, header.Sizew, 4);
    // The size counts 16-bit words and leaves out the placeable header.
    EXPECT_EQ(words * 2, bytes.size() - U_SIZE_WMRPLACEABLE);
    EXPECT_GT(header.nObjects, 0);

    std::map<int, int> types;
    std::set<std::string> texts;
    size_t off = static_cast<size_t>(headerSize);
    int last = -1;
    uint32_t largest = 0;
    while (off < bytes.size()) {
        const char* record = bytes.data() + off;
        // U_WMRRECSAFE_get checks the record against the buffer's end and returns its size in
        // bytes, zero when the record is not safe to read.
        const size_t size = U_WMRRECSAFE_get(record, blimit);
        ASSERT_GT(size, 0u) << "record at " << off;
        // The byte at offset 4 follows the record's 32-bit size field and gives the record type as
        // libUEMF numbers it.
        const int type = static_cast<unsigned char>(record[4]);
        ++types[type];
        last = type;
        // WMF sizes are kept in 16-bit words, so bytes are halved before comparing with the
        // header's maxSize.
        largest = std::max<uint32_t>(largest, static_cast<uint32_t>(size / 2));
        if (type == U_WMR_EXTTEXTOUT) {
            U_POINT16 at;
            int16_t length = 0;
            uint16_t options = 0;
            const char* text = nullptr;
            const int16_t* dx = nullptr;
            U_RECT16 rect;
            ASSERT_TRUE(U_WMREXTTEXTOUT_get(record, &at, &length, &options, &text, &dx, &rect));
            // The text is not NUL-terminated, so the string is built from the returned length.
            texts.insert(std::string(text, static_cast<size_t>(length)));
        }
        off += size;
    }
    EXPECT_EQ(off, bytes.size());
    EXPECT_EQ(last, U_WMR_EOF);
    EXPECT_EQ(header.maxSize, largest);
    EXPECT_GT(types[U_WMR_POLYLINE], 50);
    EXPECT_GT(types[U_WMR_POLYGON], 10);
    EXPECT_GT(types[U_WMR_ELLIPSE], 3);
    EXPECT_GT(types[U_WMR_CREATEFONTINDIRECT], 2);
    for (const char* expected :
         {"Elapsed Time (days)", "Concentration (mg/l)", "Spill event", "Eastwater, 54321"})
        EXPECT_TRUE(texts.count(expected)) << expected;
}

TEST(MetafileWriter, WindowsMetafileOfALargePageFitsSixteenBits) {
    // 60 x 40 inches at 1200 units per inch would overflow 16-bit coordinates: the picture is scaled
    // and the placeable header says so.
    Metafile m(72000, 48000, 1200, 1200);
    // One line from corner to corner spans the full 72000 x 48000 extent, which is 60 x 40 inches
    // at 1200 per inch.
    m.AddLine({0, 0}, {72000, 48000}, m.AddPen(MetaPen{}));
    const std::string bytes = EncodeWmf(m, MetafileOutput{});
    U_WMRPLACEABLE placeable;
    U_WMRHEADER header;
    ASSERT_GT(wmfheader_get(bytes.data(), bytes.data() + bytes.size(), &placeable, &header), 0);
    // 72000 exceeds 32767, so the destination is scaled into 16 bits, and Inch is scaled with it
    // so Dst.right / Inch still comes to about 60 inches.
    EXPECT_LE(placeable.Dst.right, 32767);
    EXPECT_NEAR(placeable.Dst.right / double(placeable.Inch), 60, 0.1);
}
