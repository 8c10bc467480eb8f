// The engine's rules beyond the shapes: defaults shown and stored only by OK, cells read by their
// leading number, boxes above the grid with a count of a working copy, the hooks of loading and
// storing, and the day numbers of the calendar button.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "DayCalendar.h"
#include "FormOnGrid.h"
#include "FormShapes.h"
#include "ParamFormEngine.h"
#include "clsControlFile.h"

namespace {

// Builds a text field over any string member of clsWaterBody through a pointer to that member. It
// reads and writes the water body numbered at.item, so one helper serves every water-body text.
FormField WaterBodyText(std::string name, std::string clsWaterBody::*member) {
    return TextField(
        std::move(name),
        [member](clsControlFile& cf, At at) { return cf.WaterBodies.WaterBody(at.item).*member; },
        [member](clsControlFile& cf, At at, std::string v) {
            cf.WaterBodies.WaterBody(at.item).*member = v;
        });
}

// One column per water body: a switch that shows "ON" while empty and a time weight showing 0.5.
class DefaultsForm : public ParamFormDescription {
  public:
    std::string Kind() const override { return "frmDefaults"; }
    std::string Heading() const override { return "Defaults:"; }
    // One column per water body, counted by NumWaterBody. VISC shows "ON" while empty, and THETA
    // shows 0.5 while it is zero.
    void Fill(clsControlFile& cf, FormLayout& layout) override {
        ItemColumns{.items = [](clsControlFile& doc) { return doc.WaterBodies.NumWaterBody(); },
                    .itemHeader = "#",
                    .itemName = "water body",
                    .rows = {FormRow{.label = "Switch",
                                     .keyword = "[VISC]",
                                     .field = WaterBodyText("VISC", &clsWaterBody::VISC),
                                     .edit = EditType::OnOff,
                                     .shownDefault = WhenEmpty(std::string("ON"))},
                             FormRow{.label = "Theta",
                                     .keyword = "[THETA]",
                                     .field = RealField(
                                         "THETA",
                                         [](clsControlFile& doc, At at) {
                                             return doc.WaterBodies.WaterBody(at.item).THETA;
                                         },
                                         [](clsControlFile& doc, At at, float v) {
                                             doc.WaterBodies.WaterBody(at.item).THETA = v;
                                         }),
                                     .shownDefault = WhenEmpty(0.5f)}}}
            .Lay(cf, layout);
    }
};

TEST(ShownDefaults, AreShownNotWrittenAndStoredByOk) {
    clsControlFile cf;
    cf.WaterBodies.setNumWaterBody(2);
    // Water body 2 has values of its own, a lowercase switch and a negative weight, so its column
    // shows them instead of the defaults.
    cf.WaterBodies.WaterBody(2).VISC = "off";
    cf.WaterBodies.WaterBody(2).THETA = -1.0f;
    {
        FormOnGrid f(std::make_unique<DefaultsForm>(), cf);
        // Rows 2 and 3 hold the two fields, and columns 2 and 3 are water bodies 1 and 2.
        EXPECT_EQ(f.Differing({{2, 2, "ON"}, {3, 2, "0.5"}, {2, 3, "off"}, {3, 3, "-1"}}),
                  std::vector<std::string>{});
        EXPECT_EQ(cf.WaterBodies.WaterBody(1).VISC, "") << "filling the grid writes nothing";
        // Showing a default is not an edit, so neither the engine nor the document turns dirty.
        EXPECT_FALSE(f.engine.bDirty());
        EXPECT_FALSE(cf.bDirty());
        // Cancel is the form going away: the document is as it was.
    }
    // The form was destroyed without setValue, so water body 1 still holds its empty switch and
    // its zero.
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).VISC, "");
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).THETA, 0.0f);

    FormOnGrid f(std::make_unique<DefaultsForm>(), cf);
    // setValue returns an empty optional when every cell is taken, and only then stores.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).VISC, "ON") << "OK stores a default shown, unedited";
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).THETA, 0.5f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).VISC, "off");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).THETA, -1.0f);
    // The stored fields are named in the order of the rows.
    EXPECT_EQ(f.engine.StoredFields(), (std::vector<std::string>{"VISC", "THETA"}));
}

