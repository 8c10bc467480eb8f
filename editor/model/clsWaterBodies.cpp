// The collection, the title section and the cards of time-step limits, location, initial
// conditions, calculation switches and transport scheme.
#include "clsWaterBodies.h"

#include <algorithm>
#include <stdexcept>

#include "CardDescriptions.h"
#include "WaterBodyCards.h"

using WB = clsWaterBody;

// Each card description is built once, on first call, and the same object serves both reading and
// writing.
const RowCard<WB>& WaterBodyCards::TimeStepLimitCard() {
    static const RowCard<WB> card{
        "DLT LIMI",
        {Cards::Text("VISC", &WB::VISC, TextRule::Trim, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("CELC", &WB::CELC, TextRule::Trim, "ON").OneOf(Keywords::kOnOff)}};
    return card;
}

const RowCard<WB>& WaterBodyCards::LocationCard() {
    static const RowCard<WB> card{
        "LOCATION",
        {Cards::Real("LAT", &WB::Lat), Cards::Real("LONG", &WB::Lon), Cards::Real("EBOT", &WB::EBot),
         Cards::Integer("BS", &WB::BS), Cards::Integer("BE", &WB::BE), Cards::Integer("JBDN", &WB::JBDN)}};
    return card;
}

const RowCard<WB>& WaterBodyCards::InitialConditionCard() {
    static const RowCard<WB> card{
        "INIT CND",
        {Cards::Real("T2I", &WB::TempI), Cards::Real("ICEI", &WB::IceI),
         Cards::Text("WTYPEC", &WB::WTypeC, TextRule::Trim, "FRESH").OneOf(Keywords::kFreshSalt),
         Cards::Text("GRIDC", &WB::GRIDC, TextRule::Trim, "RECT").OneOf(Keywords::kRectTrap)}};
    return card;
}

// The switches of these two cards keep their trailing blanks when read, so that a field comes back
// as the same 8 columns.
const RowCard<WB>& WaterBodyCards::CalculationCard() {
    static const RowCard<WB> card{
        "CALCULAT",
        {Cards::Text("VBC", &WB::VBC, TextRule::TrimLeft, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("EBC", &WB::EBC, TextRule::TrimLeft, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("MBC", &WB::MBC, TextRule::TrimLeft, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("PQC", &WB::PQC, TextRule::TrimLeft, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("EVC", &WB::EVC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("PRC", &WB::PRC, TextRule::TrimLeft, "OFF").OneOf(Keywords::kOnOff)}};
    return card;
}

const RowCard<WB>& WaterBodyCards::DeadSeaCard() {
    static const RowCard<WB> card{
        "DEAD SEA",
        {Cards::Text("WINDC", &WB::WINDC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("QINC", &WB::QINC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("QOUTC", &WB::QOUTC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("HEATC", &WB::HEATC, TextRule::TrimLeft, "ON").OneOf(Keywords::kOnOff)}};
    return card;
}

const RowCard<WB>& WaterBodyCards::TransportCard() {
    static const RowCard<WB> card{
        "TRANSPOR",
        {Cards::Text("SLTRC", &WB::SLTRC, TextRule::TrimLeft).OneOf(Keywords::kQuickestUltimateUpwind),
         Cards::Real("THETA", &WB::THETA)},
        {},
        // A water body without a scheme gets the default scheme, and with it the default theta
        // unless a theta of its own was given.
        [](WB& wb) {
            // The theta test runs before the scheme is filled in, because afterwards SLTRC is no
            // longer empty. A body with no scheme and theta 0 ends with "ULTIMATE" and 0.55; one
            // with no scheme and theta 0.6 keeps 0.6.
            if (wb.SLTRC.empty() && wb.THETA == 0.0f) wb.THETA = 0.55f;
            if (wb.SLTRC.empty()) wb.SLTRC = "ULTIMATE";
        },
        // A theta read as 0 stays 0: only the scheme has a default on reading.
        [](WB& wb) {
            if (wb.SLTRC.empty()) wb.SLTRC = "ULTIMATE";
        }};
    return card;
}

namespace {

// Handed to BeginCard together with the title card name.
constexpr std::string_view kVersionLine = "  KVU QX Model Version 3.7";

// Made of 8 + 31 + 5 + 36 characters: an 80-column rule with the word TITLE in it.
std::string TitleRuleLine() {
    return "TITLE C " + std::string(31, '.') + "TITLE" + std::string(36, '.');
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The collection

clsWaterBody& clsWaterBodies::WaterBody(int32_t i) {
    // Bodies are held by unique_ptr, so a returned reference survives growth of the collection and
    // lasts until setNumWaterBody drops body i.
    return *bodies_[Index(i)];
}

const clsWaterBody& clsWaterBodies::WaterBody(int32_t i) const {
    return *bodies_[Index(i)];
}

// Maps the 1-based number to a vector position. setNumWaterBody sets count_ to the new vector
// size, so checking against count_ also bounds the vector.
size_t clsWaterBodies::Index(int32_t i) const {
    if (i < 1 || i > count_)
        throw std::out_of_range("water body " + std::to_string(i) + " is outside 1 to " +
                                std::to_string(count_));
    return static_cast<size_t>(i - 1);
}

// Existing bodies keep their data. Growing adds default bodies, shrinking destroys those past n,
// and every body is renumbered 1 to n.
void clsWaterBodies::setNumWaterBody(int32_t n) {
    if (n < 1)
        throw std::invalid_argument("The number of water bodies NumWaterBody must be at least 1 (" +
                                    std::to_string(n) + ").");
    bodies_.resize(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) {
        auto& body = bodies_[static_cast<size_t>(i - 1)];
        // Only empty slots get a new body, so earlier bodies are not replaced.
        if (!body) body = std::make_unique<clsWaterBody>();
        body->WaterBodyNo = i;
    }
    count_ = n;
}

int32_t clsWaterBodies::MaxNWSC() const {
    // Starts at 0, so the result is never negative even if no body reports a positive NWSC.
    int32_t largest = 0;
    for (int32_t i = 1; i <= count_; ++i) largest = std::max(largest, WaterBody(i).NWSC());
    return largest;
}

std::string clsWaterBodies::Label(CardWriter& file, int32_t i) const {
    // The label is "WB " with the body's number. A label longer than 8 columns would push the
    // first field out of place, so it is reported through Fail with the row set to that label.
    std::string label = RowLabel("WB ", WaterBody(i).WaterBodyNo);
    if (label.size() > 8) {
        file.SetRow(label);
        file.Fail("", "the label does not fit the 8 columns before the first field");
    }
    return label;
}

void clsWaterBodies::ReadCard(CardReader& file, const RowCard<clsWaterBody>& card) {
    // Reads one row per body, row i into body i, for all count_ bodies.
    ReadRows(file, card, count_, [this](int32_t i) -> clsWaterBody& { return WaterBody(i); });
}

void clsWaterBodies::WriteCard(CardWriter& file, const RowCard<clsWaterBody>& card) {
    // Writes one row per body, each labelled by Label, which checks the label's width.
    WriteRows(
        file, card, count_, [this, &file](int32_t i) { return Label(file, i); },
        [this](int32_t i) -> clsWaterBody& { return WaterBody(i); });
}

// ---------------------------------------------------------------------------------------------------
// Title section

const FieldDescription<clsWaterBodies::TitleLine>& clsWaterBodies::TitleField() {
    // Built once. The getter and setter reach the title through the body and line number that a
    // TitleLine carries, so the title text is handled like any other text field.
    static const FieldDescription<TitleLine> field = [] {
        FieldDescription<TitleLine> f{"TITLE", FieldKind::Text};
        f.getText = [](TitleLine& t) { return t.body->TitleLines(t.line); };
        f.setText = [](TitleLine& t, std::string v) { t.body->setTitleLines(t.line, std::move(v)); };
        return f;
    }();
    return field;
}

// Titles are read into water body 1 only.
void clsWaterBodies::ReadTitleLines(CardReader& file) {
    file.SetCard("TITLE C");
    // Skips the three lines that come before the titles.
    for (int k = 0; k < 3; ++k) file.NextLine();
    for (TitleLine t{&WaterBody(1), 1}; t.line <= clsWaterBody::kTitleLines; ++t.line) {
        const std::string_view line = file.NextLine();
        // The text starts in column 9 and takes at most kTitleColumns characters; a line of 8
        // characters or fewer gives an empty title.
        const std::string_view text =
            line.size() > 8 ? line.substr(8, clsWaterBody::kTitleColumns) : std::string_view();
        // Blanks are trimmed before decoding.
        TitleField().setText(t, CardReader::Decoded(Utilities::TrimBlanks(text)));
    }
}

void clsWaterBodies::WriteTitleLines(CardWriter& file) {
    file.BeginCard("TITLE C", kVersionLine, false);
    file.Line("");
    file.Line(TitleRuleLine());
    for (TitleLine t{&WaterBody(1), 1}; t.line <= clsWaterBody::kTitleLines; ++t.line) {
        // A title is free text and is written whole; only a line break would put the file out of step.
        const std::string title = TitleField().getText(t);
        file.SetRow("TITLE " + std::to_string(t.line));
        if (title.find_first_of("\r\n") != std::string::npos) file.Fail("", "the title holds a line break");
        // Each title is placed after 8 blanks, matching the column where ReadTitleLines starts
        // reading.
        file.Line(std::string(8, ' ') + file.Encoded(title, ""));
    }
    // Clears the row so that later failures are not reported under the last title.
    file.SetRow("");
    // A line of 8 blanks closes the title section.
    file.Line(std::string(8, ' '));
}

// ---------------------------------------------------------------------------------------------------
// Time-step limits, location, initial conditions, calculation switches, transport

void clsWaterBodies::ReadDLTVISC(CardReader& file) {
    // Each Read/Write pair passes the same card description, so what is written reads back field
    // for field.
    ReadCard(file, WaterBodyCards::TimeStepLimitCard());
}
void clsWaterBodies::WriteDLTVISC(CardWriter& file) {
    WriteCard(file, WaterBodyCards::TimeStepLimitCard());
}

void clsWaterBodies::ReadLocation(CardReader& file) {
    ReadCard(file, WaterBodyCards::LocationCard());
}
void clsWaterBodies::WriteLocation(CardWriter& file) {
    WriteCard(file, WaterBodyCards::LocationCard());
}

void clsWaterBodies::ReadInitialCondition(CardReader& file) {
    ReadCard(file, WaterBodyCards::InitialConditionCard());
}
void clsWaterBodies::WriteInitialCondition(CardWriter& file) {
    WriteCard(file, WaterBodyCards::InitialConditionCard());
}

// Two cards, CALCULAT then DEAD SEA; WriteControls keeps the same order.
void clsWaterBodies::ReadControls(CardReader& file) {
    ReadCard(file, WaterBodyCards::CalculationCard());
    ReadCard(file, WaterBodyCards::DeadSeaCard());
}
void clsWaterBodies::WriteControls(CardWriter& file) {
    WriteCard(file, WaterBodyCards::CalculationCard());
    WriteCard(file, WaterBodyCards::DeadSeaCard());
}

void clsWaterBodies::ReadTransport(CardReader& file) {
    ReadCard(file, WaterBodyCards::TransportCard());
}
void clsWaterBodies::WriteTransport(CardWriter& file) {
    WriteCard(file, WaterBodyCards::TransportCard());
}
