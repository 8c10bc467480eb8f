#include "TipsList.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "SettingsStore.h"
#include "WholeFile.h"

namespace {

std::optional<int32_t> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void TipsList::ReadSettings(const SettingsStore& settings) {
    showAtStartup_ = WholeNumber(settings.GetSetting(kSection, kShowKey, "1")).value_or(1) == 1;
    current_ = WholeNumber(settings.GetSetting(kSection, kCurrentKey, "0")).value_or(0);
}

void TipsList::WriteSettings(SettingsStore& settings) const {
    settings.SaveSetting(kSection, kShowKey, showAtStartup_ ? "1" : "0");
    settings.SaveSetting(kSection, kCurrentKey, std::to_string(current_));
}

Outcome TipsList::Load(const std::string& path) {
    tips_.clear();
    if (path.empty()) return Outcome::FileError(NotFoundText());
    const Loaded<std::string> read = qx::ReadWholeFile(path, kMaxFileBytes, "a tips file");
    if (read.outcome.kind() == Outcome::Kind::FileError) return Outcome::FileError(NotFoundText());
    if (!read) return read.outcome;  // what stands there is no tips file: it says what it is
    const std::string& text = read.value;

    // Lines end in LF, CR LF or a lone CR; the end of the file after the last line break makes no
    // extra, empty tip.
    qx::TextLines lines(text);
    for (std::string_view line; lines.Next(line);) tips_.emplace_back(line);
    return Outcome::Ok();
}

std::string TipsList::NotFoundText() {
    return std::string("Tip file: ") + kFileName + " was not found. \n\n" +
           "Please place it in the same directory as the application.";
}

const std::string* TipsList::Next() {
    const auto count = static_cast<int64_t>(tips_.size());
    // A number below 1 (edited by hand) would point before the first tip: start again at 1 as well.
    if (current_ < 0 || current_ >= count) {
        current_ = 1;
    } else {
        ++current_;
    }
    if (tips_.empty()) return nullptr;
    return &tips_[static_cast<size_t>(current_ - 1)];
}
