/*
 * Plain string work on "/"-separated paths, a regular-file check, and a small state machine for
 * lists of numbers. Nothing here reads or changes the process's current folder.
 */
#include "PathUtilities.h"

#include <filesystem>
#include <system_error>

namespace Utilities {

void SplitPath(const std::string& path, std::string& folder, std::string& fileName) {
    // Only "/" separates. For example, "a/b/c.txt" gives folder "a/b/" and name "c.txt", and a
    // backslash stays part of the name.
    const size_t at = path.rfind('/');
    if (at == std::string::npos) {
        folder.clear();
        fileName = path;
        return;
    }
    folder = path.substr(0, at + 1);
    fileName = path.substr(at + 1);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload turns a failed lookup into false rather than an exception.
    return std::filesystem::is_regular_file(path, ec);
}

bool IsNumericText(const std::string& text) {
    // Between is before a number or after a blank, Sign follows "-", Point follows a "." with no
    // digit yet, Integer reads digits, and Fraction reads digits after the point.
    enum class State { Between, Sign, Point, Integer, Fraction };
    State state = State::Between;
    bool digit = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        const bool isDigit = c >= '0' && c <= '9';
        // For example, "-.5 3." runs Sign, Point, Fraction, Between, Integer, Fraction and is
        // accepted. An empty or all-blank text never sets `digit` and is rejected.
        if (isDigit) digit = true;
        switch (state) {
            case State::Between:
                if (blank) break;
                if (c == '-')
                    state = State::Sign;
                else if (c == '.')
                    state = State::Point;
                else if (isDigit)
                    state = State::Integer;
                else
                    return false;
                break;
            case State::Sign:
                if (c == '.')
                    state = State::Point;
                else if (isDigit)
                    state = State::Integer;
                else
                    return false;
                break;
            case State::Point:
                if (isDigit)
                    state = State::Fraction;
                else
                    return false;
                break;
            case State::Integer:
                if (blank)
                    state = State::Between;
                else if (c == '.')
                    state = State::Fraction;
                else if (!isDigit)
                    return false;
                break;
            case State::Fraction:
                if (blank)
                    state = State::Between;
                else if (!isDigit)
                    return false;
                break;
        }
    }
    // Ending in Sign or Point rejects a trailing "-" or "." that has no digit after it.
    return digit && (state == State::Between || state == State::Integer || state == State::Fraction);
}

std::string ResolveAgainstFolder(const std::string& folder, const std::string& name) {
    // For example, folder "data" with name "a.bth" gives "data/a.bth", and "data/" gives the same
    // without doubling the slash.
    if (name.empty() || name.front() == '/' || folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string ResolveAgainstControlFolder(const std::string& controlFile, const std::string& name) {
    std::string folder, file;
    // SplitPath's folder keeps its trailing "/". A control file without "/" gives an empty folder,
    // so the name comes back unchanged.
    SplitPath(controlFile, folder, file);
    return ResolveAgainstFolder(folder, name);
}

}  // namespace Utilities
