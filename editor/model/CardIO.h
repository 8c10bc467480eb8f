// Reading and writing the lines of a control file.
//
// `CardReader` hands out the file's lines in order and knows where it stands: the line number and
// the card being read, so that every failure names the file, the line and the card. Reading is
// positional, as the model reads the file, but what says that the file is out of step with its cards
// is noted as a finding (line, card, field, text): a header line that does not begin with its card's
// name, a number field that holds no number the model reads (it is still read as `Val` reads it), a
// whole-number field that holds a fraction, a number that runs across the edge of its 8 columns, a
// keyword field that holds a word its card does not take, a whole number too wide to be written back
// into its field, values on a line that the counts leave unread, text after a line's last field, text
// after the last card, and a file that ends inside a line (cut short). A line shifted by a column
// shows one of these: a number moved right by one column leaves its last digit past its field. Counts read from the file are checked against what the rest
// of the file can hold before anything is sized by them. The reader keeps no copy of the text: lines
// are found as they are read, so its memory does not grow with the number of lines.
//
// A row that the counts give no values (a list of 0 values, a structure card at a count of 0) is read
// as empty. When its line holds text all the same, the reader hands that line over (`UnreadLine`) and
// the writer writes it back in place of the empty row, so that a save never empties a line that held
// values: what the editor did not read, it does not destroy.
//
// Text is 8-bit in the file (CodePage.h): a text field is taken from the line's bytes, 8 bytes a
// field, and held as UTF-8; the writer turns it back into bytes and measures it in bytes.
//
// `CardWriter` builds the whole file in memory; a value that does not fit its field fails the write
// naming the card, the row and the field, so that nothing is written to disk from a bad document.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Keywords.h"
#include "WholeFile.h"

// A failed read or write of a control file; the message names the file and the place.
class ControlFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How a text field is taken from a card line.
enum class TextRule {
    Trim,       // blanks removed at both ends, case kept
    TrimLeft,   // leading blanks removed, trailing blanks and case kept
    TrimUpper,  // blanks removed at both ends, upper-cased
};

// What a read noticed that says the file may not be what its cards say.
struct ReadFinding {
    enum class Kind {
        CardName,      // a header line without its card's name; `text` is what was found
        NotANumber,    // a number field that holds no number; `text` is the field
        NotWhole,      // a whole-number field that holds a fraction
        AcrossFields,  // a number that runs across the edge of its field
        NotAKeyword,   // a keyword field holding a word its card does not take; `words` are those it takes
        TooWide,       // a whole number that does not fit the field it is saved in
        Unread,        // values the counts do not read on a row read as empty; `text` is what stands there
        AfterFields,   // text after a line's last field; `field` names that field, `text` the text
        TrailingText,  // text after the last card; `text` is the first such line
        CutShort,      // the file ends inside a line, without its line end; `text` is that line
    };
    Kind kind;
    int line = 0;
    std::string card;
    std::string field;
    std::string text;
    std::string words;

    // One line for the user ("line 57, card \"DLT CON\": ...").
    std::string Describe() const;
};

// A line read as an empty row that held text: the card, the row's number among the card's rows, and
// the text (from column 9 for a row after a label, the whole line for a row written empty).
struct UnreadLine {
    std::string card;
    int row = 0;
    std::string text;
};

class CardReader {
  public:
    // `content` must outlive the reader.
    CardReader(std::string fileName, std::string_view content);

    // Consumes the separating line and the header line of the next card.
    void BeginCard(std::string_view name);
    // Names the card being read without consuming lines (for sections without a header line).
    void SetCard(std::string_view name) { card_ = name; }
    const std::string& Card() const { return card_; }

    // The next line; reading past the end of the file fails.
    std::string_view NextLine();
    // Number of the line last returned (1-based); 0 before the first.
    int LineNumber() const { return static_cast<int>(next_); }
    size_t RemainingLines() const { return lineCount_ - next_; }
    // The text from its start to the end of the line last returned (its line end not included).
    std::string_view TextRead() const;
    const std::string& FileName() const { return fileName_; }