// A count read by its leading number, at least 1, and a real read the same way.
class LeadingForm : public ParamFormDescription {
  public:
    std::string Kind() const override { return "frmLeading"; }
    std::string Heading() const override { return "Leading:"; }
    // The count is read by its leading number with a lower limit of 1. The real is read the same
    // way. Both sit at rows 0 and 1 after two fixed columns, so their values are in column 2.
    void Fill(clsControlFile& cf, FormLayout& layout) override {
        FormRow count{"Number of Layers", "[KMX]",
                      IntegerField(
                          "KMX", [](clsControlFile& doc, At) { return doc.GlobalParam.KMX(); },
                          [](clsControlFile& doc, At, int32_t v) { doc.GlobalParam.setKMX(v); })};
        count.reading = Reading::LeadingNumber;
        count.min = Limit(1);
        FormRow real{"Theta", "[THETA]",
                     RealField(
                         "THETA", [](clsControlFile& doc, At) { return doc.WaterBodies.WaterBody(1).THETA; },
                         [](clsControlFile& doc, At, float v) { doc.WaterBodies.WaterBody(1).THETA = v; })};
        real.reading = Reading::LeadingNumber;
        ScalarRows{.firstRow = 0, .fixedRows = 0, .fixedCols = 2, .rows = {count, real}}.Lay(cf, layout);
    }
};

TEST(LeadingNumberCells, ReadTheNumberTheTextBeginsWith) {
    struct Case {
        const char* count;
        int32_t stored;  // 0: refused
        const char* real;
        float storedReal;
    };
    // Worked cases. "12-" gives 12. "3.5" and "4.5" both give 4. Spaces between digits are
    // dropped, so "1 0" gives 10 and " 1 2.5" gives 12.5. An empty count, -3 and 9999999999 are
    // refused. An empty real is taken as 0, while "1e99" is refused.
    const Case cases[] = {
        {"12-", 12, "2.5x", 2.5f},    {"3.5", 4, " 1 2.5", 12.5f}, {"4.5", 4, "-.5e1", -5.0f},
        {"1 0", 10, "", 0.0f},        {"", 0, "0.1", 0.1f},        {"-3", 0, "1", 1.0f},
        {"9999999999", 0, "1", 1.0f}, {"2", 2, "1e99", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.real);
        clsControlFile cf;
        // KMX starts at 7 so that a refused OK can be seen to leave it.
        cf.GlobalParam.setKMX(7);
        FormOnGrid f(std::make_unique<LeadingForm>(), cf);
        f.Cell(0, 2) = c.count;
        f.Cell(1, 2) = c.real;
        const std::optional<BadCell> bad = f.engine.setValue(f.grid);
        // A stored count of 0 marks a refused count. A stored real of 0 from non-empty text marks
        // a refused real.
        const bool refused = c.stored == 0 || (c.storedReal == 0.0f && std::string(c.real) != "");
        ASSERT_EQ(bool(bad), refused);
        if (bad) {
            EXPECT_NE(bad->message.find(bad->row == 0 ? "Number of Layers [KMX]" : "Theta [THETA]"),
                      std::string::npos)
                << bad->message;
            // Any refusal stores nothing. Even when only the real is bad, as with "2" and "1e99",
            // KMX stays 7.
            EXPECT_EQ(cf.GlobalParam.KMX(), 7);
            continue;
        }
        EXPECT_EQ(cf.GlobalParam.KMX(), c.stored);
        EXPECT_EQ(cf.WaterBodies.WaterBody(1).THETA, c.storedReal);
    }
}

