#include "CardIO.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "CodePage.h"
#include "Utilities.h"

using namespace Utilities;

namespace {

std::string Normalised(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return ToUpper(out);
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool HoldsText(std::string_view text) {
    for (const char c : text)
        if (!IsBlank(c)) return true;
    return false;
}

// A character that continues a number written before it: the writers put a blank before every
// number, and a field that fills its 8 columns starts with a sign.
bool ContinuesNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

std::string WordList(Keywords::Set words) {
    std::string out;
    for (const std::string_view w : words) out += (out.empty() ? "" : ", ") + std::string(w);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// CardReader

CardReader::CardReader(std::string fileName, std::string_view content)
    : fileName_(std::move(fileName)),
      content_(content),
      endsInsideLine_(!content.empty() && content.back() != '\n' && content.back() != '\r'),
      lines_(content) {
    // Lines end in CR LF, LF or a lone CR; the last line may have no end. Only counted here: each
    // line is found when it is read.
    qx::TextLines count(content);
    for (std::string_view line; count.Next(line);) ++lineCount_;
}

std::string_view CardReader::NextLine() {
    if (next_ >= lineCount_) {
        ++next_;  // the missing line is the one after the last
        Fail("the file ends here, inside the card");
    }
    std::string_view line;
    lines_.Next(line);
    ++next_;
    lastLine_ = line;
    return line;
}

std::string_view CardReader::TextRead() const {
    if (next_ == 0 || lastLine_.data() == nullptr) return content_.substr(0, 0);
    return content_.substr(0, static_cast<size_t>(lastLine_.data() + lastLine_.size() - content_.data()));
}

void CardReader::BeginCard(std::string_view name) {
    card_ = name;
    row_ = 0;
    NextLine();
    const std::string_view header = NextLine();
    if (Normalised(header).rfind(Normalised(name), 0) != 0)
        Note(ReadFinding::Kind::CardName, {}, std::string(TrimBlanks(header.substr(0, 40))));
}

void CardReader::Fail(std::string_view what) const {
    std::string message = fileName_ + ", line " + std::to_string(next_);
    if (!card_.empty()) message += ", card " + Quote(card_);
    message += ": ";
    message += what;
    throw ControlFileError(message);
}

void CardReader::Note(ReadFinding::Kind kind, std::string field, std::string_view text, std::string words) {
    if (findingCount_++ >= kKeptFindings) return;
    findings_.push_back({kind, LineNumber(), card_, std::move(field), Decoded(TrimBlanks(text.substr(0, 40))),
                         std::move(words)});
}

std::string CardReader::Decoded(std::string_view bytes) {
    return qx::FromCodePage(bytes);
}

bool CardReader::NoteAcrossFields(std::string_view line, int k, std::string_view field) {
    // Field k starts in column 9 + 8(k - 1): a number that starts in that column right after a
    // digit, or a number broken by blanks inside its field, was moved there from its own columns.
    const size_t start = 8 + 8 * static_cast<size_t>(k - 1);
    const std::string_view text = Field(line, k);
    const std::string_view inner = TrimBlanks(text);
    const bool broken = inner.find_first_of(" \t") != std::string_view::npos;
    const bool joined =
        start < line.size() && ContinuesNumber(line[start]) && ContinuesNumber(line[start - 1]);
    if (!broken && !joined) return false;
    Note(ReadFinding::Kind::AcrossFields, FieldName(k, field), text);
    return true;
}

void CardReader::KeepIfNotEmpty(std::string_view line, size_t from) {
    if (line.size() <= from || !HoldsText(line.substr(from))) return;
    Note(ReadFinding::Kind::Unread, {}, line.substr(from));
    unread_.push_back({card_, row_, std::string(line.substr(from))});
}

void CardReader::EmptyRow() {
    ++row_;
    KeepIfNotEmpty(NextLine(), 0);
}

std::string CardReader::FieldName(int k, std::string_view field) const {
    return "field " + (field.empty() ? std::to_string(k) : std::string(field));
}

void CardReader::CheckAfterFields(std::string_view line, int fields, std::string_view field) {
    const size_t after = 8 + 8 * static_cast<size_t>(fields);
    if (line.size() > after && HoldsText(line.substr(after)))
        Note(ReadFinding::Kind::AfterFields, FieldName(fields, field), line.substr(after));
}

void CardReader::CheckEnd() {
    // A card read the last line, and it has no line end: the file may have been cut inside it, taking
    // the end of its last value along (a file name "wdo.opt" read as "wdo."). A line without an end
    // after the last card is not read, so it changes nothing.
    if (endsInsideLine_ && next_ == lineCount_ && lineCount_ > 0)
        Note(ReadFinding::Kind::CutShort, {}, lastLine_);
    card_.clear();
    while (next_ < lineCount_) {
        const std::string_view line = NextLine();
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            Note(ReadFinding::Kind::TrailingText, {}, std::string(TrimBlanks(line.substr(0, 40))));
            return;
        }
    }
}

std::string CardReader::FindingsReport() const {
    std::string report;
    for (const ReadFinding& f : findings_) report += "- " + f.Describe() + "\n";
    if (findingCount_ > findings_.size())
        report += "- and " + std::to_string(findingCount_ - findings_.size()) + " more after these\n";
    return report;
}

std::string ReadFinding::Describe() const {
    std::string place = "line " + std::to_string(line);
    if (kind != Kind::CardName && kind != Kind::TrailingText) place += ", card " + Quote(card);
    if (!field.empty()) place += (kind == Kind::AfterFields ? ", after " : ", ") + field;
    switch (kind) {
        case Kind::CardName:
            return place + ": expected card " + Quote(card) + ", found " + Quote(text) +
                   "; the values after it may be read from the wrong lines";
        case Kind::NotANumber:
            return place + ": " + Quote(text) + " is not a number the model reads; it is read as " +
                   ShortestText(static_cast<float>(Val(text)));
        case Kind::NotWhole:
            return place + ": " + Quote(text) + " is not a whole number; it is read as " +
                   ShortestText(static_cast<float>(RoundHalfEven(Val(text))));
        case Kind::AcrossFields:
            return place + ": " + Quote(text) + " runs across the edge of its 8 columns (read as " +
                   ShortestText(static_cast<float>(Val(text))) + "); the line may be shifted";
        case Kind::NotAKeyword:
            return place + ": " + Quote(text) + " is none of the words the field takes (" + words + ")";
        case Kind::TooWide:
            return place + ": " + Quote(text) + " does not fit the 8 columns it is saved in";
        case Kind::Unread:
            return place + ": " + Quote(text) +
                   " stands where the counts read no values; it is not read (a save keeps it)";
        case Kind::AfterFields:
            return place + ": " + Quote(text) +
                   " stands after the line's last field, where nothing is read; the line may be shifted";
        case Kind::TrailingText:
            return place + ": text after the last card, " + Quote(text) + ", which is not read";
        case Kind::CutShort:
            return place + ": the file ends inside this line (" + Quote(text) +
                   "), without its line end; it may have been cut short";
    }
    return place;
}

float CardReader::Real(std::string_view line, int k, std::string_view field) {
    const std::string_view text = Field(line, k);
    const double v = Val(text);
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
        Fail(FieldName(k, field) + " (" + std::string(TrimBlanks(text)) +
             ") is outside the range of a real number");
    }
    if (!NoteAcrossFields(line, k, field) && !IsNumberField(text))
        Note(ReadFinding::Kind::NotANumber, FieldName(k, field), text);
    return static_cast<float>(v);
}

int32_t CardReader::Integer(std::string_view line, int k, std::string_view field) {
    const std::string_view text = Field(line, k);
    const double v = Val(text);
    const double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) {
        Fail(FieldName(k, field) + " (" + std::string(TrimBlanks(text)) +
             ") is outside the range of a whole number");
    }
    if (!NoteAcrossFields(line, k, field)) {
        if (!IsNumberField(text))
            Note(ReadFinding::Kind::NotANumber, FieldName(k, field), text);
        else if (r != v)
            Note(ReadFinding::Kind::NotWhole, FieldName(k, field), text);
        else if (r > static_cast<double>(kHighestWhole) || r < static_cast<double>(kLowestWhole))
            Note(ReadFinding::Kind::TooWide, FieldName(k, field), text);
    }
    return static_cast<int32_t>(r);
}

