#include "SeriesFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <optional>

#include "CsvText.h"
#include "Formatting.h"
#include "ModelDays.h"
#include "NumberText.h"
#include "WholeFile.h"

namespace SeriesFiles {

using General_Utilities::ParseFields;
using General_Utilities::ParseValue;

Outcome ReadTextFile(const std::string& path, std::string& content) {
    Loaded<std::string> read = qx::ReadWholeFile(path, kMaxTextBytes, "a measured data file");
    if (!read) return read.outcome;
    if (Outcome utf16 = qx::RefuseUtf16(path, read.value); !utf16) return utf16;
    content = std::move(read.value);
    return Outcome::Ok();
}

std::vector<std::string_view> SplitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    LineCursor cursor(content);
    for (std::string_view line; cursor.Next(line);) lines.push_back(line);
    return lines;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t,") == std::string_view::npos;
}

bool ParseLeadingValue(std::string_view field, double& value) {
    const std::string_view text = qx::TrimBlanks(field);
    const qx::ScannedNumber number = qx::ScanNumber(text);
    if (!number.found || !std::isfinite(number.value)) return false;
    for (size_t i = number.end; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    value = number.value;
    return true;
}

namespace {

// The line without its end-of-line comment: " !" or a tab and "!" ends the line wherever it stands, in
// a quoted cell too, where a spreadsheet that split a commented line at its commas put it
// (`2," 10 ! temperature"," dissolved oxygen"`).
std::string_view WithoutComment(std::string_view line) {
    for (size_t at = line.find('!', 1); at != std::string_view::npos; at = line.find('!', at + 1))
        if (line[at - 1] == ' ' || line[at - 1] == '\t') return line.substr(0, at - 1);
    return line;
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A field without the blanks around it (most fields have none: a test of each end), and whether a text
// is digits alone, at least one: asked of fields of every line that holds more than the layout reads.
std::string_view Unpadded(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!Digit(c)) return false;
    return true;
}

// What one pass over a line (quotes followed as they open and close) finds outside quotes.
struct LineScan {
    bool quotes = false, tab = false, blank = false;
    size_t firstComma = std::string_view::npos, firstSemicolon = std::string_view::npos;
    // Every comma stands in a number written with one (in a line with quotes: between two digits).
    bool commasInNumbers = true;
    // In a line without quotes parted by tabs or blanks, the first comma that stands in no such number.
    size_t firstOtherComma = std::string_view::npos;
};

LineScan Scan(std::string_view text) {
    // The characters the scan of a line with quotes looks at; every other one is passed over at the
    // cost of a table lookup.
    static constexpr auto kMarks = [] {
        std::array<bool, 256> marks{};
        for (const unsigned char c : {'"', ',', ';', '\t', ' '}) marks[c] = true;
        return marks;
    }();
    LineScan scan;
    if (text.find('"') == std::string_view::npos) {
        // No quotes, as most lines: every mark stands outside them, and a search finds each.
        scan.firstComma = text.find(',');
        scan.firstSemicolon = text.find(';');
        scan.tab = text.find('\t') != std::string_view::npos;
        scan.blank = text.find(' ') != std::string_view::npos;
        if (!(scan.tab || scan.blank)) return scan;
        // Each comma must stand in a number written with one ("318,5", "1,234.5"): between two digits,
        // and the whole field that tabs (or, without a tab, blanks) part. "2019-01-01 00:15,318.00"
        // holds none, and goes to the plain split without a try at the other.
        const char part = scan.tab ? '\t' : ' ';
        for (size_t i = scan.firstComma; i != std::string_view::npos; i = text.find(',', i)) {
            const size_t comma = i;
            bool inNumber = i > 0 && Digit(text[i - 1]) && i + 1 < text.size() && Digit(text[i + 1]);
            size_t start = i;
            while (start > 0 && text[start - 1] != part) --start;
            while (i < text.size() && text[i] != part) ++i;
            inNumber = inNumber && qx::IsCommaNumber(qx::TrimBlanks(text.substr(start, i - start)));
            if (!inNumber) {
                scan.commasInNumbers = false;
                scan.firstOtherComma = comma;
                break;
            }
        }
        return scan;
    }
    bool quote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!kMarks[static_cast<unsigned char>(c)]) continue;
        if (c == '"') {
            scan.quotes = true;
            quote = !quote;
        } else if (quote) {
            continue;
        } else if (c == ',') {
            if (scan.firstComma == std::string_view::npos) scan.firstComma = i;
            scan.commasInNumbers = scan.commasInNumbers && i > 0 && Digit(text[i - 1]) &&
                                   i + 1 < text.size() && Digit(text[i + 1]);
        } else if (c == ';') {
            if (scan.firstSemicolon == std::string_view::npos) scan.firstSemicolon = i;
        } else if (c == '\t') {
            scan.tab = true;
        } else if (c == ' ') {
            scan.blank = true;
        }
    }
    return scan;
}

// Whether `comma`, the first that stands in no number written with one, stands in a text after at least
// two fields that begin as numbers do ("120.00 318.380 Dam, upstream", "143.50 318,603 Dam, upstream"):
// a comma in a text column that no reader takes, which parts no fields of a line whose fields are parted
// by tabs or blanks.
bool CommaInTextAfterNumbers(std::string_view text, size_t comma) {
    // The field that holds the comma first: one that begins as a number does ("00:15,318.00") is no
    // text, whatever stands before it.
    size_t holder = comma;
    while (holder > 0 && text[holder - 1] != ' ' && text[holder - 1] != '\t') --holder;
    if (BeginsAsNumber(text.substr(holder))) return false;
    size_t fields = 0;
    size_t i = 0;
    while (i < comma) {
        while (i < comma && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= comma) break;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > comma) return fields >= 2;  // the field that holds the comma: a text
        if (!BeginsAsNumber(text.substr(start))) return false;
        ++fields;
    }
    return false;
}