// A number cell is held to what its card field takes: a whole number that Save could not write into
// its 8 columns is out of range at OK, with the range the field and the cell's own limits leave; a
// text with no number at all is refused, even where the leading number is read; a message quotes a
// short prefix of what was typed.
TEST(NumberCells, AreHeldToTheirCardFieldAtOk) {
    // A plain whole number in an 8-column field may be from -999999 to 9999999.
    const CellBinding segment{
        .rowLabel = "Seg [ITR]", .editType = EditType::Integer, .written = FieldKind::Integer};
    // A count with its own limits of 0 and 32767. These lie inside the field's range, so its
    // message gives only those limits.
    const CellBinding count{.rowLabel = "# of Gates [NGT]",
                            .editType = EditType::Integer,
                            .min = 0,
                            .max = 32767,
                            .written = FieldKind::Integer,
                            .isCount = true};
    // A lower limit of 0 with the field's upper bound gives 0 to 9999999. The leading-number
    // reading takes "12-" as 12 and takes the empty text.
    const CellBinding processors{.rowLabel = "[NPROC]",
                                 .editType = EditType::Integer,
                                 .min = 0,
                                 .written = FieldKind::Integer,
                                 .reading = Reading::LeadingNumber};
    // Without a card field only the int32_t range applies, so 3000000000 is refused and 123456789
    // passes.
    const CellBinding index{.rowLabel = "Index", .editType = EditType::Integer};  // in no card field
    const CellBinding step{.rowLabel = "[DLTMIN]",
                           .editType = EditType::Real,
                           .written = FieldKind::Real,
                           .reading = Reading::LeadingNumber};
    const char* fieldRange =
        "the value must be from -999999 to 9999999, as its field in the control file has 8 columns.";
    struct Case {
        const CellBinding& binding;
        std::string text;
        std::string message;  // empty: taken
    };
    // A text of 40 nines is quoted as its first 24 nines followed by "...". Text with no number is
    // "not a whole number" for a plain integer cell, and "not a number" where the leading number
    // is read.
    const Case cases[] = {
        {segment, "9999999", ""},
        {segment, "-999999", ""},
        {segment, "10000000", std::string("Seg [ITR]: \"10000000\" is out of range; ") + fieldRange},
        {segment, "-1000000", std::string("Seg [ITR]: \"-1000000\" is out of range; ") + fieldRange},
        {segment, "1234567890123",
         std::string("Seg [ITR]: \"1234567890123\" is out of range; ") + fieldRange},
        {segment, "12a", "Seg [ITR]: \"12a\" is not a whole number."},
        {segment, std::string(40, '9'),
         std::string("Seg [ITR]: \"") + std::string(24, '9') + "...\" is out of range; " + fieldRange},
        {count, "1234567890123",
         "# of Gates [NGT]: \"1234567890123\" is out of range; the value must be from 0 to 32767."},
        {processors, "123456789",
         "[NPROC]: \"123456789\" is out of range; the value must be from 0 to 9999999, as its field in the "
         "control file has 8 columns."},
        {processors, "1e99",
         "[NPROC]: \"1e99\" is out of range; the value must be from 0 to 9999999, as its field "
         "in the control file has 8 columns."},
        {processors, "12-", ""},
        {processors, "", ""},
        {processors, "abc", "[NPROC]: \"abc\" is not a number."},
        {processors, "-", "[NPROC]: \"-\" is not a number."},
        {index, "123456789", ""},
        {index, "3000000000",
         "Index: \"3000000000\" is out of range; the value must be from -2147483648 to 2147483647."},
        {step, "5min", ""},
        {step, "", ""},
        {step, "abc", "[DLTMIN]: \"abc\" is not a number."},
        {step, " . ", "[DLTMIN]: \" . \" is not a number."},
        // A decimal comma or a thousands separator is named in any number cell, read by its leading
        // number (which would take 300 of "300,5") or whole.
        {step, "300,5",
         "[DLTMIN]: \"300,5\" is written with a decimal comma (or a thousands separator). The control file's "
         "numbers are written with a point and no thousands separator: \"300.5\"."},
        {step, "1,234.5",
         "[DLTMIN]: \"1,234.5\" is written with a thousands separator. The control file's numbers are "
         "written with a point and no thousands separator: \"1234.5\"."},
        {processors, " 2,5",
         "[NPROC]: \" 2,5\" is written with a decimal comma (or a thousands separator). The control file's "
         "numbers are written with a point and no thousands separator: \"2.5\"."},
        {segment, "1,250",
         "Seg [ITR]: \"1,250\" is written with a decimal comma or a thousands separator. The control "
         "file's numbers are written with a point and no thousands separator: \"1.250\" or \"1250\"."},
        {step, "5, 6", ""},  // no digit on both sides of the comma: the leading number as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding.rowLabel + " \"" + c.text + "\"");
        // CheckCell returns no message when the text is taken, which value_or turns into the empty
        // string the case expects.
        EXPECT_EQ(CheckCell(c.binding, c.text).value_or(""), c.message);
    }
}

