// Switches the C library's number formatting to a locale whose decimal separator is a comma, for
// tests that check that files are written and read with a point whatever the user's locale. The
// locale is compiled into the build folder at configure time; without it the caller skips.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

class CommaLocale {
  public:
    CommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current ? current : "C";
#ifdef QX_LOCPATH
        ::setenv("LOCPATH", QX_LOCPATH, 1);
#endif
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool Active() const {
        return active_;
    }

  private:
    std::string saved_;
    bool active_ = false;
};