std::string CardReader::Text(std::string_view line, int k, TextRule rule) const {
    const std::string_view f = Field(line, k);
    switch (rule) {
        case TextRule::Trim:
            return Decoded(TrimBlanks(f));
        case TextRule::TrimLeft:
            return Decoded(TrimLeadingBlanks(f));
        case TextRule::TrimUpper:
            return ToUpper(Decoded(TrimBlanks(f)));
    }
    return {};
}

std::string CardReader::Keyword(std::string_view line, int k, TextRule rule, Keywords::Set words,
                                std::string_view field) {
    std::string text = Text(line, k, rule);
    if (words.empty()) return text;
    const std::string word = ToUpper(TrimBlanks(text));
    if (word.empty()) return text;  // an empty switch takes its default
    for (const std::string_view w : words)
        if (word == w) return text;
    Note(ReadFinding::Kind::NotAKeyword, FieldName(k, field), Field(line, k), WordList(words));
    return text;
}

int32_t CardReader::CheckCount(int32_t n, std::string_view field, int valuesPerLine, int32_t limit) const {
    if (n < 0) Fail("the count " + std::string(field) + " is negative (" + std::to_string(n) + ")");
    if (limit >= 0 && n > limit)
        Fail("the count " + std::string(field) + " is " + std::to_string(n) + ", more than the " +
             std::to_string(limit) + " it can be");
    const int64_t lines = (static_cast<int64_t>(n) + valuesPerLine - 1) / valuesPerLine;
    if (lines > static_cast<int64_t>(RemainingLines()))
        Fail("the count " + std::string(field) + " is " + std::to_string(n) +
             ", more than the rest of the file can hold");
    return n;
}