// The first field of a line whose fields are parted by semicolons, without its quotes.
std::string SemicolonFirst(std::string_view text, size_t semicolon) {
    std::string_view first = qx::TrimBlanks(text.substr(0, semicolon));
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return std::string(first);
}

MeasuredLine SplitLine(std::string_view line, bool unwrap) {
    MeasuredLine out;
    std::string_view text = qx::TrimBlanks(WithoutComment(line));
    if (!text.empty() && text[0] == '\t') text.remove_prefix(1);  // parts nothing, as ParseFields reads it
    // A comma with nothing after it parts nothing: a line whose blanks part its fields and that ends in a
    // stray comma ("136.00 318.478,") reads as the same line without it.
    if (!text.empty() && (text.back() == ',' || text.back() == '\t')) {
        const size_t kept = text.find_last_not_of(", \t");
        const std::string_view body = text.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
        if (!body.empty() && body.find_first_of(",;\"") == std::string_view::npos &&
            body.find_first_of(" \t") != std::string_view::npos &&
            text.find(',', body.size()) != std::string_view::npos) {
            out.fields = ParseFields(body);
            return out;
        }
    }
    const LineScan scan = Scan(text);
    const bool comma = scan.firstComma != std::string_view::npos;
    if (!scan.quotes && !comma && scan.firstSemicolon == std::string_view::npos) {
        out.fields = ParseFields(text);
        return out;
    }
    if (scan.firstSemicolon != std::string_view::npos)
        out.semicolonFirst = SemicolonFirst(text, scan.firstSemicolon);
    // One split of the line, at the separators its form calls for: at tabs or blanks where every comma
    // stands in a number (decimal commas, thousands separators: "120,5<TAB>318,529", "5 318,5") or in
    // a text column after the numbers, else at commas and tabs.
    qx::CsvLine parts;
    bool split = false;
    if (comma && (scan.tab || scan.blank)) {
        if (scan.commasInNumbers) {
            parts = qx::SplitCsvLine(text, "\t ");
            split = parts.fields.size() > 1 && parts.decimalComma != 0 && parts.otherComma == 0;
        } else if (!scan.quotes && CommaInTextAfterNumbers(text, scan.firstOtherComma)) {
            parts = qx::SplitCsvLine(text, "\t ");
            split = true;
        }
    }
    if (!split && comma && !scan.quotes) {
        // Commas and tabs part the fields of a line without quotes: the plain split of every reader.
        out.fields = ParseFields(text);
        return out;
    }
    if (!split) parts = qx::SplitCsvLine(text, comma ? ",\t" : "\t ");
    // A line that is one quoted cell, with nothing but empty cells after it (a spreadsheet pads its rows
    // to the widest), is the line the cell holds.
    if (unwrap && scan.quotes && text[0] == '"' && (parts.quoted >= 1 || parts.unclosed)) {
        bool padding = true;
        for (size_t f = 1; f < parts.fields.size() && padding; ++f)
            padding = qx::TrimBlanks(parts.fields[f]).empty();
        if (padding) {
            MeasuredLine inner = SplitLine(parts.fields[0], false);
            if (inner.semicolonFirst.empty()) inner.semicolonFirst = std::move(out.semicolonFirst);
            return inner;
        }
    }
    out.fields = std::move(parts.fields);
    if (parts.decimalComma != 0)
        for (size_t f = parts.decimalComma; f <= out.fields.size(); ++f)
            if (out.fields[f - 1].find(',') != std::string::npos && qx::IsCommaNumber(out.fields[f - 1]))
                out.commaNumbers.push_back(f);
    return out;
}

// How to save a file from a spreadsheet so that its readers take it.
constexpr const char* kSaveWithPoints =
    "set the spreadsheet's decimal separator to a point (or its language to English) and save the file "
    "again.";

}  // namespace

MeasuredLine SplitMeasuredLine(std::string_view line) {
    return SplitLine(line, true);
}

size_t MeasuredLine::CommaNumberIn(size_t first, size_t last) const {
    for (const size_t f : commaNumbers)
        if (f >= first && f <= last) return f;
    return 0;
}

std::string SemicolonsRefused(std::string_view line) {
    return "the fields are separated by semicolons (" + qx::QuotedPrefix(qx::TrimBlanks(line), 32) +
           "), as a spreadsheet saves CSV where the decimal separator is a comma. The fields of this file "
           "are separated by commas, tabs or blanks and its numbers written with a point: save the file "
           "again with the comma (or a tab) as the field separator and a point as the decimal separator "
           "(set the spreadsheet's decimal separator to a point, or its language to English).";
}