    // Field k of a line as a single-precision value, a whole number (nearest, halves to even) or a
    // text. A number outside the range of its type fails. `line` is the line last returned; a field
    // that holds no number, and a whole number too wide to be saved again, are noted as findings.
    float Real(std::string_view line, int k, std::string_view field = {});
    int32_t Integer(std::string_view line, int k, std::string_view field = {});
    std::string Text(std::string_view line, int k, TextRule rule) const;
    // A text that must be one of `words` (any letter case; an empty field passes): another word is
    // noted as a finding.
    std::string Keyword(std::string_view line, int k, TextRule rule, Keywords::Set words,
                        std::string_view field = {});

    // Checks a count read from the file before anything is sized by it: it must not be negative,
    // must not exceed `limit` when one is given, and the rest of the file must hold the
    // ceil(n / valuesPerLine) lines that n values take at least.
    int32_t CheckCount(int32_t n, std::string_view field, int valuesPerLine, int32_t limit = -1) const;

    // One row of a card: n values from the next card lines, nine a line; n = 0 consumes one line and
    // gives one element holding 0 (or an empty text). Text after a line's last value (the ninth, or
    // the n-th on the last line) is noted; a line of 0 values that holds text is noted as unread and
    // kept (TakeUnreadLines).
    std::vector<float> ReadRealCard(int32_t n, std::string_view field = {});
    std::vector<int32_t> ReadIntegerCard(int32_t n, std::string_view field = {});
    std::vector<std::string> ReadTextCard(int32_t n, TextRule rule = TextRule::TrimUpper,
                                          Keywords::Set words = {}, std::string_view field = {});
    // A row that a count of 0 leaves empty, the whole line (a structure card's one blank line).
    void EmptyRow();
    // The lines read as empty rows that held text, in file order.
    std::vector<UnreadLine> TakeUnreadLines() { return std::move(unread_); }

    // The bytes of the file as text (CodePage.h).
    static std::string Decoded(std::string_view bytes);

    [[noreturn]] void Fail(std::string_view what) const;

    // Notes text after field `fields` of a data line, where neither the model nor the editor reads:
    // a value moved right by a column loses its last digit there. `field` names the last field.
    void CheckAfterFields(std::string_view line, int fields, std::string_view field = {});

    // Once the whole document has been read: notes the first line of text after the last card, and a
    // file whose last line has no line end (a file cut short ends inside a line).
    void CheckEnd();

    // The first findings in file order (at most kKeptFindings), and how many there were in all.
    static constexpr size_t kKeptFindings = 12;
    const std::vector<ReadFinding>& Findings() const { return findings_; }
    size_t FindingCount() const { return findingCount_; }
    // The findings for the user, one a line, with a last line for those not listed; empty without.
    std::string FindingsReport() const;

  private:
    template <class T, class F>
    std::vector<T> ReadCard(int32_t n, std::string_view field, F parse);
    void Note(ReadFinding::Kind kind, std::string field, std::string_view text, std::string words = {});
    std::string FieldName(int k, std::string_view field) const;
    // Notes a number field that runs across its edge; true when it does.
    bool NoteAcrossFields(std::string_view line, int k, std::string_view field);
    // A row read as empty: notes and keeps its text from column `from` (0-based) when it holds any.
    void KeepIfNotEmpty(std::string_view line, size_t from);

    std::string fileName_;
    std::string_view content_;
    bool endsInsideLine_ = false;  // the last line has no line end
    qx::TextLines lines_;          // from the next line on
    size_t lineCount_ = 0;         // lines of the whole text
    size_t next_ = 0;              // lines handed out so far
    std::string_view lastLine_;    // the line last handed out
    std::string card_;
    int row_ = 0;  // rows of the card read so far
    std::vector<ReadFinding> findings_;
    size_t findingCount_ = 0;
    std::vector<UnreadLine> unread_;
};