// A real that its field's 8 columns hold only shorter is stored as typed, and OK says what Save will
// write in its place; one that they hold whole is not mentioned.
TEST(NumberCells, RealsWrittenShorterThanTypedAreTold) {
    // Three kinds of binding: a real card field, a whole-number real card field, and a real in no
    // card field, which is never reported.
    const CellBinding real{.rowLabel = "[EBOT]", .editType = EditType::Real, .written = FieldKind::Real};
    const CellBinding year{.rowLabel = "[YEAR]", .editType = EditType::Real, .written = FieldKind::WholeReal};
    const CellBinding free{.rowLabel = "[CMIN]", .editType = EditType::Real};  // in no card field
    struct Case {
        const CellBinding& binding;
        const char* text;
        const char* written;  // nullptr: written as typed
    };
    // Worked pairs. "12345678901" is written 12346E6, "1.23456789" as 1.23457 and "-12.34567" as
    // -12.346. "0.123456", "123.5" and "1E-05" are written as typed. A year of 123456789 becomes
    // 12346E4.
    const Case cases[] = {
        {real, "12345678901", "12346E6"}, {real, "1.23456789", "1.23457"}, {real, "123.5", nullptr},
        {real, "0.123456", nullptr},      {real, "1E-05", nullptr},        {real, "-12.34567", "-12.346"},
        {year, "2000", nullptr},          {year, "123456789", "12346E4"},  {free, "12345678901", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding.rowLabel + " " + c.text);
        const std::optional<std::string> written = WrittenOtherwise(c.binding, c.text);
        EXPECT_EQ(written.value_or("(as typed)"), c.written ? c.written : "(as typed)");
    }
}

// Boxes over a working copy of the time parameters: a count of intervals that lays the grid out for
// the copy, two reals, and the copy handed back on OK.
class WorkingForm : public ParamFormDescription {
  public:
    std::string Kind() const override { return "frmWorking"; }
    std::string Heading() const override { return "Working:"; }
    // Begin copies the time parameters into the working copy and counts its calls. The test uses
    // that count to tell a new load from a new layout.
    void Begin(clsControlFile& cf) override {
        ++begun;
        cf.TimeParam.CopyTo(working);
    }
    void Fill(clsControlFile& cf, FormLayout& layout) override {
        // Every getter and setter below captures this reference to the member, so the grid and the
        // boxes read and write the copy and never the document.
        clsTimeParam& w = working;
        FormRow start{"Start", "[TMSTRT]",
                      RealField(
                          "TMSTRT", [&w](clsControlFile&, At) { return w.TMSTRT; },
                          [&w](clsControlFile&, At, float v) { w.TMSTRT = v; })};
        start.reading = Reading::LeadingNumber;
        // The start time gets a box with the calendar tool, tied to the box of keyword [YEAR].
        BindBox(layout, cf, start, "Time", FormBox::Tool::Calendar, "[YEAR]");
        // The interval count is a spin box over the copy, at most 100, and it lays out one grid
        // row per interval.
        BindCountBox(layout, cf,
                     CountCell{.label = "Intervals",
                               .keyword = "[NDT]",
                               .field = IntegerField(
                                   "NDT", [&w](clsControlFile&, At) { return w.NDT(); },
                                   [&w](clsControlFile&, At, int32_t v) { w.setNDT(v); }),
                               .max = 100,
                               .working = true,
                               .reading = Reading::LeadingNumber},
                     "Steps");
        ItemRows{.items = [&w](clsControlFile&) { return w.NDT(); },
                 .itemName = "interval",
                 .columns = {{"Date", "[DLTD]",
                              RealField(
                                  "DLTD", [&w](clsControlFile&, At at) { return w.DLTD(at.item); },
                                  [&w](clsControlFile&, At at, float v) { w.setDLTD(at.item, v); })}}}
            .Lay(cf, layout);
        // This hook copies the working copy into the document on OK. Without it the boxes and
        // rows, all bound to the copy, would never reach TimeParam.
        layout.alsoStore.push_back([this](clsControlFile& doc) { working.CopyTo(doc.TimeParam); });
    }

