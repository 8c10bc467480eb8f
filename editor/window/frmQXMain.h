// The editor's main window: the frame of the control-file window and the other child windows, with
// the File, Window and Help menus, the toolbar of keyed buttons and the path box that shows the open
// control file and takes dropped files. The work of its commands is the session's (EditorSession);
// the window asks the user, runs the command and shows what it says. It keeps its placement in the
// per-user settings.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "EditorPrompts.h"
#include "EditorSession.h"
#include "ProcessLauncher.h"
#include "RecentFiles.h"

class BathymetryHost;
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
        ProcessLauncher* launcher = nullptr;  // starts the tools; nullptr: the real one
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
    // A command of the File menu by its name ("mnuFileOpen", "mnuFileMRU0" ... "mnuFileMRU3",
    // "mnuFileSep1" for the separator below the recent files), or nullptr.
    QAction* MenuItem(const QString& name) const;
    // The path box's text.
    QString PathBoxText() const;

    EditorSession& Session() { return session_; }
    // The bathymetry views and their child windows.
    BathymetryHost& Bathymetry() { return *bathymetry_; }

    // The control-file window, created and loaded on first use; shown.
    frmCFMain* ShowControlWindow();
    // The control-file window if it exists, else nullptr.
    frmCFMain* ControlWindow() const;
    QMdiSubWindow* ControlSubWindow() const { return cfSub_; }
    void HideControlWindow();

    // Asks about unsaved edits of the parked form and of the data view and about unsaved changes of the
    // document, saving them when the user says so. False when the user cancelled (or a save he asked
    // for failed or left changes unsaved): nothing may then be replaced or closed, and the bathymetry
    // views stay open as they were. True leaves no parameter form open and the data view without the
    // edits the user did not keep; the views are the caller's to close as it replaces the document or
    // ends.
    bool ConfirmDiscard();

    // Writes the recent files, the placement and the settings file, as the exit does.
    void WriteSettingsAtExit();

    // Width of the path box for a window `windowTwips` wide.
    static int PathBoxWidthTwips(int windowTwips, int currentTwips);
    // `wanted` moved, and shrunk where it must be, so that it lies inside `area`.
    static QRect FitInside(const QRect& wanted, const QRect& area);
    // The main window's place when no placement is stored: most of the screen, centred.
    static QRect FirstStartRect(const QRect& available);
    // Fits every restored child window into the area of the child windows.
    void FitChildWindows();

    // Where Window > Cascade and Tile put n child windows in `area`, given the least size at which each
    // shows its buttons (`usable`). Cascade gives each two thirds of the area, or its least size when
    // that is more (it overlaps the others, as cascaded windows do), and steps each one `step` further
    // down and right, starting again at the top when the next one would leave the area; none leaves
    // the area unless the area itself is smaller. Tile shares the whole area out in rows
    // (horizontally) or columns, none covering another: the windows go into as few bands across the
    // area as give each its least size; when no number of bands does, an even grid, each window
    // smaller than it needs.
    static std::vector<QRect> CascadePlaces(const QRect& area, const std::vector<QSize>& usable, int step);
    static std::vector<QRect> TilePlaces(const QRect& area, const std::vector<QSize>& usable,
                                         bool horizontally);

    // Save: the control file (asking for a name when it has none), then the bathymetry; Save As the
    // same under a name asked for. True when nothing is left unsaved, which Exit goes by.
    bool Save();
    bool SaveControlFileAs();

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
    void CascadeSubWindows();
    // The shown child windows, and the least size of each at which it shows its buttons.
    QList<QMdiSubWindow*> ArrangedWindows(std::vector<QSize>& usable) const;
    void FillWindowMenu();
    // Narrows the path box so that it stays on the toolbar row.
    void FitPathBox();
    void RefreshMRUMenu();

    // The document commands: each asks what it must, runs the session's command and shows the outcome.
    void NewControlFile();
    // File > Open, the toolbar's "open" and a drop (with the dropped file in `dropped`).
    void FileOpen(const QString& dropped = {});
    // Opens `path` after the question about unsaved changes (unless `confirm` is false: there is
    // nothing to lose); a failed read shows its message and changes nothing.
    bool OpenControlFile(const std::string& path, bool confirm = true);
    void OpenRecentFile(int index);
    void CopyProjectToFolder();
    // "bth": reads the bathymetry files again (asking first when that drops changes) and shows the
    // four views.
    void OpenBathymetry();
    // The merge buttons: the dialog's request, the session's merge or split, the views refreshed.
    void MergeOrSplit(bool layers);
    void ToggleChildWindow(const QString& key);
    void PrintActiveWindow();
    // What an open changes in the window: the list, the tree, the path box and the buttons.
    void AfterOpen();
    // The path box and the window's title show the document's file.
    void ShowDocumentFile();
    // A failure or a warning of a command in a box with `icon`; nothing for Ok without a warning and
    // for Cancelled.
    void Show(const Outcome& outcome, EditorPrompts::Icon icon);

    // A save's question (may it replace these bathymetry files, may it write widened widths) in a
    // Yes/No box; true for Yes.
    EditorSession::AskWiden YesNoQuestion();

    void EnableSave(bool enabled);
    void UpdateOpenBthButton();

    SettingsStore& settings_;
    EditorPrompts& prompts_;
    DetachedProcessLauncher realLauncher_;
    EditorSession session_;

    QMdiArea* mdi_ = nullptr;
    QToolBar* tblToolbar_ = nullptr;
    QLineEdit* txtControl_ = nullptr;
    QAction* mnuFileSave_ = nullptr;
    std::array<QAction*, RecentFiles::kCount> mnuFileMRU_{};
    QAction* mnuFileSep1_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    int windowMenuFixed_ = 0;
    bool bFromDrop_ = false;
    MruVisibility mruVisible_;
    bool closing_ = false;  // the main window closes its child windows
    QPointer<frmCFMain> cfMain_;
    QPointer<QMdiSubWindow> cfSub_;
    BathymetryHost* bathymetry_ = nullptr;
};