std::string DecimalCommaRefused(std::string_view number) {
    const qx::CommaNumberNames names = qx::NameCommaNumber(number);
    const std::string written = qx::QuotedPrefix(number) + " is a number written with " + names.form + ".";
    if (const qx::PointNumber read = qx::WithDecimalPoint(number); !read.grouped && read.thousands.empty())
        return written + " The numbers of this file are written with a point (" + names.readings +
               "): " + kSaveWithPoints;
    // A thousands separator, or a comma that reads either way ("318.603" or "318603"): the cells'
    // format may hold one as much as the language's decimal comma.
    return written + " The numbers of this file are written with a point and no thousands separator (" +
           names.readings + "): format the cells without thousands separators, " + kSaveWithPoints;
}

// Every date form begins with a number followed by "-", "/" or a blank, or with a month's name; only a
// time has ":" right after its first number.
bool IsTimeAlone(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    const size_t after = text.find_first_not_of("0123456789", start);
    return after != start && after != std::string_view::npos && text[after] == ':';
}

bool DecimalCommaSplit(std::string_view line, std::string_view value, std::string_view next) {
    value = Unpadded(value);
    next = Unpadded(next);
    const size_t sign = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    if (!AllDigits(value.substr(sign))) return false;
    // Digits alone after the comma, or three and a point and digits ("1,318.380").
    const size_t point = next.size() > 3 && next[3] == '.' ? 3 : std::string_view::npos;
    if (point == std::string_view::npos ? !AllDigits(next)
                                        : !AllDigits(next.substr(0, 3)) || !AllDigits(next.substr(4)))
        return false;
    for (size_t at = line.find(value); at != std::string_view::npos; at = line.find(value, at + 1)) {
        const size_t comma = at + value.size();
        if (comma < line.size() && line[comma] == ',' && line.substr(comma + 1, next.size()) == next)
            return true;
    }
    return false;
}

bool ThousandsSplit(std::string_view next) {
    return Unpadded(next).find('.') != std::string_view::npos;
}

FieldForm FormOf(std::string_view field) {
    const std::string_view text = Unpadded(field);
    if (text.empty()) return FieldForm::Empty;
    size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    size_t digits = 0, points = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return FieldForm::Other;
    }
    if (digits == 0 || points > 1) return FieldForm::Other;
    return points == 0 ? FieldForm::Whole : FieldForm::Point;
}

size_t CommaBetweenDigits(std::string_view line, const std::vector<std::string>& fields, size_t first,
                          size_t last) {
    const auto number = [](std::string_view field) {
        const FieldForm form = FormOf(field);
        return form == FieldForm::Whole || form == FieldForm::Point;
    };
    last = std::min(last, fields.size() > 0 ? fields.size() - 1 : 0);
    size_t at = 0;  // where the field looked for next may begin
    for (size_t f = 1; f <= last; ++f) {
        const std::string& field = fields[f - 1];
        const size_t start = line.find(field, at);
        if (start == std::string_view::npos) return 0;
        const size_t comma = start + field.size();
        at = comma;
        if (f < first || field.empty() || comma + 1 >= line.size() || line[comma] != ',') continue;
        // The comma touches a digit on either side: the field ends in one, the next begins with one.
        const std::string& after = fields[f];
        if (!Digit(field.back()) || after.empty() || !Digit(after.front()) ||
            line.compare(comma + 1, after.size(), after) != 0)
            continue;
        if (number(field) && number(after)) return f;
    }
    return 0;
}

std::string PassSeparatorHint(LineCursor& cursor) {
    LineCursor after = cursor;
    std::string_view line;
    if (cursor.Number() != 0 || !after.Next(line)) return {};
    std::string_view hint = qx::TrimBlanks(line);
    if (hint.size() >= 2 && hint.front() == '"' && hint.back() == '"') hint = hint.substr(1, hint.size() - 2);
    if (hint.size() != 5 || !qx::EqualsIgnoreCase(hint.substr(0, 4), "sep=")) return {};
    cursor = after;
    return "line 1: " + qx::QuotedPrefix(hint) +
           " is a spreadsheet's separator hint, which is no line of the file's layout: it is passed over.";
}

void ReadNotes::Add(std::string note, bool first) {
    std::vector<std::string>& kept = first ? first_ : others_;
    if (kept.size() < kShown) kept.push_back(std::move(note));
    ++count_;
    firstCount_ += first;
}

void ReadNotes::AppendFirst(const ReadNotes& more) {
    for (const std::string& note : more.first_)
        if (first_.size() < kShown) first_.push_back(note);
    count_ += more.firstCount_;
    firstCount_ += more.firstCount_;
}

void ReadNotes::Append(const ReadNotes& more) {
    AppendFirst(more);
    for (const std::string& note : more.others_)
        if (others_.size() < kShown) others_.push_back(note);
    count_ += more.count_ - more.firstCount_;
}

std::string NamedOnce(std::string_view name, const std::string& notes) {
    return notes.empty() ? std::string() : std::string(name) + ", " + notes;
}

std::string ReadNotes::Text() const {
    std::string text;
    size_t shown = 0;
    for (const std::vector<std::string>* kept : {&first_, &others_})
        for (size_t k = 0; k < kept->size() && shown < kShown; ++k, ++shown)
            text += (text.empty() ? "" : "\n") + (*kept)[k];
    if (count_ > shown) text += "\n... and " + std::to_string(count_ - shown) + " more.";
    return text;
}

namespace {

// Reads the file for a series reader: nothing, and no message, when the path names nothing.
Outcome ReadSeriesFile(const std::string& path, std::string& content) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return Outcome::Cancelled();
    return ReadTextFile(path, content);
}