    clsTimeParam working;
    int begun = 0;
};

TEST(WorkingCopyBoxes, ACountLaysOutTheCopyAndTheDocumentWaitsForOk) {
    clsControlFile cf;
    cf.TimeParam.setNDT(2);
    cf.TimeParam.setDLTD(1, 10.0f);
    cf.TimeParam.setDLTD(2, 20.0f);
    auto description = std::make_unique<WorkingForm>();
    WorkingForm& form = *description;
    FormOnGrid f(std::move(description), cf);
    // The time box comes first with the calendar tool, and the count box second with the spin
    // tool.
    ASSERT_EQ(f.engine.Boxes().size(), 2u);
    EXPECT_EQ(f.engine.Boxes()[0].tool, FormBox::Tool::Calendar);
    EXPECT_EQ(f.engine.Boxes()[0].yearBox, "[YEAR]");
    EXPECT_EQ(f.engine.Boxes()[1].tool, FormBox::Tool::Spin);
    EXPECT_EQ(f.engine.BoxText(0), "10");
    EXPECT_EQ(f.engine.BoxText(1), "2");
    // With two intervals there are 5 rows, and the interval values sit at rows 3 and 4 of column
    // 2.
    EXPECT_EQ(f.grid.rows, 5);

    // What was typed before the count changes stays, in the boxes and the grid.
    f.engine.SetBoxText(0, "32");
    f.Cell(3, 2) = "11.5";
    EXPECT_TRUE(f.engine.bDirty());
    // BoxIndex finds a box by its keyword.
    const int ndt = f.engine.BoxIndex("[NDT]");
    f.engine.SetBoxText(static_cast<size_t>(ndt), "3");
    // ApplyCounts lays the grid out again for 3 intervals and keeps what was typed. Row 3 keeps
    // 11.5, row 4 keeps 20, and the new row 5 shows 0.
    ASSERT_FALSE(f.engine.ApplyCounts(f.grid));
    EXPECT_EQ(f.grid.rows, 6);
    EXPECT_EQ(f.Differing({{3, 2, "11.5"}, {4, 2, "20"}, {5, 2, "0"}}), std::vector<std::string>{});
    EXPECT_EQ(f.engine.BoxText(0), "32");
    EXPECT_TRUE(f.engine.bDirty()) << "a new count is an edit";
    EXPECT_FALSE(cf.bDirty());
    EXPECT_EQ(cf.TimeParam.NDT(), 2) << "the document waits for OK";
    EXPECT_EQ(form.begun, 1) << "a new layout is not a new load";

    // A bad grid cell does not hold up the count; a bad count is said, naming its box.
    f.Cell(4, 2) = "x";
    f.engine.SetBoxText(static_cast<size_t>(ndt), "-1");
    std::optional<BadCell> bad = f.engine.ApplyCounts(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->box, ndt);
    EXPECT_NE(bad->message.find("Intervals [NDT]"), std::string::npos) << bad->message;
    f.engine.SetBoxText(static_cast<size_t>(ndt), "3");
    // OK checks every cell, finds row 4, and leaves the document at two intervals.
    bad = f.engine.setValue(f.grid);
    ASSERT_TRUE(bad) << "OK checks every cell";
    EXPECT_EQ(bad->row, 4);
    EXPECT_EQ(cf.TimeParam.NDT(), 2);

    f.Cell(4, 2) = "21";
    // With row 4 fixed, OK stores 3 intervals, the start time of 32 from the box, and the three
    // rows 11.5, 21 and 0, and the document turns dirty.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.TimeParam.NDT(), 3);
    EXPECT_EQ(cf.TimeParam.TMSTRT, 32.0f);
    EXPECT_EQ(cf.TimeParam.DLTD(1), 11.5f);
    EXPECT_EQ(cf.TimeParam.DLTD(2), 21.0f);
    EXPECT_EQ(cf.TimeParam.DLTD(3), 0.0f);
    EXPECT_TRUE(cf.bDirty());
}

