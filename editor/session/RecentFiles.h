// The File menu's four-entry recent-file list, kept in the per-user settings under "Recent File
// List", keys "MRU0" (the most recent) to "MRU3". The window shows the entries; this class keeps
// their order and decides which menu items are visible.
#pragma once

#include <array>
#include <string>

class SettingsStore;

// Which of the four items and the separator below them are shown.
struct MruVisibility {
    std::array<bool, 4> item{};
    bool separator = false;
};

class RecentFiles {
  public:
    static constexpr int kCount = 4;
    static constexpr const char* kSection = "Recent File List";

    explicit RecentFiles(SettingsStore& settings) : settings_(settings) {}

    // Reads the four entries from the settings (missing keys give empty entries).
    void Load();
    // Writes all four entries.
    void Save() const;

    // Moves a path already listed (same text, letter case included) to the top without writing the
    // settings; a new path goes on top, the last entry drops out, and all four keys are written. A
    // relative path is listed as the absolute path it names now, from the process's current folder.
    void AddToMRU(const std::string& path);
    // An entry that names no folder from the root (kept by an earlier version of the editor): it
    // would open whatever file of that name the current folder holds.
    static bool Relative(const std::string& entry) { return !entry.empty() && entry.front() != '/'; }
    // Removes entry `index`: the later entries move up one place and the last becomes empty. The
    // settings are written at exit.
    void Remove(int index);

    const std::array<std::string, kCount>& Entries() const { return entries_; }
    const std::string& Entry(int index) const { return entries_.at(static_cast<size_t>(index)); }

    // The menu's visibility after a refresh: items are shown up to the first empty entry, which is
    // hidden; items after it keep what `previous` says. The separator shows while entry 0 is filled.
    static MruVisibility Refresh(const std::array<std::string, kCount>& entries,
                                 const MruVisibility& previous);

  private:
    static std::string Key(int index) { return "MRU" + std::to_string(index); }

    SettingsStore& settings_;
    std::array<std::string, kCount> entries_{};
};
