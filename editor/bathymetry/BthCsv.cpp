#include "BthCsv.h"

namespace BthCsv {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsCsvTitle(std::string_view firstLine) {
    if (!firstLine.empty() && firstLine.front() == '"') firstLine.remove_prefix(1);
    return !firstLine.empty() && firstLine.front() == '$';
}

bool Fields::Next(std::string_view& field) {
    if (done_) return false;
    const size_t start = pos_;
    size_t open = start;
    while (open < line_.size() && IsBlank(line_[open])) ++open;
    size_t searchFrom = start;
    bool quoted = false;
    size_t close = std::string_view::npos;
    if (open < line_.size() && line_[open] == '"') {
        // The closing quote is the first one not doubled.
        for (size_t at = open + 1;;) {
            const size_t quote = line_.find('"', at);
            if (quote == std::string_view::npos) break;  // no closing quote: the field runs on as it stands
            if (quote + 1 < line_.size() && line_[quote + 1] == '"') {
                at = quote + 2;
                continue;
            }
            close = quote;
            break;
        }
        if (close != std::string_view::npos) {
            quoted = true;
            searchFrom = close + 1;
        }
    }
    const size_t comma = line_.find(',', searchFrom);
    const size_t end = comma == std::string_view::npos ? line_.size() : comma;
    if (quoted && Trimmed(line_.substr(close + 1, end - close - 1)).empty())
        field = line_.substr(open + 1, close - open - 1);
    else
        field = line_.substr(start, end - start);
    if (comma == std::string_view::npos)
        done_ = true;
    else
        pos_ = comma + 1;
    return true;
}

std::string ForeignSeparator(std::string_view line) {
    Fields fields(line);
    bool tab = false;
    for (std::string_view field; fields.Next(field);) {
        if (field.find(';') != std::string_view::npos) return "semicolons";
        tab = tab || Trimmed(field).find('\t') != std::string_view::npos;
    }
    return tab ? "tabs" : std::string();
}

}  // namespace BthCsv