// A form whose Fill is the test's own.
class ShapesOf : public ParamFormDescription {
  public:
    // Fill only calls the function given, so each test lays out its own form inline.
    explicit ShapesOf(std::function<void(clsControlFile&, FormLayout&)> fill) : fill_(std::move(fill)) {}
    std::string Kind() const override { return "frmShapes"; }
    std::string Heading() const override { return "Shapes:"; }
    void Fill(clsControlFile& cf, FormLayout& layout) override { fill_(cf, layout); }

  private:
    std::function<void(clsControlFile&, FormLayout&)> fill_;
};

// Counts judged as one (the layout's storeCounts) meet counts in boxes: a document count in a box is
// judged with the others and a refusal is reported on its box; a working copy's count is never handed
// to the judgement and changes nothing in the document.
TEST(WorkingCopyBoxes, CountsJudgedAsOneSeeTheDocumentsBoxCountsOnly) {
    clsControlFile cf;
    cf.TimeParam.setNDT(1);
    // The pipe count lives outside the document, in this local, and the test reads it directly.
    int32_t pipes = 2;
    std::vector<std::map<std::string, int32_t>> judged;
    clsTimeParam working;
    FormOnGrid f(std::make_unique<ShapesOf>([&](clsControlFile& doc, FormLayout& layout) {
                     // A document count in a box, stored through its field and judged by
                     // storeCounts.
                     BindCountBox(layout, doc,
                                  CountCell{.label = "Pipes",
                                            .keyword = "[NPI]",
                                            .field = IntegerField(
                                                "NPI", [&](clsControlFile&, At) { return pipes; },
                                                [&](clsControlFile&, At, int32_t n) { pipes = n; })},
                                  "Counts");
                     // A working count: it writes the local copy and is marked working.
                     BindCountBox(layout, doc,
                                  CountCell{.label = "Intervals",
                                            .keyword = "[NDT]",
                                            .field = IntegerField(
                                                "NDT", [&](clsControlFile&, At) { return working.NDT(); },
                                                [&](clsControlFile&, At, int32_t n) { working.setNDT(n); }),
                                            .working = true},
                                  "Counts");
                     // Records each map of counts handed over. It refuses more than 5 pipes and
                     // otherwise stores the count.
                     layout.storeCounts =
                         [&](clsControlFile&,
                             const std::map<std::string, int32_t>& counts) -> std::optional<std::string> {
                         judged.push_back(counts);
                         if (counts.at("[NPI]") > 5) return std::string("At most 5 pipes.");
                         pipes = counts.at("[NPI]");
                         return std::nullopt;
                     };
                 }),
                 cf);
    const size_t npi = static_cast<size_t>(f.engine.BoxIndex("[NPI]"));
    const size_t ndt = static_cast<size_t>(f.engine.BoxIndex("[NDT]"));

    // Changing only the working count skips the judgement. The copy takes 4 at once, and only the
    // engine turns dirty.
    f.engine.SetBoxText(ndt, "4");
    ASSERT_FALSE(f.engine.ApplyCounts(f.grid));
    EXPECT_TRUE(judged.empty()) << "a working count alone is not judged";
    EXPECT_EQ(working.NDT(), 4);
    EXPECT_FALSE(cf.bDirty());
    EXPECT_TRUE(f.engine.bDirty());

    // 7 pipes are judged once, with a map holding [NPI] alone. The message returned becomes the
    // refusal on the pipe box, and pipes stays 2.
    f.engine.SetBoxText(npi, "7");
    const std::optional<BadCell> bad = f.engine.ApplyCounts(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->box, static_cast<int>(npi));
    EXPECT_EQ(bad->message, "At most 5 pipes.");
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0], (std::map<std::string, int32_t>{{"[NPI]", 7}})) << "the working count is left out";
    EXPECT_EQ(pipes, 2);
    EXPECT_FALSE(cf.bDirty());

    // 3 pipes pass and are stored. The document turns dirty even though the count lives outside
    // cf, so the engine marks it.
    f.engine.SetBoxText(npi, "3");
    ASSERT_FALSE(f.engine.ApplyCounts(f.grid));
    EXPECT_EQ(pipes, 3);
    EXPECT_TRUE(cf.bDirty()) << "a document count changed";
    EXPECT_EQ(f.engine.BoxText(npi), "3");
}

