// The per-user settings store of the editor: texts by section and key, filed under the application
// title. The windows read and write their placement, the recent-file list and the tips settings here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultValue` when the key is absent.
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

// The user's own store: an INI file under $XDG_CONFIG_HOME (or ~/.config) /QX_Tools/, named after the
// application title, or the file given.
std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& iniPath = {});

// A store in memory, for tests and runs that must leave the user's settings alone.
class MemorySettingsStore : public SettingsStore {
  public:
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override {
        const auto it = values.find({section, key});
        return it == values.end() ? defaultValue : it->second;
    }
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override {
        values[{section, key}] = value;
    }
    std::map<std::pair<std::string, std::string>, std::string> values;
};
