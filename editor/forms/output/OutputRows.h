// The rows that the output-control forms share: switches, counts, dates with their frequencies, and
// segment lists, with their fields taken from the cards that hold them. Every dated output list is a
// DatedOutput; the forms of one water-body output each (snapshot, profile, spreadsheet, screen,
// linkage, contour, flux) are one table, `WaterBodyOutput`, named by the output's code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormShapes.h"

namespace OutputRows {

// Field `name` of the switch card `card` ("SNP PRINT") of water body `at.item`.
FormField WaterBodyField(std::string_view card, std::string_view name);
// Field `name` of a model-wide output-control card ("TSR PLOT", "WITH OUT", "RESTART").
FormField ModelField(std::string_view card, std::string_view name);

// Element `at.element` of a list of water body `at.item`; `name` is the field of its list card.
FormField WaterBodyReals(std::string name, float (clsWaterBody::*get)(int32_t) const,
                         void (clsWaterBody::*set)(int32_t, float));
FormField WaterBodySegments(std::string name, int32_t (clsWaterBody::*get)(int32_t) const,
                            void (clsWaterBody::*set)(int32_t, int32_t));
// Element `at.element` of a model-wide list.
FormField ModelReals(std::string name, float (clsGlobalParam::*get)(int32_t) const,
                     void (clsGlobalParam::*set)(int32_t, float));
FormField ModelSegments(std::string name, int32_t (clsGlobalParam::*get)(int32_t) const,
                        void (clsGlobalParam::*set)(int32_t, int32_t));

// A switch; with `offWhenEmpty` an empty switch shows "OFF", which OK stores.
DatedOutput::Single Switch(std::string label, std::string keyword, FormField field, bool offWhenEmpty);
DatedOutput::Single Count(std::string label, std::string keyword, FormField count);
// Dates and frequencies under the captions "Date" and "Freq.", `count` of them; with `atLeastOneRow`
// the list keeps one (blank) row when the count is 0. Numbered in `indexCol` when it is not negative.
DatedOutput::List Dates(FormField count, std::string dateKeyword, FormField dates, std::string freqKeyword,
                        FormField freqs, bool atLeastOneRow = true, int indexCol = -1,
                        std::string indexHeading = {});
// Segments under "#" and "Segment", numbered in the band's first column, at least one row.
DatedOutput::List Segments(FormField count, std::string keyword, FormField segments);

// The number of water bodies, the bands of the per-water-body forms.
int32_t WaterBodies(clsControlFile& cf);
// Column 0 `labelTwips` wide; the value columns 1 to `last(items)` `valueTwips` wide and centred.
ColumnRule Columns(int labelTwips, int valueTwips, std::function<int(int32_t items)> last);
// The usual rule of the per-water-body forms: 1500 twips, and 1300 for both columns of every band.
ColumnRule WaterBodyColumns();

// The dates of an output switched on (`onOff` "ON", in any letter case) whose frequency is 0 or less,
// as a date row that a count has just added shows it: the model cannot step its output by that. One
// sentence naming them, for water bodies 1 to `waterBodies`: `what` names the dates ("Snapshot
// dates") and `keyword` their frequency ("[SNPF]"); with `wholeModel` the setting is the model's and
// no water body is named. Nothing when every such date has a frequency.
std::optional<std::string> ZeroFrequencyWarning(clsControlFile& cf, int32_t waterBodies,
                                                const std::string& what, const std::string& keyword,
                                                std::string clsWaterBody::*onOff,
                                                int32_t (clsWaterBody::*count)() const,
                                                float (clsWaterBody::*freq)(int32_t) const,
                                                bool wholeModel = false);

// One output that every water body has, named by its code: for "SNP" the switch card "SNP PRINT"
// carries SNPC, NSNP and NISNP, the list cards SNPD, SNPF and ISNP.
struct WaterBodyOutput {
    std::string_view card;       // the switch card, "SNP PRINT"
    std::string code;            // of the fields, "SNP"
    std::string shownCode;       // in the labels and keywords, when other than the code
    std::string dateCountLabel;  // when other than "# SNP Date"
    float (clsWaterBody::*date)(int32_t) const = nullptr;
    void (clsWaterBody::*setDate)(int32_t, float) = nullptr;
    float (clsWaterBody::*freq)(int32_t) const = nullptr;
    void (clsWaterBody::*setFreq)(int32_t, float) = nullptr;
    // The segments, for the outputs that have them.
    int32_t (clsWaterBody::*segment)(int32_t) const = nullptr;
    void (clsWaterBody::*setSegment)(int32_t, int32_t) = nullptr;
    std::vector<DatedOutput::Single> more;  // further single rows after the counts

    // A band of two columns per water body headed "#1", "#2", ...: the switch, the counts, the dates
    // (at least one row) and, where the output has them, the segments.
    DatedOutput Table() const;
};

}  // namespace OutputRows
