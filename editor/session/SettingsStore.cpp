/*
 * Supplies the INI-file store behind SettingsStore. OpenUserSettings picks the file, either the
 * path given or the default under the user's configuration folder. Each section and key become one
 * "section/key" path, which QSettings files as an INI group and a key in it.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QString>

#include "EditorGlobals.h"

namespace {

// QSettings over one INI file. Every write is flushed at once: the editor writes its settings rarely,
// and a crash must not lose the recent-file list.
class IniSettingsStore : public SettingsStore {
  public:
    explicit IniSettingsStore(const QString& path) : settings_(path, QSettings::IniFormat) {}

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override {
        const QVariant v = settings_.value(Path(section, key));
        // Only an absent key gives the default: a key stored with an empty value comes back as
        // empty text.
        if (!v.isValid()) return defaultValue;
        return v.toString().toStdString();
    }
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override {
        settings_.setValue(Path(section, key), QString::fromStdString(value));
        settings_.sync();
    }

  private:
    static QString Path(const std::string& section, const std::string& key) {
        return QString::fromStdString(section) + '/' + QString::fromStdString(key);
    }
    mutable QSettings settings_;
};

QString DefaultPath() {
    // An unset or empty XDG_CONFIG_HOME falls back to the home folder's ".config", as in
    // "/home/u/.config/QX_Tools/<title>.ini".
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base + "/QX_Tools/" + kAppTitle + ".ini";
}

}  // namespace

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& iniPath) {
    const QString path = iniPath.empty() ? DefaultPath() : QString::fromStdString(iniPath);
    return std::make_unique<IniSettingsStore>(path);
}
