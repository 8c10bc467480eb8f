// The kinetic cards of the constituent groups: light extinction, generic constituents, suspended
// solids, algae, epiphyton, zooplankton, macrophytes, oxygen equivalents, the oxygen limit, the
// sediment oxygen demand and the CBOD groups.
//
// Every group card has one data line for each group 1..max(count, 1), so a count of 0 still writes
// and reads group 1.
#include <span>
#include <string>
#include <vector>

#include "GlobalParamCards.h"
#include "Utilities.h"
#include "clsGlobalParam.h"

using GP = clsGlobalParam;
using GPC = GlobalParamCards;

namespace {

// Clamps a group count to at least one, so every group card keeps a data line: 0 or any negative
// count gives 1, and 3 gives 3.
int32_t AtLeastOne(int32_t n) {
    return n > 1 ? n : 1;
}

// Row label for list cards whose single data line names no group: eight blanks.
const std::string kBlankLabel(8, ' ');

// Forwards to RowLabel; the cards below pass a prefix such as "EPI" or "Mac" with the 1-based
// group number.
std::string Label(std::string_view prefix, int32_t g) {
    return RowLabel(prefix, g);
}

// The extinction cards name six fields whatever the number of groups.
ListCard ExtinctionCard(std::string_view name, std::string_view field) {
    // The header repeats the field name six times, so the header line is the same for one group or
    // ten; only the values written depend on the count.
    return ListCard{name, field, FieldKind::Real, TextRule::TrimUpper,
                    CardHeader(name, {field, field, field, field, field, field})};
}
// The three extinction cards differ only in card name and field name; each holds one list with one
// value per group of its kind.
const ListCard kAlgalExtinction = ExtinctionCard("ALG EX", "EXA");
const ListCard kZooExtinction = ExtinctionCard("ZOO EX", "EXZ");
const ListCard kMacroExtinction = ExtinctionCard("MACRO EX", "EXM");

// Switch cards hold text that is trimmed, upper-cased and limited to the on/off keywords; each has
// one row per group with one column per water body.
const ListCard kEpiOn{"EPIPHYTE", "EPIC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kEpiPrint{"EPI PRIN", "EPRC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
// Initial-value cards are real rows laid out like the switches, but they are read without a
// fallback value.
const ListCard kEpiInitial{"EPI INIT", "EPICI", FieldKind::Real};
// Each zooplankton group has one row of preferences for the algal groups (PREFA) and one for the
// zooplankton groups (PREFZ).
const ListCard kZooAlgae{"ZOOP ALGP", "PREFA", FieldKind::Real};
const ListCard kZooZoo{"ZOOP ZOOP", "PREFZ", FieldKind::Real};
const ListCard kMacroOn{"MACROPHY", "MACWBC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kMacroPrint{"MAC PRIN", "MPRWBC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kMacroInitial{"MAC INI ", "MACWBCI", FieldKind::Real};
// One list of sediment oxygen demand values, sized by the segment count rather than by a group
// count.
const ListCard kSedimentDemand{"S DEMAND", "SOD", FieldKind::Real};

// Built on the first call and kept as a function-local static: one row with one real field bound
// to GP::O2LIM.
const RowCard<GP>& O2LimitCard() {
    static const RowCard<GP> card{"O2 LIMIT", {Cards::Real("O2LIM", &GP::O2LIM)}};
    return card;
}

}  // namespace

// Holds every per-group card of the kinetic section; each field reaches a model value through a
// GroupRow, whose gp points at the model and whose g is the 1-based group number.
struct GlobalParamCards::KineticSet {
    RowCard<GroupRow> generic, solids;
    RowCard<GroupRow> algRate, algTemp, algStoi;
    RowCard<GroupRow> epiRate, epiHalf, epiTemp, epiStoi;
    RowCard<GroupRow> zooRate, zooTemp, zooStoi;
    RowCard<GroupRow> macRate, macSed, macDist, macDrag, macTemp, macStoi;
    RowCard<GroupRow> cbod, cbodStoic, stoich2, stoich3, stoich4, stoich5;
};

// Builds all the cards once, on first use, through an immediately invoked lambda; the read and
// write methods below and GroupCards all share this one instance.
const GlobalParamCards::KineticSet& GlobalParamCards::Kinetic() {
    static const KineticSet set = [] {
        KineticSet s;
        s.generic = {"GENERIC",
                     {Element("CGQ10", &GP::C_ARBQ10_), Element("CG0DK", &GP::C_ARBDK0_),
                      Element("CG1DK", &GP::C_ARBdk1_), Element("CGS", &GP::C_ARBs_)}};
        // The suspended-solids row mixes reals with the settling switch SEDRC, reached through a
        // lambda that returns a reference into the model; the switch is trimmed and limited to the
        // on/off keywords.
        s.solids = {
            "S SOLIDS",
            {Element("SSS", &GP::SS_),
             Cards::TextRef<GroupRow>(
                 "SEDRC", [](GroupRow& r) -> std::string& { return r.gp->SEDRC_(r.g); }, TextRule::Trim)
                 .OneOf(Keywords::kOnOff),
             Element("TAUCR", &GP::TAUCR_)},
            {},
            // A group never switched gets working settling values with its switch.
            [](GroupRow& r) {
                GP& gp = *r.gp;
                // Only an empty switch counts as never set; a switch holding any text, even
                // blanks, leaves all three values as they are.
                if (!gp.SEDRC_(r.g).empty()) return;
                gp.SEDRC_(r.g) = "OFF";
                // Zero values are replaced and set ones kept: with SEDRC empty, SS 0 and TAUCR
                // 0.00002, the group ends with "OFF", SS 1.0 and TAUCR 0.00002.
                if (gp.SS_(r.g) == 0) gp.SS_(r.g) = 1.0f;
                if (gp.TAUCR_(r.g) == 0) gp.TAUCR_(r.g) = 0.000015f;
            }};

        // Nine columns in this order; the column numbers in the hook below are 1-based positions
        // in this list, so AHSSI is column 8.
        s.algRate = TableCard("ALGAL RATE", &GP::algRate_,
                              {"AG", "AR", "AE", "AM", "AS", "AHSP", "AHSN", "AHSSI", "ASAT"});
        // A group whose rates are all 0 (the silica half-saturation aside) was never set up: it gets
        // a complete working set, oxygen equivalents included.
        s.algRate.beforeWrite = [](GroupRow& r) {
            GP& gp = *r.gp;
            const int32_t g = r.g;
            // Column 8 (AHSSI) is left out of the test, so a group with only AHSSI set, say to
            // 0.05, still counts as unset.
            for (int32_t c : {1, 2, 3, 4, 5, 6, 7, 9})
                if (gp.algRate_(g, c) != 0) return;
            const float rate[9] = {2.5f, 0.04f, 0.04f, 0.01f, 0.01f, 0.003f, 0.01f, 0.0f, 75.0f};
            const float temp[8] = {5.0f, 15.0f, 25.0f, 30.0f, 0.01f, 0.9f, 0.99f, 0.1f};
            const float stoi[8] = {0.005f, 0.08f, 0.45f, 0.0f, 100.0f, 0.8f, 1.0f, 0.001f};
            // The fill skips column 8 too, so in that example AHSSI stays 0.05 while the other
            // eight rates take the defaults.
            for (int32_t c = 1; c <= 9; ++c)
                if (c != 8) gp.algRate_(g, c) = rate[c - 1];
            // The temperature and stoichiometry rows are overwritten in full, whatever they held,
            // because the rate row alone decides whether the group was set up.
            for (int32_t c = 1; c <= 8; ++c) gp.algTemp_(g, c) = temp[c - 1];
            for (int32_t c = 1; c <= 8; ++c) gp.algStoi_(g, c) = stoi[c - 1];
            // These are the O2AR and O2AG fields of the STOICH 2 card, so the hook also changes a
            // card outside the three algal ones.
            gp.O2AR_(g) = 1.1f;
            gp.O2AG_(g) = 1.4f;
        };
        s.algTemp =
            TableCard("ALGAL TEMP", &GP::algTemp_, {"AT1", "AT2", "AT3", "AT4", "AK1", "AK2", "AK3", "AK4"});
        s.algStoi = TableCard("ALG STOI", &GP::algStoi_,
                              {"ALGP", "ALGN", "ALGC", "ALGSI", "ACHLA", "ALPOM", "ANEQN", "ANPR"}, {7});

        s.epiRate =
            TableCard("EPI RATE", &GP::epiRate_, {"EG", "ER", "EE", "EM", "EB", "EHSP", "EHSN", "EHSSI"});
        s.epiHalf = TableCard("EPI HALF", &GP::epiHalf_, {"ESAT", "EHS", "ENEQN", "ENPR"}, {3});
        s.epiTemp =
            TableCard("EPI TEMP", &GP::epiTemp_, {"ET1", "ET2", "ET3", "ET4", "EK1", "EK2", "EK3", "EK4"});
        s.epiStoi = TableCard("EPI STOI", &GP::epiStoi_, {"EP", "EN", "EC", "ESI", "ECHLA", "EPOM"});

        s.zooRate =
            TableCard("ZOOP RATE", &GP::zooRate_, {"ZG", "ZR", "ZM", "ZEFF", "PREFP", "ZOOMIN", "ZS2P"});
        // As with algae: a group with no rates at all gets a working set.
        s.zooRate.beforeWrite = [](GroupRow& r) {
            GP& gp = *r.gp;
            const int32_t g = r.g;
            // All seven rate columns are tested; a single nonzero rate keeps the whole group as it
            // is.
            for (int32_t c = 1; c <= 7; ++c)
                if (gp.zooRate_(g, c) != 0) return;
            const float rate[7] = {1.5f, 0.1f, 0.01f, 0.5f, 0.5f, 0.01f, 0.3f};
            const float temp[8] = {0.0f, 15.0f, 20.0f, 36.0f, 0.01f, 0.9f, 0.99f, 0.1f};
            const float stoi[3] = {0.015f, 0.08f, 0.45f};
            // For an unset group the hook replaces the rate, temperature and stoichiometry rows in
            // one step.
            for (int32_t c = 1; c <= 7; ++c) gp.zooRate_(g, c) = rate[c - 1];
            for (int32_t c = 1; c <= 8; ++c) gp.zooTemp_(g, c) = temp[c - 1];
            for (int32_t c = 1; c <= 3; ++c) gp.zooStoi_(g, c) = stoi[c - 1];
            // O2ZR belongs to the STOICH 4 card, so that card's value changes with the defaults as
            // well.
            gp.O2ZR_(g) = 1.1f;
        };
        s.zooTemp =
            TableCard("ZOOP TEMP", &GP::zooTemp_, {"ZT1", "ZT2", "ZT3", "ZT4", "ZK1", "ZK2", "ZK3", "ZK4"});
        s.zooStoi = TableCard("ZOOP STOI", &GP::zooStoi_, {"ZP", "ZN", "ZC"});

        s.macRate = TableCard("MAC RATE", &GP::macRate_,
                              {"MG", "MR", "MM", "MSAT", "MHSP", "MHSN", "MHSC", "MPOM", "LRPMAC"});
        s.macSed = TableCard("MAC SED", &GP::macSed_, {"PSED", "NSED"});
        s.macDist = TableCard("MAC DIST", &GP::macDist_, {"MBMP", "MMAX"});
        s.macDrag = TableCard("MAC DRAG", &GP::macDrag_, {"CDDRAG", "DMV", "DWSA", "ANORM"});
        s.macTemp =
            TableCard("MAC TEMP", &GP::macTemp_, {"MT1", "MT2", "MT3", "MT4", "MK1", "MK2", "MK3", "MK4"});
        s.macStoi = TableCard("MAC STOICH", &GP::macStoi_, {"MP", "MN", "MC"});

        // The two CBOD cards share the count NBOD; ReadBOD and WriteBOD handle them one after the
        // other with the same n.
        s.cbod = {"CBOD",
                  {Element("KBOD", &GP::KBOD_), Element("TBOD", &GP::TBOD_), Element("RBOD", &GP::RBOD_),
                   Element("CBODS", &GP::CBODS_)}};
        s.cbodStoic = {
            "CBOD STOIC",
            {Element("BODP", &GP::BODP_), Element("BODN", &GP::BODN_), Element("BODC", &GP::BODC_)}};
        // The four oxygen-equivalent cards are each sized by a different count: algae, epiphyton,
        // zooplankton and macrophytes, in that order.
        s.stoich2 = {"STOICH 2", {Element("O2AR", &GP::O2AR_), Element("O2AG", &GP::O2AG_)}};
        s.stoich3 = {"STOICH 3", {Element("O2ER", &GP::O2ER_), Element("O2EG", &GP::O2EG_)}};
        s.stoich4 = {"STOICH 4", {Element("O2ZR", &GP::O2ZR_)}};
        s.stoich5 = {"STOICH 5", {Element("O2MR", &GP::O2MR_), Element("O2MG", &GP::O2MG_)}};
        return s;
    }();
    return set;
}

// Copies the 24 group cards, hooks included, into a static vector once, in KineticSet's member
// order; the returned span stays valid because the vector is static.
std::span<const RowCard<GroupRow>> clsGlobalParam::GroupCards() {
    static const std::vector<RowCard<GroupRow>> cards = [] {
        const GPC::KineticSet& k = GPC::Kinetic();
        return std::vector<RowCard<GroupRow>>{
            k.generic, k.solids,  k.algRate, k.algTemp,   k.algStoi, k.epiRate, k.epiHalf, k.epiTemp,
            k.epiStoi, k.zooRate, k.zooTemp, k.zooStoi,   k.macRate, k.macSed,  k.macDist, k.macDrag,
            k.macTemp, k.macStoi, k.cbod,    k.cbodStoic, k.stoich2, k.stoich3, k.stoich4, k.stoich5};
    }();
    return cards;
}

// ---------------------------------------------------------------------------------------------------
// Light extinction

namespace {

// Begins the card with its fixed six-name header and writes one list of max(count, 1) values; with
// NAL 0, the single value written is group 1's.
void WriteExtinction(CardWriter& w, const ListCard& card, const Array1<float>& values, int32_t count) {
    w.BeginCard(card.name, card.Header());
    WriteList(w, card, kBlankLabel, values, AtLeastOne(count));
}

// Uses the same clamped count as WriteExtinction, so a card written with no groups reads back one
// value.
void ReadExtinction(CardReader& r, const ListCard& card, int32_t count, Array1<float>& values) {
    r.BeginCard(card.name);
    ReadList(r, card, AtLeastOne(count), values);
}

}  // namespace

void clsGlobalParam::ReadAlgalExtinctionCoefficient(CardReader& file) {
    // Reads run inside GPC::Guarded and the writes below do not; each read and write pair passes
    // the same array and count, so a written card reads back into the same place.
    GPC::Guarded(file, [&] { ReadExtinction(file, kAlgalExtinction, NAL(), EXA_); });
}
void clsGlobalParam::WriteAlgalExtinctionCoefficient(CardWriter& file) {
    WriteExtinction(file, kAlgalExtinction, EXA_, NAL());
}
void clsGlobalParam::ReadZooExtinctionCoefficient(CardReader& file) {
    GPC::Guarded(file, [&] { ReadExtinction(file, kZooExtinction, nzoo(), EXZ_); });
}
void clsGlobalParam::WriteZooExtinctionCoefficient(CardWriter& file) {
    WriteExtinction(file, kZooExtinction, EXZ_, nzoo());
}
void clsGlobalParam::ReadMacroExtinctionCoefficient(CardReader& file) {
    GPC::Guarded(file, [&] { ReadExtinction(file, kMacroExtinction, nmac(), EXM_); });
}
void clsGlobalParam::WriteMacroExtinctionCoefficient(CardWriter& file) {
    WriteExtinction(file, kMacroExtinction, EXM_, nmac());
}

// ---------------------------------------------------------------------------------------------------
// Generic constituents and suspended solids

void clsGlobalParam::ReadGeneric(CardReader& file) {
    // Each group is one row of CGQ10, CG0DK, CG1DK and CGS; NGC 0 still reads one row into group
    // 1.
    GPC::Guarded(file, [&] { GPC::ReadGroups(file, GPC::Kinetic().generic, *this, AtLeastOne(NGC())); });
}
void clsGlobalParam::WriteGeneric(CardWriter& file) {
    GPC::WriteGroups(file, GPC::Kinetic().generic, *this, AtLeastOne(NGC()), "CG ");
}

void clsGlobalParam::ReadSuspendSolid(CardReader& file) {
    // Reads one row of SSS, SEDRC and TAUCR for each group up to max(NSS, 1).
    GPC::Guarded(file, [&] { GPC::ReadGroups(file, GPC::Kinetic().solids, *this, AtLeastOne(NSS())); });
}
void clsGlobalParam::WriteSuspendSolid(CardWriter& file) {
    GPC::WriteGroups(file, GPC::Kinetic().solids, *this, AtLeastOne(NSS()), "SS# ");
}

// ---------------------------------------------------------------------------------------------------
// Algae

void clsGlobalParam::ReadAlgalRate_Temp_Stoich(CardReader& file) {
    GPC::Guarded(file, [&] {
        const GPC::KineticSet& k = GPC::Kinetic();
        // The count is clamped once and shared by all three cards, so rate, temperature and
        // stoichiometry have the same number of rows.
        const int32_t n = AtLeastOne(NAL());
        // Read in the order rate, temperature, stoichiometry, the order in which
        // WriteAlgalRate_Temp_Stoich writes them.
        for (const RowCard<GroupRow>* card : {&k.algRate, &k.algTemp, &k.algStoi})
            GPC::ReadGroups(file, *card, *this, n);
    });
}

void clsGlobalParam::WriteAlgalRate_Temp_Stoich(CardWriter& file) {
    const GPC::KineticSet& k = GPC::Kinetic();
    const int32_t n = AtLeastOne(NAL());
    // The rate card first: its defaults reach the other two cards of the same save.
    for (const RowCard<GroupRow>* card : {&k.algRate, &k.algTemp, &k.algStoi})
        GPC::WriteGroups(file, *card, *this, n, "ALG");
}

// ---------------------------------------------------------------------------------------------------
// Epiphyton

void clsGlobalParam::ReadEpiphyton(CardReader& file) {
    GPC::Guarded(file, [&] {
        // Every epiphyton card has one row per group; the switch and initial-value rows have one
        // column per water body.
        const int32_t n = AtLeastOne(NEP());
        file.BeginCard(kEpiOn.name);
        // A blank switch entry reads as "OFF"; the initial values read below get no fallback.
        for (int32_t g = 1; g <= n; ++g) GPC::ReadTableRow(file, kEpiOn, nwb_, EpiC_, g, "OFF");
        file.BeginCard(kEpiPrint.name);
        for (int32_t g = 1; g <= n; ++g) GPC::ReadTableRow(file, kEpiPrint, nwb_, EPRC_, g, "OFF");
        file.BeginCard(kEpiInitial.name);
        for (int32_t g = 1; g <= n; ++g) GPC::ReadTableRow(file, kEpiInitial, nwb_, EpiCI_, g);
        const GPC::KineticSet& k = GPC::Kinetic();
        // The four group cards follow the three water-body cards, in the order WriteEpiphyton
        // uses.
        for (const RowCard<GroupRow>* card : {&k.epiRate, &k.epiHalf, &k.epiTemp, &k.epiStoi})
            GPC::ReadGroups(file, *card, *this, n);
    });
}

void clsGlobalParam::WriteEpiphyton(CardWriter& file) {
    const int32_t n = AtLeastOne(NEP());
    // Each card's header is written once, then one row per group labelled "EPI" with its number.
    file.BeginCard(kEpiOn.name, kEpiOn.Header());
    for (int32_t g = 1; g <= n; ++g) GPC::WriteTableRow(file, kEpiOn, Label("EPI", g), EpiC_, g, nwb_);
    file.BeginCard(kEpiPrint.name, kEpiPrint.Header());
    for (int32_t g = 1; g <= n; ++g) GPC::WriteTableRow(file, kEpiPrint, Label("EPI", g), EPRC_, g, nwb_);
    file.BeginCard(kEpiInitial.name, kEpiInitial.Header());
    for (int32_t g = 1; g <= n; ++g) GPC::WriteTableRow(file, kEpiInitial, Label("EPI", g), EpiCI_, g, nwb_);
    const GPC::KineticSet& k = GPC::Kinetic();
    for (const RowCard<GroupRow>* card : {&k.epiRate, &k.epiHalf, &k.epiTemp, &k.epiStoi})
        GPC::WriteGroups(file, *card, *this, n, "EPI");
}

// ---------------------------------------------------------------------------------------------------
// Zooplankton

void clsGlobalParam::ReadZooplankton(CardReader& file) {
    GPC::Guarded(file, [&] {
        const GPC::KineticSet& k = GPC::Kinetic();
        // Rows follow the clamped zooplankton count, while the algal preference columns follow the
        // clamped algal count.
        const int32_t groups = AtLeastOne(nzoo());
        const int32_t algae = AtLeastOne(NAL());
        GPC::ReadGroups(file, k.zooRate, *this, groups);

        // A preference row always carries one value per algal group (one when there are none), and
        // one per zooplankton group as far as there are any.
        file.BeginCard(kZooAlgae.name);
        for (int32_t g = 1; g <= groups; ++g) {
            // With NAL 0 and nal_ 0, each row yields one value that is read and dropped; with 3
            // algal groups, values[0..2] land in zooprefa_(g, 1..3).
            const std::vector<float> values = ReadListValues<float>(file, kZooAlgae, algae);
            for (int32_t a = 1; a <= nal_; ++a) zooprefa_(g, a) = values[static_cast<size_t>(a - 1)];
        }
        // The row holds one value per group even when there are none (the writer's one group), of
        // which those of the groups there are are stored.
        file.BeginCard(kZooZoo.name);
        for (int32_t g = 1; g <= groups; ++g) {
            // With nzoo_ 2 there are two rows of two values each, stored in zooprefz_(g, 1) and
            // zooprefz_(g, 2); each row is as long as the number of rows.
            const std::vector<float> values = ReadListValues<float>(file, kZooZoo, groups);
            for (int32_t z = 1; z <= nzoo_; ++z) zooprefz_(g, z) = values[static_cast<size_t>(z - 1)];
        }

        // Temperature and stoichiometry come after the two preference cards, matching
        // WriteZooplankton.
        GPC::ReadGroups(file, k.zooTemp, *this, groups);
        GPC::ReadGroups(file, k.zooStoi, *this, groups);
    });
}

void clsGlobalParam::WriteZooplankton(CardWriter& file) {
    const GPC::KineticSet& k = GPC::Kinetic();
    const int32_t groups = AtLeastOne(nzoo());
    const int32_t algae = AtLeastOne(NAL());
    // The rate card goes first because its hook fills the temperature and stoichiometry rows of an
    // unset group, which are written at the end.
    GPC::WriteGroups(file, k.zooRate, *this, groups, "Zoo");
    file.BeginCard(kZooAlgae.name, kZooAlgae.Header());
    for (int32_t g = 1; g <= groups; ++g)
        GPC::WriteTableRow(file, kZooAlgae, Label("Zoo", g), zooprefa_, g, algae);
    file.BeginCard(kZooZoo.name, kZooZoo.Header());
    for (int32_t g = 1; g <= groups; ++g)
        GPC::WriteTableRow(file, kZooZoo, Label("Zoo", g), zooprefz_, g, groups);
    GPC::WriteGroups(file, k.zooTemp, *this, groups, "Zoo");
    GPC::WriteGroups(file, k.zooStoi, *this, groups, "Zoo");
}

// ---------------------------------------------------------------------------------------------------
// Macrophytes

void clsGlobalParam::ReadMacro(CardReader& file) {
    GPC::Guarded(file, [&] {
        const int32_t n = AtLeastOne(nmac());
        file.BeginCard(kMacroOn.name);
        // As with epiphyton, a blank switch entry reads as "OFF" and the initial values get no
        // fallback.
        for (int32_t g = 1; g <= n; ++g) GPC::ReadTableRow(file, kMacroOn, nwb_, MacroC_, g, "OFF");
        file.BeginCard(kMacroPrint.name);
        for (int32_t g = 1; g <= n; ++g) GPC::ReadTableRow(file, kMacroPrint, nwb_, MacroPRC_, g, "OFF");
        file.BeginCard(kMacroInitial.name);
        for (int32_t g = 1; g <= n; ++g) GPC::ReadTableRow(file, kMacroInitial, nwb_, macroCI_, g);
        const GPC::KineticSet& k = GPC::Kinetic();
        // Six group cards in the same order as WriteMacro.
        for (const RowCard<GroupRow>* card :
             {&k.macRate, &k.macSed, &k.macDist, &k.macDrag, &k.macTemp, &k.macStoi})
            GPC::ReadGroups(file, *card, *this, n);
    });
}

void clsGlobalParam::WriteMacro(CardWriter& file) {
    const int32_t n = AtLeastOne(nmac());
    file.BeginCard(kMacroOn.name, kMacroOn.Header());
    // Rows are labelled "Mac" with the group number, one column per water body.
    for (int32_t g = 1; g <= n; ++g) GPC::WriteTableRow(file, kMacroOn, Label("Mac", g), MacroC_, g, nwb_);
    file.BeginCard(kMacroPrint.name, kMacroPrint.Header());
    for (int32_t g = 1; g <= n; ++g)
        GPC::WriteTableRow(file, kMacroPrint, Label("Mac", g), MacroPRC_, g, nwb_);
    file.BeginCard(kMacroInitial.name, kMacroInitial.Header());
    for (int32_t g = 1; g <= n; ++g)
        GPC::WriteTableRow(file, kMacroInitial, Label("Mac", g), macroCI_, g, nwb_);
    const GPC::KineticSet& k = GPC::Kinetic();
    for (const RowCard<GroupRow>* card :
         {&k.macRate, &k.macSed, &k.macDist, &k.macDrag, &k.macTemp, &k.macStoi})
        GPC::WriteGroups(file, *card, *this, n, "Mac");
}

// ---------------------------------------------------------------------------------------------------
// Oxygen equivalents, oxygen limit, sediment oxygen demand, CBOD

void clsGlobalParam::ReadStoich(CardReader& file) {
    GPC::Guarded(file, [&] {
        const GPC::KineticSet& k = GPC::Kinetic();
        // Each STOICH card uses its own count: with NAL 2 and NEP 0, STOICH 2 reads two rows and
        // STOICH 3 reads one.
        GPC::ReadGroups(file, k.stoich2, *this, AtLeastOne(NAL()));
        GPC::ReadGroups(file, k.stoich3, *this, AtLeastOne(NEP()));
        GPC::ReadGroups(file, k.stoich4, *this, AtLeastOne(nzoo()));
        GPC::ReadGroups(file, k.stoich5, *this, AtLeastOne(nmac()));
    });
}

void clsGlobalParam::WriteStoich(CardWriter& file) {
    const GPC::KineticSet& k = GPC::Kinetic();
    // Written in the same order, with the same counts, that ReadStoich reads.
    GPC::WriteGroups(file, k.stoich2, *this, AtLeastOne(NAL()), "ALG");
    GPC::WriteGroups(file, k.stoich3, *this, AtLeastOne(NEP()), "EPI");
    GPC::WriteGroups(file, k.stoich4, *this, AtLeastOne(nzoo()), "Zoop");
    GPC::WriteGroups(file, k.stoich5, *this, AtLeastOne(nmac()), "Mac");
}

void clsGlobalParam::ReadO2Limit(CardReader& file) {
    // The accessor ignores its row index and returns this object, since the card has one row.
    GPC::Guarded(file, [&] { ReadRows(file, O2LimitCard(), 1, [this](int32_t) -> GP& { return *this; }); });
}
void clsGlobalParam::WriteO2Limit(CardWriter& file) {
    WriteRows(file, O2LimitCard(), 1, BlankLabel(), [this](int32_t) -> GP& { return *this; });
}

void clsGlobalParam::ReadSOD(CardReader& file) {
    GPC::Guarded(file, [&] {
        file.BeginCard(kSedimentDemand.name);
        // The card holds the whole list: what it gives replaces every segment's value.
        ReadListReplace(file, kSedimentDemand, IMX1(), SOD_);
    });
}
void clsGlobalParam::WriteSOD(CardWriter& file) {
    file.BeginCard(kSedimentDemand.name, kSedimentDemand.Header());
    // The list length is IMX1() as it stands, not clamped like the group counts, and matches what
    // ReadSOD reads.
    WriteList(file, kSedimentDemand, kBlankLabel, SOD_, IMX1());
}

void clsGlobalParam::ReadBOD(CardReader& file) {
    GPC::Guarded(file, [&] {
        const GPC::KineticSet& k = GPC::Kinetic();
        // One clamped count serves both CBOD cards.
        const int32_t n = AtLeastOne(NBOD());
        GPC::ReadGroups(file, k.cbod, *this, n);
        GPC::ReadGroups(file, k.cbodStoic, *this, n);
    });
}
void clsGlobalParam::WriteBOD(CardWriter& file) {
    const GPC::KineticSet& k = GPC::Kinetic();
    const int32_t n = AtLeastOne(NBOD());
    // Both cards label their rows with "BOD " and the group number.
    GPC::WriteGroups(file, k.cbod, *this, n, "BOD ");
    GPC::WriteGroups(file, k.cbodStoic, *this, n, "BOD ");
}
