#include "OutputRows.h"

#include "GlobalParamCards.h"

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

DatedOutput::Single Switch(std::string label, std::string keyword, FormField field, bool offWhenEmpty) {
    FormRow value{.field = std::move(field), .edit = EditType::OnOff};
    if (offWhenEmpty) value.shownDefault = WhenEmpty(std::string("OFF"));
    return {std::move(label), std::move(keyword), std::move(value), {}};
}

DatedOutput::Single Count(std::string label, std::string keyword, FormField count) {
    return {std::move(label), std::move(keyword), {}, std::move(count)};
}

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

DatedOutput::List Segments(FormField count, std::string keyword, FormField segments) {
    return {.length = std::move(count),
            .columns = {{0, "", "", {}}, {1, "", std::move(keyword), FormRow{.field = std::move(segments)}}},
            .captions = {"#", "Segment"}};
}

int32_t WaterBodies(clsControlFile& cf) {
    return cf.WaterBodies.NumWaterBody();
}

ColumnRule Columns(int labelTwips, int valueTwips, std::function<int(int32_t)> last) {
    return LabelAndValueColumns(labelTwips, 1, std::move(last), valueTwips);
}

ColumnRule WaterBodyColumns() {
    return Columns(1500, 1300, [](int32_t n) { return 2 * n; });
}

DatedOutput WaterBodyOutput::Table() const {
    const std::string shown = shownCode.empty() ? code : shownCode;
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
    if (segment != nullptr) {
        const FormField segments = WaterBodyField(card, "NI" + code);
        t.singles.push_back(Count("# " + shown + " Seg.", "[NI" + shown + "]", segments));
        t.lists.push_back(
            Segments(segments, "[I" + shown + "]", WaterBodySegments("I" + code, segment, setSegment)));
    }
    t.singles.insert(t.singles.end(), more.begin(), more.end());
    return t;
}

}  // namespace OutputRows
