// What a reader, saver, exporter or command tells its caller: it worked, the user cancelled it, it was
// refused (the input is not what it must be), or the file system or the printer failed. Every outcome
// but Ok and Cancelled carries a message for the user that names the file and the place ("qx_con.npt,
// line 12, card TIME CON: ..."). Windows show the message; nothing below them shows a box.
//
// A warning travels with a successful outcome when the work was done but the user should hear of
// something (a card header under another name, a backup copy that failed).
#pragma once

#include <string>
#include <utility>

class Outcome {
  public:
    enum class Kind {
        Ok,
        Cancelled,   // the user said no; nothing changed, nothing to report
        Refused,     // the input or a value is not acceptable; nothing changed
        FileError,   // a file could not be opened, read, written or replaced
        PrintError,  // the printer or a print job failed
    };

    Outcome() = default;
    static Outcome Ok(std::string warning = {}) {
        Outcome o;
        o.message_ = std::move(warning);
        return o;
    }
    static Outcome Cancelled() { return Outcome(Kind::Cancelled, {}); }
    static Outcome Refused(std::string message) { return Outcome(Kind::Refused, std::move(message)); }
    static Outcome FileError(std::string message) { return Outcome(Kind::FileError, std::move(message)); }
    static Outcome PrintError(std::string message) { return Outcome(Kind::PrintError, std::move(message)); }

    Kind kind() const { return kind_; }
    bool IsOk() const { return kind_ == Kind::Ok; }
    bool IsCancelled() const { return kind_ == Kind::Cancelled; }
    // Neither done nor cancelled: there is a message to show.
    bool IsFailure() const { return kind_ != Kind::Ok && kind_ != Kind::Cancelled; }
    explicit operator bool() const { return IsOk(); }

    // The failure's message, or the warning of a successful outcome (empty when there is none).
    const std::string& Message() const { return message_; }
    bool HasWarning() const { return IsOk() && !message_.empty(); }

  private:
    Outcome(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    Kind kind_ = Kind::Ok;
    std::string message_;
};

// A value read from a file, or the outcome that says why there is none.
template <class T>
struct Loaded {
    Outcome outcome;
    T value{};

    bool IsOk() const { return outcome.IsOk(); }
    explicit operator bool() const { return outcome.IsOk(); }
};