// Day 1 is January 1 of the given year. Day 0 is December 31 of the year before and day -1 is
// December 30. Higher days run on into later years: in 2019, after 365 days, day 400 is day 35 of
// 2020, February 4. March 1 is day 61 in leap year 2000, and day 60 in 2001 and in 1900, which is
// not a leap year. Each case is checked in both directions.
TEST(DayCalendar, DaysAndDatesByArithmetic) {
    using DayCalendar::Date;
    struct Case {
        int32_t year;
        int64_t day;
        Date date;
    };
    const Case cases[] = {
        {2000, 10, {2000, 1, 10}},  {2000, 32, {2000, 2, 1}},  {2000, 0, {1999, 12, 31}},
        {2000, 61, {2000, 3, 1}},   {2001, 60, {2001, 3, 1}},  {2000, 366, {2000, 12, 31}},
        {2000, -1, {1999, 12, 30}}, {2019, 400, {2020, 2, 4}}, {1900, 60, {1900, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " day " + std::to_string(c.day));
        EXPECT_EQ(DayCalendar::DateOfDay(c.year, c.day), c.date);
        EXPECT_EQ(DayCalendar::DayOfDate(c.year, c.date), c.day);
    }
    // A day running past year 9999 gives no date, and neither does year 99.
    EXPECT_FALSE(DayCalendar::DateOfDay(9999, 400));
    EXPECT_FALSE(DayCalendar::DateOfDay(99, 1));
}

TEST(DayCalendar, TheButtonOpensAtTheBoxesAndWritesThePickBack) {
    using DayCalendar::Date;
    const Date today{2021, 3, 5};
    struct Open {
        const char* year;
        const char* day;
        std::optional<Date> at;
    };
    // The calendar opens at the two box texts. An empty day means January 1, and an empty year
    // means today. A day of 9.5 is taken as day 10. A text that is not a number, a day of 1e9 or a
    // year of 0 gives no date.
    const Open opens[] = {
        {"2000", "10", Date{2000, 1, 10}},  {"2000", "", Date{2000, 1, 1}}, {"", "10", today},
        {"2000", "9.5", Date{2000, 1, 10}}, {"2000", "x", std::nullopt},    {"20x", "1", std::nullopt},
        {"2000", "1e9", std::nullopt},      {"0", "1", std::nullopt},
    };
    for (const Open& o : opens)
        EXPECT_EQ(DayCalendar::OpenAt(o.year, o.day, today), o.at) << o.year << "/" << o.day;

    // A pick is written back as a day number counted from the year box. February 1, 2000 is day
    // 32, and December 31, 1999 is day 0 of 2000.
    const auto feb = DayCalendar::AfterPick("2000", {2000, 2, 1});
    ASSERT_TRUE(feb);
    EXPECT_EQ(feb->year, "2000");
    EXPECT_EQ(feb->day, "32");
    EXPECT_EQ(DayCalendar::AfterPick("2000", {1999, 12, 31})->day, "0");
    // With an empty year box the picked year is written in: March 5, 2021 is 31 + 28 + 5 = day 64.
    // A year box that is not a number gives nothing.
    const auto empty = DayCalendar::AfterPick("", {2021, 3, 5});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->year, "2021");
    EXPECT_EQ(empty->day, "64");
    EXPECT_FALSE(DayCalendar::AfterPick("year", {2021, 3, 5}));
}

}  // namespace
