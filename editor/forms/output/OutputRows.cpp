/*
 * Builds the fields and rows of the output forms. The field makers bind a card field, or a getter
 * and setter pair, either to the water body picked by at.item or to the global parameters, with
 * at.element picking the entry of a list. WaterBodyOutput::Table assembles a dated-output table
 * over the water bodies. It holds an ON/OFF switch, a date count with its dates and frequencies,
 * and, when a segment getter is set, a segment count with its segments. ZeroFrequencyWarning goes
 * over the same switches and frequencies to list the dates the model cannot step through.
 */
#include "OutputRows.h"

#include "GlobalParamCards.h"
#include "Utilities.h"

namespace OutputRows {
namespace {

clsWaterBody& WaterBodyAt(clsControlFile& cf, At at) {
    return cf.WaterBodies.WaterBody(at.item);
}

clsGlobalParam& Model(clsControlFile& cf, At) {
    return cf.GlobalParam;
}

}  // namespace

FormField WaterBodyField(std::string_view card, std::string_view name) {
    return CardField(FindField(clsWaterBodies::OutputSwitchCards(), card, name), WaterBodyAt);
}

FormField ModelField(std::string_view card, std::string_view name) {
    return CardField(FindField(GlobalParamCards::OutputControlCards(), card, name), Model);
}

// The member pointers are captured by value. at.item picks the water body and at.element the list
// entry, so one field serves every date of every water body.
FormField WaterBodyReals(std::string name, float (clsWaterBody::*get)(int32_t) const,
                         void (clsWaterBody::*set)(int32_t, float)) {
    return RealField(
        std::move(name), [get](clsControlFile& cf, At at) { return (WaterBodyAt(cf, at).*get)(at.element); },
        [set](clsControlFile& cf, At at, float v) { (WaterBodyAt(cf, at).*set)(at.element, v); });
}

FormField WaterBodySegments(std::string name, int32_t (clsWaterBody::*get)(int32_t) const,
                            void (clsWaterBody::*set)(int32_t, int32_t)) {
    return IntegerField(
        std::move(name), [get](clsControlFile& cf, At at) { return (WaterBodyAt(cf, at).*get)(at.element); },
        [set](clsControlFile& cf, At at, int32_t v) { (WaterBodyAt(cf, at).*set)(at.element, v); });
}

FormField ModelReals(std::string name, float (clsGlobalParam::*get)(int32_t) const,
                     void (clsGlobalParam::*set)(int32_t, float)) {
    return RealField(
        std::move(name), [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.element); },
        [set](clsControlFile& cf, At at, float v) { (cf.GlobalParam.*set)(at.element, v); });
}

FormField ModelSegments(std::string name, int32_t (clsGlobalParam::*get)(int32_t) const,
                        void (clsGlobalParam::*set)(int32_t, int32_t)) {
    return IntegerField(
        std::move(name), [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.element); },
        [set](clsControlFile& cf, At at, int32_t v) { (cf.GlobalParam.*set)(at.element, v); });
}

// With offWhenEmpty an empty switch shows "OFF", otherwise it shows empty. A switch fills the
// value and leaves the count empty, where Count does the reverse.
DatedOutput::Single Switch(std::string label, std::string keyword, FormField field, bool offWhenEmpty) {
    FormRow value{.field = std::move(field), .edit = EditType::OnOff};
    if (offWhenEmpty) value.shownDefault = WhenEmpty(std::string("OFF"));
    return {std::move(label), std::move(keyword), std::move(value), {}};
}

DatedOutput::Single Count(std::string label, std::string keyword, FormField count) {
    return {std::move(label), std::move(keyword), {}, std::move(count)};
}

// Column 0 carries the dates and column 1 the frequencies, captioned "Date" and "Freq.". Both take
// count as their length, so one count sizes both lists.
DatedOutput::List Dates(FormField count, std::string dateKeyword, FormField dates, std::string freqKeyword,
                        FormField freqs, bool atLeastOneRow, int indexCol, std::string indexHeading) {
    return {.length = std::move(count),
            .atLeastOneRow = atLeastOneRow,
            .indexCol = indexCol,
            .indexHeading = std::move(indexHeading),
            .columns = {{0, "", std::move(dateKeyword), FormRow{.field = std::move(dates)}},
                        {1, "", std::move(freqKeyword), FormRow{.field = std::move(freqs)}}},
            .captions = {"Date", "Freq."}};
}

// Column 0 has no field and no keyword; it only numbers the entries under "#".
DatedOutput::List Segments(FormField count, std::string keyword, FormField segments) {
    return {.length = std::move(count),
            .columns = {{0, "", "", {}}, {1, "", std::move(keyword), FormRow{.field = std::move(segments)}}},
            .captions = {"#", "Segment"}};
}

