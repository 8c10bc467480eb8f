/*
 * Keeps the four recent paths in `entries_` and mirrors them to the settings under keys "MRU0" to
 * "MRU3". Load fills the list from the settings and Save writes all four back. AddToMRU writes the
 * keys itself only when a new path pushes the others down. Remove changes only the list in memory,
 * so a later Save is what makes a removal last. Refresh is static and works on whatever array it
 * is given.
 */
#include "RecentFiles.h"

#include <filesystem>

#include "SettingsStore.h"

void RecentFiles::Load() {
    for (int i = 0; i < kCount; ++i)
        entries_[static_cast<size_t>(i)] = settings_.GetSetting(kSection, Key(i), "");
}

void RecentFiles::Save() const {
    for (int i = 0; i < kCount; ++i)
        settings_.SaveSetting(kSection, Key(i), entries_[static_cast<size_t>(i)]);
}

void RecentFiles::AddToMRU(const std::string& given) {
    // A relative name would open another folder's file once the editor starts elsewhere.
    std::error_code ec;
    const std::filesystem::path absolute =
        given.empty() ? std::filesystem::path() : std::filesystem::absolute(given, ec).lexically_normal();
    // An empty name, or one whose absolute form cannot be found, is listed as given; otherwise
    // "a.txt" from /home/u becomes "/home/u/a.txt".
    const std::string path = ec || absolute.empty() ? given : absolute.string();
    for (int i = 0; i < kCount; ++i) {
        // A path already listed at `i`: entries 0 to i-1 move down one place over it, so A,B,C,D
        // with C added gives C,A,B,D.
        if (entries_[static_cast<size_t>(i)] != path) continue;
        for (int j = i; j >= 1; --j) entries_[static_cast<size_t>(j)] = entries_[static_cast<size_t>(j - 1)];
        entries_[0] = path;
        return;
    }
    // A new path: the shift starts at the bottom so that entry 3 drops out and each key is written
    // after its entry moves.
    for (int j = kCount - 1; j >= 1; --j) {
        entries_[static_cast<size_t>(j)] = entries_[static_cast<size_t>(j - 1)];
        settings_.SaveSetting(kSection, Key(j), entries_[static_cast<size_t>(j)]);
    }
    entries_[0] = path;
    settings_.SaveSetting(kSection, Key(0), path);
}

void RecentFiles::Remove(int index) {
    if (index < 0 || index >= kCount) return;
    for (int j = index; j < kCount - 1; ++j)
        entries_[static_cast<size_t>(j)] = entries_[static_cast<size_t>(j + 1)];
    entries_[kCount - 1].clear();
}

MruVisibility RecentFiles::Refresh(const std::array<std::string, kCount>& entries,
                                   const MruVisibility& previous) {
    MruVisibility result = previous;
    // Stays kCount when all four entries are filled, so every item shows; A,"",C,D shows item 0,
    // hides item 1 and keeps items 2 and 3 as `previous` had them.
    int stopped = kCount;
    for (int i = 0; i < kCount; ++i) {
        if (entries[static_cast<size_t>(i)].empty()) {
            result.item[static_cast<size_t>(i)] = false;
            stopped = i;
            break;
        }
        result.item[static_cast<size_t>(i)] = true;
    }
    result.separator = stopped > 0;
    return result;
}
