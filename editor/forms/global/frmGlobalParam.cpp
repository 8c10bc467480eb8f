#include "frmGlobalParam.h"

#include "FormShapes.h"

namespace {

using GP = clsGlobalParam;

// A count of the global parameters, read by its leading number ("12-" is 12) within its limits: at
// least `min`, and at most what the control file's reader takes back where it has a limit.
template <class Get>
FormRow Count(std::string label, std::string keyword, std::string name, Get get, void (GP::*set)(int32_t),
              int32_t min, std::optional<int32_t> max = {}) {
    FormRow row{std::move(label), std::move(keyword),
                IntegerField(
                    std::move(name), [get](clsControlFile& cf, At) { return (cf.GlobalParam.*get)(); },
                    [set](clsControlFile& cf, At, int32_t n) { (cf.GlobalParam.*set)(n); })};
    row.min = Limit(min);
    if (max) row.max = Limit(*max);
    row.reading = Reading::LeadingNumber;
    return row;
}

// A switch; an empty one shows the "OFF" that the card writer puts in its place.
FormRow Switch(std::string label, std::string keyword, std::string name, std::string GP::*member) {
    return WithDefault(
        {std::move(label), std::move(keyword),
         TextField(
             std::move(name), [member](clsControlFile& cf, At) { return cf.GlobalParam.*member; },
             [member](clsControlFile& cf, At, std::string v) { cf.GlobalParam.*member = std::move(v); }),
         EditType::OnOff},
        std::string("OFF"));
}

const ScalarRows& Table() {
    static const ScalarRows table{
        .firstRow = 0,
        .fixedRows = 0,
        .fixedCols = 2,
        .rows =
            {
                // Water bodies and branches size collections that always hold one; the file's reader
                // takes no more than its lists can index.
                Count("Number of Waterbodies", "[NWB]", "NWB", &GP::NWB, &GP::setNWB, 1, GP::kMaxListCount),
                Count("Number of Branches", "[NBR]", "NBR", &GP::NBR, &GP::setNBR, 1, GP::kMaxListCount),
                Count("Number of Layers", "[KMX]", "KMX", &GP::KMX, &GP::setKMX, 0),
                Count("Number of Segments", "[IMX]", "IMX", &GP::IMX1, &GP::setIMX1, 0, GP::kMaxListCount),
                Count("Number of Output Dates", "[NDAY]", "NDAY", &GP::NDAY, &GP::setNDAY, 0),
                {},
                // 0 is written as 1, so that is what the form shows.
                WithDefault(
                    Count("Number of Processors to Use", "[NPROC]", "NPROC", &GP::NPROC, &GP::setNPROC, 0),
                    int32_t{1}),
                Switch("Close Windows Dialog Box Control", "[CLOSEC]", "CLOSEC", &GP::CLOSEC),
                Switch("Select Withdrawal Port Control", "[SELECTC]", "SELECTC", &GP::SELECTC),
                Switch("Habitat Analysis Control", "[HABTATC]", "HABTATC", &GP::HABTATC),
                Switch("Environmental Performance Criteria Control", "[ENVIRPC]", "ENVIRPC", &GP::ENVIRPC),
                Switch("Aeration Control", "[AERATEC]", "AERATEC", &GP::AERATEC),
                Switch("Initial Water Level and Velocity Control", "[INITUWL]", "INITUWL", &GP::INITUWL),
            },
        .columns =
            [](FormLayout& layout, int32_t) {
                layout.columnWidths = {{0, 4000}};
                layout.centredColumns = {1, 2};
            },
    };
    return table;
}

// After OK, the collections follow the counts: each keeps its first objects and numbers new empty ones.
void FollowCounts(clsControlFile& cf) {
    cf.WaterBodies.setNumWaterBody(cf.GlobalParam.NWB());
    cf.Branches.setNumBranch(cf.GlobalParam.NBR());
    // The file names follow the collections, tributaries by the collection's own count.
    cf.FileNames.NWB = cf.GlobalParam.NWB();
    cf.FileNames.NBR = cf.GlobalParam.NBR();
    cf.FileNames.NTR = cf.Tributaries.NTR();
    cf.FileNames.RedimArray();
}

}  // namespace

void frmGlobalParam::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
    layout.alsoStore.push_back(FollowCounts);
}
