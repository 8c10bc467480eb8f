// One editor for the window tests: a temporary program folder, settings in memory, scripted prompts,
// and the main window once made.
#pragma once

#include <QAction>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EditorGlobals.h"
#include "FakeGridSurface.h"
#include "FileText.h"
#include "ParamFormEngine.h"
#include "ParameterForm.h"
#include "RecordingLauncher.h"
#include "ScriptedPrompts.h"
#include "SectionTree.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "clsControlFile.h"
#include "frmCFMain.h"
#include "frmQXMain.h"

struct Editor {
    TempDir dir{"mainwin"};
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    RecordingLauncher launcher;  // the tools the editor would start
    std::unique_ptr<frmQXMain> main;

    Editor() {
        settings.SaveSetting("Settings", "Show Tips at Startup", "0");
        settings.SaveSetting("Settings", "MainWidth", "13500");
        settings.SaveSetting("Settings", "MainHeight", "9000");
    }
    void Make() {
        frmQXMain::Options o;
        o.appFolder = QString::fromStdString(dir.Folder());
        o.showAbout = false;
        o.launcher = &launcher;
        main = std::make_unique<frmQXMain>(settings, prompts, o);
    }
    std::string Copy(const std::string& relative) { return CopyExample(dir.Path(), relative); }
    std::string Truncated(const std::string& relative) {
        const std::string text = ReadAll(ExampleControlFile());
        const std::filesystem::path to = dir.Path() / relative;
        std::ofstream(to, std::ios::binary) << text.substr(0, text.size() / 3);
        return to.string();
    }
    frmCFMain* cf() const { return main->ControlWindow(); }
    clsControlFile& doc() const { return main->Session().Document(); }
    const RecentFiles& recent() const { return main->Session().Recent(); }
    QAction* menu(const QString& name) const {
        QAction* item = main->MenuItem(name);
        if (item == nullptr) qFatal("no menu item %s", qPrintable(name));
        return item;
    }
    bool enabled(const char* key) const { return main->Button(key)->isEnabled(); }
};

// The editor started on a copy of the example, its main window shown; closing it discards any
// unsaved change.
struct ExampleEditor : Editor {
    std::string path;

    ExampleEditor() {
        ProjectLoaded = 0;
        Make();
        main->show();
        path = Copy("qx_con.npt");
        main->Start(QString::fromStdString(path));
    }
    ~ExampleEditor() {
        prompts.answers = {EditorPrompts::Answer::No};
        main->close();
    }
    // Double-clicks the leaf; the parked form, or nullptr.
    ParameterForm* Open(const char* key) {
        cf()->TreeView1->setCurrentItem(cf()->Node(key));
        cf()->TreeDoubleClick();
        ParameterForm* form = cf()->editForm;
        return form != nullptr && form->IsLoaded() ? form : nullptr;
    }
    // Saves the document and reads the file back.
    std::unique_ptr<clsControlFile> Saved() {
        menu("mnuFileSave")->trigger();
        auto back = std::make_unique<clsControlFile>();
        back->CFFileName = path;
        if (!back->OpenFile()) qFatal("the saved file does not read back");
        return back;
    }
};

// What cell (row, col) of the form of leaf `key` shows once laid out from `cf`.
inline std::string ShownInForm(const char* key, clsControlFile& cf, int row, int col) {
    ParamFormEngine engine(SectionTree::MakeForm(key));
    engine.CF = &cf;
    FakeGrid grid;
    engine.setText(grid);
    return grid.At(row, col);
}
