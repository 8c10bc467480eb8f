/*
 * Describes the withdrawals form as a table of rows. A count cell is bound to NWD, and each
 * withdrawal gets one row whose columns read and write clsWithdrawals through member-pointer
 * accessors indexed by that row's item. Fill lays the table into the layout, and AfterStore then
 * checks every stored segment number against IMX1.
 */
#include "frmSS_Withdrawl.h"

#include "FormShapes.h"
#include "SegmentCheck.h"

namespace {

using WD = clsWithdrawals;

// A list of the withdrawals, at withdrawal i.
template <class T, class Get, class Set>
FormField Withdrawals(std::string name, Get get, Set set) {
    // The getter and setter capture the member pointers by value and index by at.item, so the
    // cells of withdrawal i reach withdrawal i of whichever document is passed.
    return FieldOfKind<T>(
        std::move(name), [get](clsControlFile& cf, At at) -> T { return (cf.Withdrawals.*get)(at.item); },
        [set](clsControlFile& cf, At at, T v) { (cf.Withdrawals.*set)(at.item, std::move(v)); });
}

const ItemRows& Table() {
    // Built once, on the first call. Its lambdas hold no document, so one table serves every
    // control file.
    static const ItemRows table{
        .count = CountCell{"Num Withdrawals", "[NWD]", DocumentCount(clsControlFile::Counted::Withdrawals)},
        .texts = {{1, 1, ""}},
        .itemName = "withdrawal",
        .columns = {{"Seg", "[IWD]", Withdrawals<int32_t>("IWD", &WD::IWD, &WD::setIWD)},
                    {"Elev", "[EWD]", Withdrawals<float>("EWD", &WD::EWD, &WD::setEWD)},
                    {"Top", "[KTWD]", Withdrawals<int32_t>("KTWD", &WD::EWDT, &WD::setEWDT)},
                    {"Bot", "[KBWD]", Withdrawals<int32_t>("KBWD", &WD::EWDB, &WD::setEWDB)},
                    WithDefault({"Interpolation", "[WDIC]",
                                 Withdrawals<std::string>("WDIC", &WD::WDIC, &WD::setWDIC), EditType::OnOff},
                                std::string("OFF"))},
        // Every column 1500 twips wide; all but the first centred.
        .columnRule = LabelAndValueColumns(
            1500, 1, [](int32_t) { return 6; }, 1500),
    };
    return table;
}

}  // namespace

void frmSS_Withdrawl::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmSS_Withdrawl::AfterStore(clsControlFile& cf) const {
    // IMX1 is the limit each IWD is measured against, and the lambda reads the segment of
    // withdrawal i only when asked.
    return SegmentOutsideWarning("withdrawal", "withdrawals", "[IWD]", cf.Withdrawals.NWD(),
                                 cf.GlobalParam.IMX1(), [&cf](int32_t i) { return cf.Withdrawals.IWD(i); });
}
