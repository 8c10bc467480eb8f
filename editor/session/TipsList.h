// The tip of the day without its window: the lines of the tips file, the number of the tip on display
// and the two per-user settings that carry both from one showing to the next.
//
// Every line of the file is a tip, empty lines included, numbered from 1. Stepping on wraps from the
// last tip to the first; a stored number that no longer fits the file (a shorter file than last time,
// or a number edited by hand) also starts again at tip 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Outcome.h"

class SettingsStore;

class TipsList {
  public:
    static constexpr const char* kFileName = "QXControlTips.txt";
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kShowKey = "Show Tips at Startup";
    static constexpr const char* kCurrentKey = "Current Tip";

    // "Show Tips at Startup" (1 when absent) and "Current Tip" (0 when absent). A value that is not a
    // whole number counts as absent.
    void ReadSettings(const SettingsStore& settings);
    // "Show Tips at Startup" as "1" or "0", "Current Tip" as the current number in decimal.
    void WriteSettings(SettingsStore& settings) const;

    // A tips file holds a few hundred short lines; a larger file is no tips file.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 20;

    // Reads every line of the file. A FileError saying NotFoundText(), with no tips, when the path is
    // empty or the file cannot be read; Refused, saying what stands there, for something that is no
    // regular file (a folder, a named pipe) or a file above kMaxFileBytes.
    Outcome Load(const std::string& path);
    static std::string NotFoundText();

    // Steps to the next tip and returns it; nullptr when there are no tips (the number still steps).
    const std::string* Next();

    const std::vector<std::string>& Tips() const { return tips_; }
    int32_t Current() const { return current_; }
    void SetCurrent(int32_t number) { current_ = number; }
    bool ShowAtStartup() const { return showAtStartup_; }
    void SetShowAtStartup(bool show) { showAtStartup_ = show; }

  private:
    std::vector<std::string> tips_;
    int32_t current_ = 0;
    bool showAtStartup_ = true;
};
