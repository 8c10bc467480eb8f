// The outcome of reading or writing one of the viewer's data files (linkage files, measured data,
// series files, Tecplot files): success, or a message for the user that names the file and the place
// where it went wrong. The windows show the message; nothing in the data layer shows a box.
#pragma once

#include <string>
#include <utility>

class LinkageStatus {
  public:
    LinkageStatus() = default;
    static LinkageStatus Ok() { return {}; }
    static LinkageStatus Fail(std::string message) {
        LinkageStatus status;
        status.failed_ = true;
        status.message_ = std::move(message);
        return status;
    }

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return !failed_; }
    const std::string& Message() const { return message_; }

  private:
    bool failed_ = false;
    std::string message_;
};