// Every field of a card line has 8 columns (the file-name cards aside, whose name runs on from
// column 9 to its end).
inline constexpr int kFieldColumns = 8;
// The whole numbers a field holds: one blank, then at most 7 characters.
inline constexpr int64_t kLowestWhole = -999999;
inline constexpr int64_t kHighestWhole = 9999999;

// The texts that CardWriter puts into a field, or nothing where the value has no text there (a whole
// number wider than the field, a real that is not finite). The forms hold a value typed against these
// before it reaches the document, so that what a form takes and what Save writes never differ.
std::optional<std::string> WholeFieldText(int64_t value);
std::optional<std::string> RealFieldText(float value);
// A single-precision value written as a whole number: its shortest text, or the real's text when
// that does not fit.
std::optional<std::string> WholeRealFieldText(float value);

class CardWriter {
  public:
    // Appends the separating empty line (unless `separator` is false) and the header line, and
    // names the card for messages.
    void BeginCard(std::string_view name, std::string_view header, bool separator = true);
    // Names the row being written ("WB 2", "BR3") for messages.
    void SetRow(std::string_view row) { row_ = row; }
    // Appends a line and CR LF. A line break inside a value would shift every later line, so a
    // CR or LF inside the text fails.
    void Line(std::string_view text);

    // Lines a read kept (CardReader::TakeUnreadLines): each is written back where its row is written
    // empty again. The lines must outlive the writer's use.
    void KeepUnread(const std::vector<UnreadLine>* lines) { unread_ = lines; }

    // One 8-column field, checked to fit: a real must be finite, a whole number must have at most
    // 7 characters, a text at most 8 bytes in the file.
    std::string Real(float value, std::string_view field);
    std::string Integer(int64_t value, std::string_view field);
    std::string WholeReal(float value, std::string_view field);  // single written as a whole number
    std::string Text(std::string_view value, std::string_view field);

    // A text as the file's bytes (CodePage.h); a character the file cannot hold fails.
    std::string Encoded(std::string_view text, std::string_view field);

    // A row of values after its label, nine a line with continuation lines; a row of 0 values is
    // empty, or what a read kept of it.
    std::string RealCard(std::span<const float> values, int32_t n, std::string_view field);
    std::string IntegerCard(std::span<const int32_t> values, int32_t n, std::string_view field);
    std::string TextCard(std::span<const std::string> values, int32_t n, std::string_view field);
    // A whole line written empty at a count of 0 (CardReader::EmptyRow), or what a read kept of it.
    std::string EmptyRow();

    [[noreturn]] void Fail(std::string_view field, std::string_view what) const;

    const std::string& Result() const { return out_; }
    std::string Take() { return std::move(out_); }

  private:
    // The next row of the card: what a read kept of it when it is written empty, or nothing.
    const std::string* NextRowKept(bool empty);
    // A text as the file's bytes, checked to fit its 8 columns.
    std::string FieldBytes(std::string_view value, std::string_view field);

    std::string out_;
    std::string card_;
    std::string row_;
    int rowNumber_ = 0;  // rows of the card written so far
    const std::vector<UnreadLine>* unread_ = nullptr;
};

// The header line of a card: the name padded to 8 columns, each field name right-aligned in 8.
// A name of 9 or 10 characters shortens the first field so that later names still end in columns
// 24, 32 and so on.
std::string CardHeader(std::string_view name, std::span<const std::string_view> fields);
std::string CardHeader(std::string_view name, std::initializer_list<std::string_view> fields);
// The header of a row card: one field name written nine times.
std::string RepeatedHeader(std::string_view name, std::string_view field);
// A row label: the prefix and the 1-based number, padded to 8 columns ("WB 1", "BR12").
std::string RowLabel(std::string_view prefix, int32_t number);