// The data lines (lines that hold a field) from the cursor's position on.
size_t DataLinesLeft(LineCursor cursor) {
    size_t n = 0;
    for (std::string_view line; cursor.Next(line);) n += !IsBlankLine(line);
    return n;
}

// The fields of a line up to its last that holds something: empty fields at its end (a spreadsheet's
// trailing commas) hold nothing.
size_t FieldsUsed(const std::vector<std::string>& fields) {
    size_t used = fields.size();
    while (used > 0 && Unpadded(fields[used - 1]).empty()) --used;
    return used;
}

// Lines that hold more fields than the layout reads (empty fields at their end aside): each is told,
// or, when most data lines hold fields beyond the layout and the others hold that column empty or not
// at all, the file is told once, naming the lines without it. A line whose fields beyond the layout
// differ from most lines' (one more, or a number where the others hold a text) is still told on its
// own then: a file-wide note hides no line that differs from the rest. Where most lines are so cut, the
// note on the file names a decimal comma (or, where the digits after the comma hold a point, a thousands
// separator: "1,318.380") as the likely cause. Empty cells at a line's end are padding (a spreadsheet
// pads every row alike, and a stray comma after the last value is none of the layout's), so they make
// no form of their own. A line whose value a comma may have cut is told before the lines that only hold
// a further column, and at most ReadNotes::kShown lines are told. A stored file with a column beyond the
// layout's still reads. The notes name lines, not the file: the reader's caller names it once.
//
// A line of the common form may hide a cut: the digits a comma parted from the value (or, in the column
// layout, from the day: "143,50,318.603,") fill the cell the others hold. Whether they are a cut is
// judged by the forms of the file's columns (a whole number, a number with a point, empty, a text, as
// most lines hold them): the line is told as cut where its fields read as one number joined at the comma,
// the rest moved back a column, fit those forms better than its fields as read ("143.50,318,603" among
// flows written with a point). Where they fit no better ("125,318,1570" beside whole flows, a level
// beside a 0/1 flag: a spreadsheet writes a level of 318.00 as "318"), the lines are not told one by
// one: one note names them as lines that may hold a decimal comma.
class ExtraFields {
  public:
    // `dated`: the notes count the fields after the value (the dated layout's value field varies with
    // its date), else all fields.
    explicit ExtraFields(bool dated) : dated_(dated) {}

    // A data line, split into `fields`, its value read in field `valueField` (from 1). A line `told`
    // already for another reason counts as a data line only.
    void DataLine(std::string_view line, size_t number, const std::vector<std::string>& fields,
                  size_t valueField, bool told = false) {
        ++dataLines_;
        if (told) return;
        const size_t used = FieldsUsed(fields);
        if (used <= valueField) {
            if (fields.size() > valueField) {
                ++padded_;
            } else if (short_++ == 0) {
                firstShort_ = number;
            }
            return;
        }
        // The columns' forms are counted from the first field read: the day of the column layout, the
        // value of the dated one.
        const size_t base = dated_ ? valueField - 1 : 0;
        for (size_t k = 1; k <= kColumns; ++k) {
            const size_t f = base + k;
            ++forms_[k - 1]
                    [static_cast<size_t>(f <= fields.size() ? FormOf(fields[f - 1]) : FieldForm::Empty)];
        }
        // The field a comma may have cut from the digits after it: the value, or the column layout's
        // day (read as the day and the value both); a decimal comma before a thousands separator
        // ("143,50,318.603" is a day cut, not a level of 50318.603), and never a day of thousands
        // ("120,318.4" is a day and a level).
        size_t cutAt = 0;
        const bool valueCut = DecimalCommaSplit(line, fields[valueField - 1], fields[valueField]);
        if (valueCut && !ThousandsSplit(fields[valueField]))
            cutAt = valueField;
        else if (!dated_ && valueField >= 2 && !ThousandsSplit(fields[1]) &&
                 DecimalCommaSplit(line, fields[0], fields[1]))
            cutAt = 1;
        else if (valueCut)
            cutAt = valueField;
        const bool split = cutAt != 0;
        Shape& shape = ShapeOf(fields, valueField, used);
        CutForm* form = split ? &CutFormOf(shape, fields, cutAt, base) : nullptr;
        // Past the notes shown, a line is only counted: a file whose every line holds more builds no
        // text a line.
        std::string note, cut;
        if (split) {
            const std::string_view value = qx::TrimBlanks(fields[cutAt - 1]);
            const std::string_view next = qx::TrimBlanks(fields[cutAt]);
            cut = qx::QuotedPrefix(value) + " of " +
                  qx::QuotedPrefix(std::string(value) + "," + std::string(next));
            if (form->count == 0)
                form->first = cut + (cutAt == valueField ? " is read" : " is read as the day");
        }
        if (shape.count == 0 || (split && shape.splits == 0) || shape.notes.Shows(split) ||
            notes_.Shows(split) || (split && form->notes.Shows(true))) {
            const std::string where = "line " + std::to_string(number);
            const size_t after = used - valueField;
            const std::string what = dated_ ? std::to_string(after) + " field" + (after == 1 ? "" : "s") +
                                                  " after the value, which the layout does not read"
                                            : std::to_string(used) + " fields, more than the " +
                                                  std::to_string(valueField) + " the layout reads";
            const std::string holds = "field " + std::to_string(used) + " holds " +
                                      qx::QuotedPrefix(qx::TrimBlanks(fields[used - 1]));
            if (shape.count == 0) shape.first = where + ": " + what + "; " + holds;
            if (split && shape.splits == 0) {
                shape.split = cut + " on " + where;
                shape.thousands = ThousandsSplit(fields[cutAt]);
            }
            if (split && form->count == 0) form->line = number;
            note = where + ": " + what + " (" + holds + "): only the fields the layout names are read";
            if (!split)
                note += "; a value written with a decimal comma is two fields.";
            else
                note +=
                    ", and " + cut +
                    (cutAt == valueField ? std::string(" is read")
                                         : " is read as field 1 and " +
                                               qx::QuotedPrefix(qx::TrimBlanks(fields[1])) + " as field 2") +
                    (ThousandsSplit(fields[cutAt]) ? ": a number written with a thousands separator"
                                                   : ": a value written with a decimal comma") +
                    " is two fields.";
        }
        if (split) {
            form->notes.Add(note, true);
            ++form->count;
        }
        shape.notes.Add(note, split);
        notes_.Add(std::move(note), split);
        ++shape.count;
        shape.splits += split;
        ++count_;
    }