template <class T, class F>
std::vector<T> CardReader::ReadCard(int32_t n, std::string_view field, F parse) {
    ++row_;
    if (n <= 0) {
        if (n < 0) Fail("a negative count cannot be read");
        KeepIfNotEmpty(NextLine(), 8);
        return std::vector<T>(1);
    }
    const int32_t lines = CeilDiv(n, 9);
    // The count may come from memory rather than from this file: reserve no more than the rest of
    // the file can hold, so a count out of step with the file ends at its last line, not in an
    // allocation.
    std::vector<T> out;
    out.reserve(std::min(static_cast<size_t>(n), 9 * RemainingLines()));
    for (int32_t l = 1; l <= lines; ++l) {
        const std::string_view line = NextLine();
        const int count = l < lines ? 9 : n - 9 * (lines - 1);
        for (int k = 1; k <= count; ++k) out.push_back(parse(line, k));
        CheckAfterFields(line, count, field);
    }
    return out;
}

std::vector<float> CardReader::ReadRealCard(int32_t n, std::string_view field) {
    return ReadCard<float>(n, field, [&](std::string_view line, int k) { return Real(line, k, field); });
}

std::vector<int32_t> CardReader::ReadIntegerCard(int32_t n, std::string_view field) {
    return ReadCard<int32_t>(n, field, [&](std::string_view line, int k) { return Integer(line, k, field); });
}

std::vector<std::string> CardReader::ReadTextCard(int32_t n, TextRule rule, Keywords::Set words,
                                                  std::string_view field) {
    return ReadCard<std::string>(
        n, field, [&](std::string_view line, int k) { return Keyword(line, k, rule, words, field); });
}

// ---------------------------------------------------------------------------------------------------
// CardWriter

void CardWriter::BeginCard(std::string_view name, std::string_view header, bool separator) {
    card_ = name;
    row_.clear();
    rowNumber_ = 0;
    if (separator) Line("");
    Line(header);
}

void CardWriter::Line(std::string_view text) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        // Continuation lines come in as CR LF followed by 8 blanks; anything else is a value that
        // would break the file.
        size_t pos = 0;
        while ((pos = text.find_first_of("\r\n", pos)) != std::string_view::npos) {
            if (text.compare(pos, 10, "\r\n        ") != 0) Fail("", "a value holds a line break");
            pos += 2;
        }
    }
    out_ += text;
    out_ += "\r\n";
}

void CardWriter::Fail(std::string_view field, std::string_view what) const {
    std::string message = "Card " + Quote(card_);
    if (!row_.empty()) message += ", row " + Quote(TrimBlanks(row_));
    if (!field.empty()) message += ", field " + std::string(field);
    message += ": ";
    message += what;
    throw ControlFileError(message);
}

std::optional<std::string> WholeFieldText(int64_t value) {
    std::string text = FormatInteger(kFieldColumns, value);
    if (text.size() > static_cast<size_t>(kFieldColumns)) return std::nullopt;
    return text;
}

