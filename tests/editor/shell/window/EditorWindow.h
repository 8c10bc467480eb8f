// One editor for the window tests: a temporary program folder, settings in memory, scripted prompts,
// and the main window once made.
#pragma once

#include <QAction>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FileText.h"
#include "RecordingLauncher.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "frmQXMain.h"

// Members are destroyed in reverse order of declaration, so the window in main goes first, before
// the launcher, prompts, settings and folder it was given.
struct Editor {
    TempDir dir{"mainwin"};
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    RecordingLauncher launcher;  // the tools the editor would start
    std::unique_ptr<frmQXMain> main;

    // Settings are seeded before Make, so a window made afterwards finds them in the store; a
    // derived editor can overwrite them before calling Make.
    Editor() {
        settings.SaveSetting("Settings", "Show Tips at Startup", "0");
        settings.SaveSetting("Settings", "MainWidth", "13500");
        settings.SaveSetting("Settings", "MainHeight", "9000");
    }
    // Calling it again builds a second window over the same store, prompts and launcher; the
    // assignment then releases the previous one.
    void Make() {
        frmQXMain::Options o;
        o.appFolder = QString::fromStdString(dir.Folder());
        o.showAbout = false;
        o.launcher = &launcher;
        main = std::make_unique<frmQXMain>(settings, prompts, o);
    }
    std::string Copy(const std::string& relative) { return CopyExample(dir.Path(), relative); }
    // Keeps the first third of the example control file's bytes (900 bytes give 300) and returns
    // the full path written.
    std::string Truncated(const std::string& relative) {
        const std::string text = ReadAll(ExampleControlFile());
        const std::filesystem::path to = dir.Path() / relative;
        std::ofstream(to, std::ios::binary) << text.substr(0, text.size() / 3);
        return to.string();
    }
    frmCFMain* cf() const { return main->ControlWindow(); }
    clsControlFile& doc() const { return main->Session().Document(); }
    const RecentFiles& recent() const { return main->Session().Recent(); }
    // A name with no menu item stops the run through qFatal rather than returning null.
    QAction* menu(const QString& name) const {
        QAction* item = main->MenuItem(name);
        if (item == nullptr) qFatal("no menu item %s", qPrintable(name));
        return item;
    }
    bool enabled(const char* key) const { return main->Button(key)->isEnabled(); }
};