    // The notes, or the one note on the whole file and the notes on the lines unlike most.
    std::string Text() const {
        const bool wholeFile =
            dataLines_ >= 2 && count_ + padded_ + short_ == dataLines_ && count_ > padded_ + short_;
        if (!wholeFile) return notes_.Text();
        size_t common = 0;
        for (size_t k = 1; k < shapes_.size(); ++k)
            if (shapes_[k].count > shapes_[common].count) common = k;
        const Shape& most = shapes_[common];
        const std::string but = short_ == 0   ? std::string()
                                : short_ == 1 ? " but line " + std::to_string(firstShort_)
                                              : " but " + std::to_string(short_) + " (line " +
                                                    std::to_string(firstShort_) + " the first)";
        std::string text =
            "every one of the " + std::to_string(dataLines_) + " data lines" + but +
            " holds more fields than the layout reads" +
            (padded_ == 0 ? std::string() : ", empty on " + std::to_string(padded_) + " of them") + " (" +
            most.first + "): only the fields the layout names are read.";
        // Digits after the value on most lines of the file's form: a value written with a decimal
        // comma (or a thousands separator), parted at it. Where the form's other lines hold their value
        // whole, the lines cut are told on their own.
        const bool cutMostly = most.splits * 2 > most.count;
        if (cutMostly)
            text += most.thousands
                        ? " The likely cause is a thousands separator: a number written with one is two "
                          "fields, and is read cut at its comma (" +
                              most.split +
                              "); save the file without thousands separators in its numbers. A column a "
                              "stored file holds beyond the layout's is not read."
                        : " The likely cause is a decimal comma: a value written with one is two fields, and "
                          "is read cut at its comma (" +
                              most.split +
                              "); save the file with a point in its numbers. A column a stored file holds "
                              "beyond the layout's is not read.";
        ReadNotes unlike;
        if (!cutMostly) {
            // The lines of the common form whose comma the columns' forms show as a cut are told; the
            // others are named in one note.
            const CutForm* maybe = nullptr;
            size_t maybeLines = 0;
            for (const CutForm& form : most.cuts) {
                if (CutFits(form)) {
                    unlike.AppendFirst(form.notes);
                } else {
                    maybeLines += form.count;
                    if (maybe == nullptr || form.line < maybe->line) maybe = &form;
                }
            }
            if (maybe != nullptr)
                text += "\nline " + std::to_string(maybe->line) +
                        (maybeLines == 1 ? std::string()
                                         : " and " + std::to_string(maybeLines - 1) + " more line" +
                                               (maybeLines == 2 ? "" : "s")) +
                        " may hold a number written with a decimal comma or a thousands separator: " +
                        maybe->first +
                        ", as the fields after it fit the columns of the other lines as they are; a value "
                        "so written is read cut at its comma.";
        }
        for (size_t k = 0; k < shapes_.size(); ++k)
            if (k != common) unlike.Append(shapes_[k].notes);
        if (!unlike.Empty()) text += "\n" + unlike.Text();
        return text;
    }