std::optional<std::string> RealFieldText(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    return FormatReal(kFieldColumns, value);
}

std::optional<std::string> WholeRealFieldText(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    std::string text = FormatInteger(kFieldColumns, value);
    if (text.size() > static_cast<size_t>(kFieldColumns)) return FormatReal(kFieldColumns, value);
    return text;
}

std::string CardWriter::Real(float value, std::string_view field) {
    std::optional<std::string> text = RealFieldText(value);
    if (!text) Fail(field, "the value is not a finite number");
    return std::move(*text);
}

std::string CardWriter::Integer(int64_t value, std::string_view field) {
    std::optional<std::string> text = WholeFieldText(value);
    if (!text) Fail(field, "the whole number " + std::to_string(value) + " does not fit 8 columns");
    return std::move(*text);
}

std::string CardWriter::WholeReal(float value, std::string_view field) {
    std::optional<std::string> text = WholeRealFieldText(value);  // keeps the value; still one field
    if (!text) Fail(field, "the value is not a finite number");
    return std::move(*text);
}

std::string CardWriter::Encoded(std::string_view text, std::string_view field) {
    std::string unwritable;
    std::optional<std::string> bytes = qx::ToCodePage(text, &unwritable);
    if (!bytes)
        Fail(field, "the text " + Quote(text) + " holds " + Quote(unwritable) +
                        ", a character the file's 8-bit text cannot hold");
    return std::move(*bytes);
}

std::string CardWriter::FieldBytes(std::string_view value, std::string_view field) {
    std::string bytes = Encoded(value, field);
    if (bytes.size() > 8)
        Fail(field, "the text " + Quote(value) + " is longer than the 8 columns of its field");
    return bytes;
}

std::string CardWriter::Text(std::string_view value, std::string_view field) {
    return PadLeft(8, FieldBytes(value, field));
}

const std::string* CardWriter::NextRowKept(bool empty) {
    ++rowNumber_;
    if (!empty || unread_ == nullptr) return nullptr;
    for (const UnreadLine& kept : *unread_)
        if (kept.row == rowNumber_ && kept.card == card_) return &kept.text;
    return nullptr;
}

std::string CardWriter::RealCard(std::span<const float> values, int32_t n, std::string_view field) {
    if (const std::string* kept = NextRowKept(n <= 0)) return *kept;
    for (int32_t j = 0; j < n; ++j) Real(values[static_cast<size_t>(j)], field);
    return FormatRealCard(values, n);
}

std::string CardWriter::IntegerCard(std::span<const int32_t> values, int32_t n, std::string_view field) {
    if (const std::string* kept = NextRowKept(n <= 0)) return *kept;
    for (int32_t j = 0; j < n; ++j) Integer(values[static_cast<size_t>(j)], field);
    return FormatIntegerCard(values, n);
}

std::string CardWriter::TextCard(std::span<const std::string> values, int32_t n, std::string_view field) {
    if (const std::string* kept = NextRowKept(n <= 0)) return *kept;
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t j = 0; j < n; ++j) bytes.push_back(FieldBytes(values[static_cast<size_t>(j)], field));
    return FormatTextCard(bytes, n);
}

std::string CardWriter::EmptyRow() {
    const std::string* kept = NextRowKept(true);
    return kept ? *kept : std::string();
}

// ---------------------------------------------------------------------------------------------------

std::string CardHeader(std::string_view name, std::span<const std::string_view> fields) {
    std::string out = PadRight8(name);
    bool first = true;
    for (std::string_view f : fields) {
        int width = 8;
        if (first && name.size() > 8 && name.size() < 16) width = 16 - static_cast<int>(name.size());
        out += PadLeft(width, f);
        first = false;
    }
    return out;
}

std::string CardHeader(std::string_view name, std::initializer_list<std::string_view> fields) {
    return CardHeader(name, std::span<const std::string_view>(fields.begin(), fields.size()));
}

std::string RepeatedHeader(std::string_view name, std::string_view field) {
    const std::string_view nine[9] = {field, field, field, field, field, field, field, field, field};
    return CardHeader(name, nine);
}

std::string RowLabel(std::string_view prefix, int32_t number) {
    return PadRight8(std::string(prefix) + std::to_string(number));
}
