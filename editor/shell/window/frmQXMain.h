// The editor's main window: the frame of the control-file window and the other child windows, with
// the File, Window and Help menus, the toolbar of keyed buttons and the path box that shows the open
// control file and takes dropped files. It keeps its placement and the recent-file list in the
// per-user settings and the tool paths in the settings file beside the program.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>

#include "RecentFiles.h"

class BathymetryHost;
class EditorPrompts;
class QAction;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class SettingsStore;
class frmCFMain;

class frmQXMain : public QMainWindow {
    Q_OBJECT

  public:
    struct Options {
        QString appFolder;   // the program's folder; empty: the folder of the running program
        int aboutMs = 2500;  // how long the start-up picture stays at least
        bool showAbout = true;
    };

    frmQXMain(SettingsStore& settings, EditorPrompts& prompts, Options options);
    frmQXMain(SettingsStore& settings, EditorPrompts& prompts) : frmQXMain(settings, prompts, Options()) {}
    ~frmQXMain() override;

    // Opens the control file the command line names (the whole text, quotes and blanks kept).
    void Start(const QString& commandLine);

    // What a click on the toolbar button of `key` does.
    void ToolbarClick(const QString& key);
    // Files dropped on the window or the path box, in their order.
    void DropFiles(const QStringList& paths);

    // The toolbar button of a key ("open", "save", ... "qxpost"), or nullptr.
    QAction* Button(const QString& key) const;

    // The control-file window, created and loaded on first use; shown.
    frmCFMain* ShowControlWindow();
    // The control-file window if it exists, else nullptr.
    frmCFMain* ControlWindow() const { return cfMain_; }
    QMdiSubWindow* ControlSubWindow() const { return cfSub_; }
    void HideControlWindow();

    // Asks about unsaved edits of the parked form and unsaved changes of the document, saving them when
    // the user says so. False when the user cancelled (or a save he asked for failed): nothing may then
    // be replaced or closed. True leaves no form open.
    bool ConfirmDiscard();

    void RefreshMRUMenu();

    // Writes the recent files, the placement and the settings file, as the exit does.
    void WriteSettingsAtExit();

    // Width of the path box for a window `windowTwips` wide.
    static int PathBoxWidthTwips(int windowTwips, int currentTwips);

    SettingsStore& settings;
    EditorPrompts& prompts;
    RecentFiles recent;

    QMdiArea* mdi = nullptr;
    QToolBar* tblToolbar = nullptr;
    QLineEdit* txtControl = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileCopyProject = nullptr;
    std::array<QAction*, RecentFiles::kCount> mnuFileMRU{};
    QAction* mnuFileSep1 = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExit = nullptr;
    bool bFromDrop = false;
    // The bathymetry views and what they need of this window.
    BathymetryHost* bathymetry = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildToolbar();
    void Load(const Options& options);
    void TileSubWindows(bool horizontally);
    void FillWindowMenu();
    // Narrows the path box so that it stays on the toolbar row.
    void FitPathBox();

    QMenu* windowMenu_ = nullptr;
    int windowMenuFixed_ = 0;
    MruVisibility mruVisible_;
    frmCFMain* cfMain_ = nullptr;
    QPointer<QMdiSubWindow> cfSub_;
};