  private:
    static constexpr size_t kColumns = 8;    // columns whose forms are counted, from the first read
    static constexpr size_t kCutFields = 5;  // fields of a cut line whose forms are kept, from the cut one
    // The lines of the common form cut at one column whose fields from the cut one on have one set of
    // forms: they are judged alike.
    struct CutForm {
        size_t column = 0;  // the cut field's column, from 1 (kColumns: the first read)
        std::array<FieldForm, kCutFields> forms{};
        size_t count = 0, line = 0;  // lines, and the first
        std::string first;           // what its cut reads
        ReadNotes notes;
    };
    // The lines whose fields beyond the layout have one form: how many, and which are numbers.
    struct Shape {
        uint32_t key = 0;
        size_t count = 0, splits = 0;  // lines, and those whose value a comma may have cut
        std::string first, split;      // the first such line, and the first value a comma may have cut
        bool thousands = false;        // that one with a point after its comma ("1,318.380")
        ReadNotes notes;
        std::vector<CutForm> cuts;
    };
    static constexpr size_t kShapes = 8;  // forms told apart; lines of any further form count with the last
    static constexpr size_t kCutForms = 16;  // cut forms told apart within a form; further ones with the last
    // The form as a number: how many cells beyond the value field up to the last that holds something
    // (up to 255), and which of the first eight begin as a number does, a bit each. Worked out for every
    // such line, so without a text.
    Shape& ShapeOf(const std::vector<std::string>& fields, size_t valueField, size_t used) {
        uint32_t key = static_cast<uint32_t>(std::min<size_t>(used - valueField, 255)) << 8;
        for (size_t f = valueField; f < used && f < valueField + 8; ++f)
            if (BeginsAsNumber(fields[f])) key |= 1u << (f - valueField);
        for (Shape& shape : shapes_)
            if (shape.key == key) return shape;
        if (shapes_.size() == kShapes) return shapes_.back();
        shapes_.push_back(Shape{key});
        return shapes_.back();
    }
    CutForm& CutFormOf(Shape& shape, const std::vector<std::string>& fields, size_t cutAt, size_t base) {
        CutForm form;
        form.column = cutAt - base;
        for (size_t j = 0; j < kCutFields; ++j)
            form.forms[j] = cutAt + j <= fields.size() ? FormOf(fields[cutAt + j - 1]) : FieldForm::Empty;
        for (CutForm& known : shape.cuts)
            if (known.column == form.column && known.forms == form.forms) return known;
        if (shape.cuts.size() == kCutForms) return shape.cuts.back();
        shape.cuts.push_back(std::move(form));
        return shape.cuts.back();
    }
    // The form most lines hold in column k (from 1); empty beyond the columns counted.
    FieldForm ColumnForm(size_t k) const {
        if (k < 1 || k > kColumns) return FieldForm::Empty;
        const std::array<size_t, 4>& counts = forms_[k - 1];
        return static_cast<FieldForm>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    }
    // Whether the fields of a cut form fit the columns' forms better read as one number joined at the
    // comma, the fields after it a column back, than as they are.
    bool CutFits(const CutForm& form) const {
        size_t asRead = 0, joined = 0;
        for (size_t j = 0; j + 1 < kCutFields; ++j) {
            const FieldForm column = ColumnForm(form.column + j);
            asRead += form.forms[j] != column;
            joined += (j == 0 ? FieldForm::Point : form.forms[j + 1]) != column;
        }
        return joined < asRead;
    }

    bool dated_ = false;
    ReadNotes notes_;
    std::vector<Shape> shapes_;
    std::array<std::array<size_t, 4>, kColumns> forms_{};  // lines by the form of each column
    size_t count_ = 0, dataLines_ = 0;
    size_t padded_ = 0;                  // data lines with cells beyond the layout, every one of them empty
    size_t short_ = 0, firstShort_ = 0;  // data lines without a cell beyond the layout, and the first
};

// Why a dated line is skipped: a time without a date (`timeAlone`), a semicolon after the date's
// fields, which the file's separators do not take ("2019-04-30 00:00 318.380; first reading"), or no
// date at its start. The line is quoted as it stands: its fields joined would hide the separators that
// went wrong.
std::string SkippedLine(std::string_view line, const std::vector<std::string>& fields,
                        const std::string& timeAlone) {
    if (!timeAlone.empty()) return qx::QuotedPrefix(timeAlone) + " is a time without a date";
    std::string before;
    for (size_t f = 0; f < fields.size(); ++f) {
        const size_t semicolon = fields[f].find(';');
        if (semicolon == std::string::npos) {
            before += (f ? " " : "") + fields[f];
            continue;
        }
        double date = 0;
        if (f == 0 || !General_Utilities::ParseDate(before, date)) break;
        return "field " + std::to_string(f + 1) + ", " + qx::QuotedPrefix(fields[f]) +
               ", holds a semicolon, which parts no fields of this file (its fields are separated by commas, "
               "tabs or blanks)";
    }
    return qx::QuotedPrefix(qx::TrimBlanks(line)) + " does not begin with a date";
}

std::string Lines(size_t n) {
    return std::to_string(n) + (n == 1 ? " data line" : " data lines");
}

}  // namespace

