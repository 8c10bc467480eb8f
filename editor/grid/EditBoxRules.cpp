#include "EditBoxRules.h"

#include <map>
#include <utility>

#include "Keywords.h"
#include "Utilities.h"
#include "clsGridMan.h"

namespace EditBoxRules {

Face FaceFor(int32_t type) {
    if (type == EditType::OnOff) return Face::OnOff;
    if (type >= EditType::Integer && type <= EditType::Text) return Face::TextField;
    if (type >= EditType::FirstList && type <= EditType::LastList) return Face::List;
    return Face::Unchanged;
}

const std::vector<std::string>& ListEntries(int32_t type) {
    // The words are the card reader's own, so a list offers what the file takes.
    static const std::map<int32_t, std::vector<std::string>> lists = [] {
        const std::pair<int32_t, Keywords::Set> sets[] = {
            {KeywordList::TermEt, Keywords::kTermEt},
            {KeywordList::QuickestUltimateUpwind, Keywords::kQuickestUltimateUpwind},
            {KeywordList::FreshSalt, Keywords::kFreshSalt},
            {KeywordList::RectTrap, Keywords::kRectTrap},
            {KeywordList::EddyViscosity, Keywords::kEddyViscosity},
            {KeywordList::SimpleDetail, Keywords::kSimpleDetail},
            {KeywordList::ExpImp, Keywords::kExpImp},
            {KeywordList::MannChezy, Keywords::kMannChezy},
            {KeywordList::PointLine, Keywords::kPointLine},
            {KeywordList::GateVariable, Keywords::kGateVariable},
            {KeywordList::DownLat, Keywords::kDownLat},
            {KeywordList::Placement, Keywords::kPlacement},
            {KeywordList::WaterBodyType, Keywords::kWaterBodyType},
        };
        std::map<int32_t, std::vector<std::string>> m;
        for (const auto& [kind, words] : sets) m[kind].assign(words.begin(), words.end());
        return m;
    }();
    static const std::vector<std::string> none;
    const auto it = lists.find(type);
    return it == lists.end() ? none : it->second;
}

int MatchEntry(int32_t type, std::string_view text) {
    const auto& entries = ListEntries(type);
    // Every list matches in any letter case: a keyword typed or stored in small letters is still that
    // keyword, and the card writer upper-cases nothing.
    const std::string wanted = Utilities::ToUpper(text);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == wanted) return static_cast<int>(i);
    return -1;
}

bool KeyPasses(int32_t type, char16_t key) {
    if (key == 8 || key == 9 || key == 10 || key == 13 || key == 27) return true;
    const bool digitOrSign = (key >= u'0' && key <= u'9') || key == u'+' || key == u'-';
    if (type == EditType::Integer) return digitOrSign;
    if (type == EditType::Real) return digitOrSign || key == u'.' || key == u'E' || key == u'e';
    return true;
}

std::optional<std::u16string> PastedText(int32_t type, std::u16string_view text) {
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.remove_suffix(1);
    if (type != EditType::Integer && type != EditType::Real) return std::u16string(text);
    for (const char16_t c : text)
        // The keys that pass without typing a character (Enter, Tab, Backspace, Esc) type nothing here.
        if (c < u' ' || !KeyPasses(type, c)) return std::nullopt;
    return std::u16string(text);
}

}  // namespace EditBoxRules