int32_t WaterBodies(clsControlFile& cf) {
    return cf.WaterBodies.NumWaterBody();
}

// last maps the item count to the last value column. WaterBodyColumns makes it 2 * n, so with 3
// water bodies the last value column is 6.
ColumnRule Columns(int labelTwips, int valueTwips, std::function<int(int32_t)> last) {
    return LabelAndValueColumns(labelTwips, 1, std::move(last), valueTwips);
}

ColumnRule WaterBodyColumns() {
    return Columns(1500, 1300, [](int32_t n) { return 2 * n; });
}

DatedOutput WaterBodyOutput::Table() const {
    // Keywords use shown and fields use code, with an empty shownCode falling back to code. For
    // code "X", the keywords are [XC], [NX], [XD] and [XF], and the fields are XC, NX, XD and XF.
    const std::string shown = shownCode.empty() ? code : shownCode;
    // The count field is made once and given both to the count row and, as its length, to the
    // dates list, so both read the same N field.
    const FormField dates = WaterBodyField(card, "N" + code);
    DatedOutput t{
        .items = WaterBodies,
        .texts = {{0, 0, "Water body"}},
        .bandHeader = "#",
        .singles = {Switch("ON/OFF", "[" + shown + "C]", WaterBodyField(card, code + "C"), true),
                    Count(dateCountLabel.empty() ? "# " + shown + " Date" : dateCountLabel,
                          "[N" + shown + "]", dates)},
        .lists = {Dates(dates, "[" + shown + "D]", WaterBodyReals(code + "D", date, setDate),
                        "[" + shown + "F]", WaterBodyReals(code + "F", freq, setFreq))},
        .itemName = "water body",
        .columns = WaterBodyColumns(),
    };
    // The segment count and the segment list are added only when a segment getter is given.
    if (segment != nullptr) {
        const FormField segments = WaterBodyField(card, "NI" + code);
        t.singles.push_back(Count("# " + shown + " Seg.", "[NI" + shown + "]", segments));
        t.lists.push_back(
            Segments(segments, "[I" + shown + "]", WaterBodySegments("I" + code, segment, setSegment)));
    }
    // The extra singles from more come after the built ones, and after the segment count when
    // there is one.
    t.singles.insert(t.singles.end(), more.begin(), more.end());
    return t;
}

}  // namespace OutputRows

namespace OutputRows {

// For each water body from 1 to waterBodies whose switch reads ON after trimming and upper-casing,
// gathers the dates whose frequency is not above 0. Returns nothing when no such date exists.
std::optional<std::string> ZeroFrequencyWarning(clsControlFile& cf, int32_t waterBodies,
                                                const std::string& what, const std::string& keyword,
                                                std::string clsWaterBody::*onOff,
                                                int32_t (clsWaterBody::*count)() const,
                                                float (clsWaterBody::*freq)(int32_t) const, bool wholeModel) {
    std::vector<std::string> places;  // "water body 1, dates 2 and 3"
    for (int32_t i = 1; i <= waterBodies; ++i) {
        const clsWaterBody& wb = cf.WaterBodies.WaterBody(i);
        if (Utilities::ToUpper(Utilities::TrimBlanks(wb.*onOff)) != "ON") continue;
        std::vector<int32_t> dates;
        for (int32_t j = 1; j <= (wb.*count)(); ++j)
            if (!((wb.*freq)(j) > 0.0f)) dates.push_back(j);
        if (dates.empty()) continue;
        std::string which = dates.size() == 1 ? "date " : "dates ";
        for (size_t k = 0; k < dates.size(); ++k)
            which += (k == 0 ? "" : (k + 1 == dates.size() ? " and " : ", ")) + std::to_string(dates[k]);
        // With wholeModel the water-body prefix is dropped and only the dates are listed.
        places.push_back(wholeModel ? which : "water body " + std::to_string(i) + ", " + which);
    }
    if (places.empty()) return std::nullopt;
    std::string list;
    // Places are joined by semicolons, as in "water body 1, date 2; water body 3, dates 1 and 4".
    for (size_t k = 0; k < places.size(); ++k) list += (k == 0 ? "" : "; ") + places[k];
    // With what "Output dates" and keyword "[XF]", the message reads "Output dates whose frequency
    // [XF] is 0 or less, by which the model cannot step its output: water body 1, date 2. Give
    // each a frequency in days before running the model."
    return what + " whose frequency " + keyword +
           " is 0 or less, by which the model cannot step its output: " + list +
           ". Give each a frequency in days before running the model.";
}

}  // namespace OutputRows