Loaded<SeriesData> ReadColumnSeriesText(std::string_view content, int column, const SeriesLimits& limits) {
    Loaded<SeriesData> read;
    SeriesData& data = read.value;
    LineCursor cursor(content);
    const std::string separatorHint = PassSeparatorHint(cursor);
    std::string_view line;
    for (int header = 0; header < 3; ++header)
        if (!cursor.Next(line)) return read;
    // Where the reading stopped before the end, why, and how many data lines it left from there on; a
    // file whose line ends were doubled has a blank line after every line of data, and is told so.
    std::string stop, from, doubled;
    size_t unread = 0;
    ExtraFields extra(false);
    while (cursor.Next(line)) {
        // The line's name is made only for a message: most lines give none.
        const auto where = [&cursor] { return "line " + std::to_string(cursor.Number()); };
        if (data.Count() == kMaxColumnPoints ||
            line.substr(0, 8).find_first_not_of(' ') == std::string_view::npos) {
            stop = data.Count() == kMaxColumnPoints
                       ? "only the first " + std::to_string(kMaxColumnPoints) + " points are read"
                       : where() + " begins with 8 blanks, which ends the data";
            from = where();
            unread = !IsBlankLine(line) + DataLinesLeft(cursor);
            if (IsBlankLine(line)) doubled = qx::DoubledLineEndsHint(content);
            break;
        }
        const MeasuredLine split = SplitMeasuredLine(line);
        double first = 0;
        if (!split.semicolonFirst.empty() && ParseLeadingValue(split.semicolonFirst, first)) {
            read.outcome = Outcome::Refused(where() + ": " + SemicolonsRefused(line));
            return read;
        }
        const std::vector<std::string>& fields = split.fields;
        // Only the fields the layout reads decide: a decimal comma or a thousands separator in another
        // column is no number of this file.
        for (const size_t f : {size_t{1}, static_cast<size_t>(column)}) {
            if (f < 1 || split.CommaNumberIn(f, f) == 0) continue;
            read.outcome = Outcome::Refused(where() + ", field " + std::to_string(f) + ": " +
                                            DecimalCommaRefused(fields[f - 1]));
            return read;
        }
        if (column < 1 || static_cast<size_t>(column) > fields.size() ||
            fields[static_cast<size_t>(column - 1)].empty()) {
            stop = where() + " has no field " + std::to_string(column) + ", which ends the data";
            from = where();
            unread = !IsBlankLine(line) + DataLinesLeft(cursor);
            if (IsBlankLine(line)) doubled = qx::DoubledLineEndsHint(content);
            break;
        }
        double xy[2] = {0, 0};
        const size_t number[2] = {1, static_cast<size_t>(column)};
        const double limit[2] = {limits.x, limits.y};
        const char* const beyond[2] = {limits.xBeyond, limits.yBeyond};
        for (int i = 0; i < 2; ++i) {
            const std::string& field = fields[number[i] - 1];
            const bool parsed = ParseLeadingValue(field, xy[i]);
            if (!parsed || !(std::fabs(xy[i]) <= limit[i])) {
                const bool huge = !parsed && std::isinf(qx::ScanNumber(qx::TrimBlanks(field)).value);
                read.outcome = Outcome::Refused(where() + ", field " + std::to_string(number[i]) + ": " +
                                                qx::QuotedPrefix(field) +
                                                (parsed ? std::string(" is ") + beyond[i] + "."
                                                 : huge ? std::string(" is beyond the range of a number.")
                                                        : std::string(" is not a number.")));
                return read;
            }
        }
        // The layout reads field 1 and field `column`.
        extra.DataLine(line, cursor.Number(), fields, static_cast<size_t>(column));
        data.x.push_back(xy[0]);
        data.y.push_back(xy[1]);
    }
    std::string told = extra.Text();
    if (unread > 0)
        told = stop + ": " + Lines(unread) + " from " + from + " on " + (unread == 1 ? "is" : "are") +
               " not read." + doubled + (told.empty() ? "" : "\n" + told);
    if (!separatorHint.empty()) told = separatorHint + (told.empty() ? "" : "\n" + told);
    if (!told.empty()) read.outcome = Outcome::Ok(told);
    return read;
}

Loaded<SeriesData> ReadColumnSeries(const std::string& path, int column, const SeriesLimits& limits) {
    std::string content;
    if (Outcome read = ReadSeriesFile(path, content); !read)
        return {read.IsCancelled() ? Outcome::Ok() : std::move(read)};
    return ReadColumnSeriesText(content, column, limits);
}

Loaded<SeriesData> ReadDatedSeriesText(const std::string& name, std::string_view content, int column,
                                       int startYear, const SeriesLimits& limits) {
    Loaded<SeriesData> read;
    SeriesData& data = read.value;
    const double base = General_Utilities::ModelDayZero(startYear);
    ReadNotes notes;
    std::string truncated;
    // Lines whose date has no time of day in a file whose dates have one, read all the same: the first
    // is told with the timed line beside it, the others counted and the last named.
    struct Untimed {
        size_t line = 0, timedLine = 0;
        std::string date, value;
    };
    std::optional<Untimed> firstUntimed;
    size_t untimedMore = 0, lastUntimed = 0;
    const auto tellUntimed = [&](Untimed untimed) {
        if (!firstUntimed) {
            firstUntimed = std::move(untimed);
        } else {
            ++untimedMore;
            lastUntimed = untimed.line;
        }
    };
    // The point read last: whether its date held a time of day, and, when it held none and was not
    // told, what a timed line of the same date after it would tell.
    struct Last {
        bool timed = false, told = false;
        double day = 0;
        Untimed untimed;
    };
    std::optional<Last> last;
    size_t timedLine = 0;  // the last line whose date held a time of day; 0 before the first
    // The layout reads the date and one value: a line holding fields after its value is told.
    ExtraFields extra(true);
    LineCursor cursor(content);
    const std::string separatorHint = PassSeparatorHint(cursor);
    for (std::string_view line; cursor.Next(line);) {
        // Comments (a spreadsheet quotes them as text cells), and blank lines (which hold no date), cost
        // no more than the search for their end.
        if (!line.empty() && (line[0] == '*' || (line[0] == '"' && line.size() > 1 && line[1] == '*')))
            continue;
        if (IsBlankLine(line)) continue;
        // The line's name is made only for a message: most lines give none.
        const auto where = [&cursor] { return "line " + std::to_string(cursor.Number()); };
        const MeasuredLine split = SplitMeasuredLine(line);
        const std::vector<std::string>& fields = split.fields;
        double date = 0;
        if (!split.semicolonFirst.empty() && !IsTimeAlone(split.semicolonFirst) &&
            General_Utilities::ParseDate(split.semicolonFirst, date)) {
            read.outcome = Outcome::Refused(where() + ": " + SemicolonsRefused(line));
            return read;
        }
        // The date is made of the fields before the first numeric one (at most all but the last); a
        // number written with a decimal comma ends it too.
        size_t j = fields.size();
        double number = 0;
        for (size_t f = 0; f + 1 < fields.size(); ++f) {
            if (ParseValue(fields[f], number)) {
                j = f + 1;
                break;
            }
        }
        if (!split.commaNumbers.empty()) j = std::min(j, split.commaNumbers.front());
        std::string dateText;
        for (size_t f = 0; f + 1 < j; ++f) {
            if (f) dateText += ' ';
            dateText += fields[f];
        }
        const bool timeAlone = IsTimeAlone(dateText);
        if (!General_Utilities::ParseDate(dateText, date) || timeAlone || j > fields.size()) {
            notes.Add(where() + ": " + SkippedLine(line, fields, timeAlone ? dateText : std::string()) +
                      "; the line is skipped.");
            continue;
        }
        const size_t valueField = j + static_cast<size_t>(column) - 1;  // 1-based
        // Only the fields read decide: a decimal comma or a thousands separator in a later column is
        // no number of this file.
        if (const size_t f = split.CommaNumberIn(1, valueField); f != 0) {
            read.outcome = Outcome::Refused(where() + ", field " + std::to_string(f) + ": " +
                                            DecimalCommaRefused(fields[f - 1]));
            return read;
        }
        double value = 0;
        if (column < 1 || valueField > fields.size() || !ParseValue(fields[valueField - 1], value)) {
            truncated =
                "Error processing the file <" + name + ">!  Truncating at last valid point.\n" + where() +
                ", field " + std::to_string(valueField) + ": " +
                (valueField > fields.size() ? std::string("there is no such field.")
                                            : qx::QuotedPrefix(fields[valueField - 1]) + " is not a number.");
            break;
        }
        if (!(std::fabs(value) <= limits.y)) {
            read.outcome =
                Outcome::Refused(where() + ", field " + std::to_string(valueField) + ": " +
                                 qx::QuotedPrefix(fields[valueField - 1]) + " is " + limits.yBeyond + ".");
            return read;
        }
        // A date without its time of day among dates with one: the value stands where the layout puts
        // it, so it is read, and told. Right after a timed line it may be a line cut inside its time
        // ("2019-06-17 12" gives the hour); a number after its value says that the first was a time of
        // the hour alone ("2019-05-25 00 318.598"); before a timed line of its own date it is one of that
        // day's times ("2019-04-30 0" before "2019-04-30 01:00 ..."). Dates without times after one
        // without are daily values.
        const bool timed = dateText.find(':') != std::string::npos;
        // What a line without its time would tell, made for such lines only: most have their time.
        Untimed untimed;
        if (!timed) untimed = Untimed{cursor.Number(), timedLine, dateText, fields[valueField - 1]};
        bool told = false;
        double next = 0;
        if (timed) {
            if (last && !last->timed && !last->told && last->day == std::floor(date)) {
                Untimed before = last->untimed;
                before.timedLine = cursor.Number();
                tellUntimed(std::move(before));
            }
        } else if (timedLine != 0 && last && !last->timed && last->day == std::floor(date)) {
            // Two lines of one date without a time in a row: no daily value comes twice a day, so
            // both are lines cut inside their time ("2019-05-25 12", then "2019-05-25 0").
            if (!last->told) tellUntimed(last->untimed);
            tellUntimed(untimed);
            told = true;
        } else if (timedLine != 0 && ((last && last->timed) ||
                                      (valueField < fields.size() && ParseValue(fields[valueField], next)))) {
            tellUntimed(untimed);
            told = true;
        }
        extra.DataLine(line, cursor.Number(), fields, valueField, told);
        last = Last{timed, told, std::floor(date), std::move(untimed)};
        if (timed) timedLine = cursor.Number();
        data.x.push_back(date - base);
        data.y.push_back(value);
    }
    std::string told = separatorHint;
    if (firstUntimed) {
        const Untimed& u = *firstUntimed;
        told += std::string(told.empty() ? "" : "\n") + "line " + std::to_string(u.line) + ": the date " +
                qx::QuotedPrefix(u.date) + " has no time of day, where line " + std::to_string(u.timedLine) +
                " has one; " + qx::QuotedPrefix(u.value) +
                " is read as its value (a line cut inside its time gives the hour).";
        if (untimedMore > 0)
            told += " So is the first number of " + std::to_string(untimedMore) + " later line" +
                    (untimedMore == 1 ? "" : "s") + " without a time of day, the last line " +
                    std::to_string(lastUntimed) + ".";
    }
    if (!notes.Empty()) told += (told.empty() ? "" : "\n") + notes.Text();
    if (const std::string more = extra.Text(); !more.empty()) told += (told.empty() ? "" : "\n") + more;
    // The file is named once: by the truncation's message where there is one, else before the notes.
    if (!truncated.empty())
        read.outcome = Outcome::Ok(truncated + (told.empty() ? "" : "\n") + told);
    else if (!told.empty())
        read.outcome = Outcome::Ok(NamedOnce(name, told));
    return read;
}

Loaded<SeriesData> ReadDatedSeries(const std::string& path, int column, int startYear,
                                   const SeriesLimits& limits) {
    std::string content;
    if (Outcome read = ReadSeriesFile(path, content); !read)
        return {read.IsCancelled() ? Outcome::Ok() : std::move(read)};
    return ReadDatedSeriesText(path, content, column, startYear, limits);
}

}  // namespace SeriesFiles
