/*
 * Builds and runs the main window: the menus, a toolbar of text buttons ending in the control-file
 * path box, and the MDI area that holds the control-file window and the bathymetry views. Menu and
 * toolbar commands go to MenuOperation and the tool commands. Every toolbar button except open
 * does nothing while ProjectLoaded is below 1. Window placement is kept in the settings store in
 * twips, at 15 twips per pixel, and the tool paths are kept in an INI file in the app folder; both
 * are read in Load and written at close. The control-file window is made when first needed, and
 * closing asks ConfirmDiscard before anything is written.
 */
#include "frmQXMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "BathymetryHost.h"
#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "MenuOperation.h"
#include "NVL_Module.h"
#include "PathUtilities.h"
#include "SettingsStore.h"
#include "ToolCommands.h"
#include "frmAbout2.h"
#include "frmCFMain.h"
#include "frmSelect_Directory.h"

namespace {

// Layout numbers are in twips, and one pixel is 15 twips, so the 7500-twip path box starts 500 px
// wide.
constexpr int kTwipsPerPixel = 15;
constexpr int kPathBoxTwips = 7500;
constexpr int kPathBoxLeftTwips = 6300;

// One toolbar button. key becomes the action's object name, which ToolbarClick and Button look up.
// check makes the button a toggle. separatorAfter adds a separator after it.
struct ButtonInfo {
    const char* key;
    const char* caption;
    const char* tip;
    bool check;
    bool separatorAfter;
};

// The order here is the toolbar's order from left to right; the path box is added after the last
// button.
constexpr ButtonInfo kButtons[] = {
    {"open", "Open", "Open", false, false},
    {"save", "Save", "Save", false, false},
    {"print", "Print", "Print", false, true},
    {"openbth", "bth", "Open bth file", false, true},
    {"controlfile", "CF", "Toggles Control File on and off", true, true},
    {"topview", "Top", "Top View", true, false},
    {"dataview", "Data", "Data View", true, false},
    {"sideview", "Side", "Side View", true, false},
    {"endview", "End", "End View", true, true},
    {"mergeseg", "Seg", "Merge/Split Segs", false, false},
    {"mergelayer", "Lay", "Merge/split layers", false, true},
    {"qxpre", "Pre", "Run the QX Preprocessor", false, true},
    {"qxexe", "Run", "Run the QX Model", false, true},
    {"qxpost", "Vuzo", "Launch ZE_Vuzo", false, false},
};

// Valid only after Load has set AppFolder, which ends with '/'.
std::string SettingsFilePath() {
    return AppFolder + "RI_Daza.nvl";
}

// A stored number, or `fallback` when the text is not one.
int StoredInt(SettingsStore& settings, const char* key, int fallback) {
    // For example, " 900 " reads as 900 after trimming, while "abc" or an empty value gives the
    // fallback.
    bool ok = false;
    const int v = QString::fromStdString(settings.GetSetting("Settings", key, std::to_string(fallback)))
                      .trimmed()
                      .toInt(&ok);
    return ok ? v : fallback;
}

// Doubles each '&' so the path shows as written instead of marking a shortcut: "A&B" becomes
// "A&&B".
QString MenuText(const std::string& path) {
    return QString::fromStdString(path).replace('&', "&&");
}

}  // namespace

// The menus and the toolbar are built before Load, which disables buttons through Button(key) and
// fills the recent-file items.
frmQXMain::frmQXMain(SettingsStore& settingsStore, EditorPrompts& editorPrompts, Options options)
    : settings(settingsStore), prompts(editorPrompts), recent(settingsStore) {
    setObjectName("frmQXMain");
    setWindowTitle("QX_Control - QXSIM Version 3.7  Control & Bathymetry File Utility");
    setAcceptDrops(true);
    mdi = new QMdiArea(this);
    mdi->setBackground(QColor(0, 0, 64));
    setCentralWidget(mdi);
    BuildMenus();
    BuildToolbar();
    bathymetry = new BathymetryHost(*this);
    Load(options);
}

frmQXMain::~frmQXMain() = default;

void frmQXMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    mnuFileNew = file->addAction("&New", this, [this] { MenuOperation::NewControlFile(*this); });
    mnuFileOpen = file->addAction("&Open", this, [this] { MenuOperation::FileOpen(*this); });
    mnuFileSave = file->addAction("&Save", this, [this] { MenuOperation::Save(*this); });
    mnuFileSaveAs = file->addAction("Save &As", this, [this] { MenuOperation::SaveControlFileAs(*this); });
    mnuFileCopyProject = file->addAction("&Save Project to New Directory", this, [this] {
        // Does nothing while no control-file window exists.
        frmCFMain* cf = ControlWindow();
        if (cf == nullptr) return;
        ProjectCopyHooks hooks;
        hooks.chooseDirectory = [this](const QString& start) -> std::optional<QString> {
            // The directory chooser works through globals: SelectedDir is both its start and its
            // result, and a non-zero bAbort means it was cancelled.
            SelectedDir = start.toStdString();
            frmSelect_Directory chooser(prompts, this);
            chooser.exec();
            if (bAbort != 0) return std::nullopt;
            return QString::fromStdString(SelectedDir);
        };
        hooks.save = [this] { MenuOperation::Save(*this); };
        const QString caption = windowTitle();
        // Each step's text replaces the window caption while the copy runs; an empty step brings
        // back the caption saved before the copy.
        hooks.showStep = [this, caption](const QString& step) {
            setWindowTitle(step.isEmpty() ? caption : step);
        };
        if (const std::optional<QString> copied =
                CopyProject(this, txtControl->text(), *cf->CF, prompts, hooks)) {
            txtControl->setText(*copied);
            recent.AddToMRU(copied->toStdString());
            RefreshMRUMenu();
            cf->UpdateTree();
        }
    });
    file->addSeparator();
    // A fixed number of recent-file items, all hidden until RefreshMRUMenu sets their text and
    // visibility.
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        mnuFileMRU[static_cast<size_t>(i)] = file->addAction(QString(), this, [this, i] {
            // The control-file window is made and shown before the file is opened.
            ShowControlWindow();
            MenuOperation::OpenRecentFile(*this, i);
        });
        mnuFileMRU[static_cast<size_t>(i)]->setVisible(false);
    }
    mnuFileSep1 = file->addSeparator();
    mnuFileSep1->setVisible(false);
    mnuFilePrint = file->addAction("&Print", this, [this] { MenuOperation::PrintActiveWindow(*this); });
    file->addSeparator();
    mnuFileExit = file->addAction("E&xit", this, [this] { close(); });

    windowMenu_ = menuBar()->addMenu("&Window");
    windowMenu_->addAction("&Cascade", mdi, &QMdiArea::cascadeSubWindows);
    windowMenu_->addAction("Tile &Horizontally", this, [this] { TileSubWindows(true); });
    windowMenu_->addAction("Tile &Vertically", this, [this] { TileSubWindows(false); });
    windowMenu_->addSeparator();
    // Counts the fixed items, so FillWindowMenu removes only the items that come after them.
    windowMenuFixed_ = static_cast<int>(windowMenu_->actions().size());
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&About", this, [this] {
        frmAbout2 about(this);
        about.exec();
    });
}

void frmQXMain::BuildToolbar() {
    tblToolbar = addToolBar("tblToolbar");
    tblToolbar->setObjectName("tblToolbar");
    tblToolbar->setMovable(false);
    tblToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ButtonInfo& b : kButtons) {
        QAction* a = tblToolbar->addAction(b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tip);
        a->setCheckable(b.check);
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
        if (b.separatorAfter) tblToolbar->addSeparator();
    }
    txtControl = new QLineEdit(this);
    txtControl->setObjectName("txtControl");
    txtControl->setToolTip("QX Control file pathname.  Drag & Drop a control file to load project.");
    txtControl->setFixedWidth(kPathBoxTwips / kTwipsPerPixel);
    // The filter lets a drop on the path box open a project, just like a drop on the window.
    txtControl->installEventFilter(this);
    txtControl->setAcceptDrops(true);
    tblToolbar->addWidget(txtControl);
}

// A linear search by object name. It returns null for an unknown key, so the callers that pass
// fixed keys rely on kButtons containing them.
QAction* frmQXMain::Button(const QString& key) const {
    for (QAction* a : tblToolbar->actions()) {
        if (a->objectName() == key) return a;
    }
    return nullptr;
}

void frmQXMain::Load(const Options& options) {
    if (options.showAbout) {
        // The picture stays up for its time while the window goes on loading; nothing waits for it.
        auto* about = new frmAbout2(this);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->show();
        // The timer is tied to the picture, so closing the picture earlier also cancels the timer.
        QTimer::singleShot(options.aboutMs, about, &QWidget::close);
    }

    // Stored values are twips: the defaults 1000, 1000, 6500 and 6500 become 66, 66, 433 and 433
    // pixels.
    const int left = StoredInt(settings, "MainLeft", 1000);
    const int top = StoredInt(settings, "MainTop", 1000);
    const int width = StoredInt(settings, "MainWidth", 6500);
    const int height = StoredInt(settings, "MainHeight", 6500);
    setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
    // State codes are 1 for minimised, 2 for maximised and anything else for normal;
    // WriteSettingsAtExit writes the same codes.
    switch (StoredInt(settings, "MainState", 0)) {
        case 1:
            setWindowState(Qt::WindowMinimized);
            break;
        case 2:
            setWindowState(Qt::WindowMaximized);
            break;
        default:
            break;
    }

    if (options.appFolder.isEmpty())
        AppFolder = QCoreApplication::applicationDirPath().toStdString();
    else
        AppFolder = options.appFolder.toStdString();
    // A trailing '/' is ensured so that file names can be appended directly, as SettingsFilePath
    // and the template path do.
    if (AppFolder.empty() || AppFolder.back() != '/') AppFolder += '/';

    NVL_Module::LoadINIFile(SettingsFilePath(), -1);
    ModelExePath = NVL_Module::TrimOrDefault(NVL_Module::GetINIValue("RI_Daza", "QXEXE", ""), "");
    PreExePath = NVL_Module::TrimOrDefault(NVL_Module::GetINIValue("RI_Daza", "QXPRE", ""), "");
    ViewerExePath = NVL_Module::TrimOrDefault(NVL_Module::GetINIValue("RI_Daza", "ZE_Vuzo", ""), "");

    const std::string templ = AppFolder + "Default.npt";
    // When the app folder holds no template, the bare relative name is kept.
    TemplatePath = Utilities::FileExists(templ) ? templ : "Default.npt";
    // 0 means no project, so ToolbarClick ignores every button except open.
    ProjectLoaded = 0;

    recent.Load();
    RefreshMRUMenu();

    MenuOperation::EnableViewButtons(*this, false);
    // Every button that needs an open project starts disabled, while the Save menu item stays
    // enabled.
    for (const char* key : {"save", "openbth", "mergeseg", "mergelayer", "qxpre", "qxexe", "qxpost"}) {
        Button(key)->setEnabled(false);
    }
    mnuFileSave->setEnabled(true);
}

void frmQXMain::RefreshMRUMenu() {
    // Refresh works from the entries and the previous visibility, and its result is kept for the
    // next call.
    mruVisible_ = RecentFiles::Refresh(recent.Entries(), mruVisible_);
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        QAction* item = mnuFileMRU[static_cast<size_t>(i)];
        item->setText(MenuText(recent.Entry(i)));
        item->setVisible(mruVisible_.item[static_cast<size_t>(i)]);
    }
    mnuFileSep1->setVisible(mruVisible_.separator);
}

frmCFMain* frmQXMain::ShowControlWindow() {
    // Created once and kept; later calls only show and activate it.
    if (cfMain_ == nullptr) {
        cfMain_ = new frmCFMain(settings, prompts);
        // From now on the Save button follows the document's dirty flag.
        cfMain_->onDirtyChange = [this](bool dirty) { MenuOperation::EnableSave(*this, dirty); };
        cfSub_ = mdi->addSubWindow(cfMain_);
        cfSub_->setWindowTitle(cfMain_->windowTitle());
        // The control-file window takes the main window's stored placement, maximised unless told.
        const int left = StoredInt(settings, "MainLeft", 1000) / kTwipsPerPixel;
        const int top = StoredInt(settings, "MainTop", 1000) / kTwipsPerPixel;
        const int width = StoredInt(settings, "MainWidth", 6500) / kTwipsPerPixel;
        const int height = StoredInt(settings, "MainHeight", 6500) / kTwipsPerPixel;
        cfSub_->setGeometry(left, top, width, height);
        const int state = StoredInt(settings, "MainState", 2);
        cfSub_->setWindowState(state == 2 ? Qt::WindowMaximized
                                          : (state == 1 ? Qt::WindowMinimized : Qt::WindowNoState));
        // The recent-file captions are read again when the window loads.
        recent.Load();
        RefreshMRUMenu();
    }
    cfSub_->show();
    cfMain_->show();
    mdi->setActiveSubWindow(cfSub_);
    // The toggle button is checked to match, whichever command showed the window.
    Button("controlfile")->setChecked(true);
    return cfMain_;
}

void frmQXMain::HideControlWindow() {
    if (cfSub_) cfSub_->hide();
    Button("controlfile")->setChecked(false);
}

void frmQXMain::Start(const QString& commandLine) {
    // An empty command line opens nothing. A path that does not exist is reported and nothing
    // opens.
    if (commandLine.isEmpty()) return;
    const std::string path = commandLine.toStdString();
    if (!Utilities::FileExists(path)) {
        prompts.Tell(this, "Failed to open file from command line", EditorPrompts::Icon::Critical);
        return;
    }
    ShowControlWindow();
    txtControl->setText(commandLine);
    // No edits can exist yet, so no question is asked. On failure the path box is cleared, and the
    // window is hidden unless a project was already loaded.
    if (!MenuOperation::OpenControlFile(*this, path, false)) {
        txtControl->clear();
        if (ProjectLoaded < 1) HideControlWindow();
    }
}

// True when the document may be dropped or replaced: there is no window, or every step agrees. The
// order is the parked form, then the bathymetry views, then the document, and a refusal at any
// step stops there.
bool frmQXMain::ConfirmDiscard() {
    frmCFMain* cf = ControlWindow();
    if (cf == nullptr) return true;
    if (!cf->CloseParkedForm(true)) return false;
    // The data view's edits go into the document (or are dropped) before the document is asked about.
    if (!bathymetry->Close(true)) return false;
    if (!cf->CF->bDirty()) return true;
    // An unnamed document is called "the new control file" in the question.
    const std::string name = cf->CF->CFFileName.empty() ? "the new control file" : cf->CF->CFFileName;
    switch (prompts.Ask(this, QString::fromStdString("Save changes to " + name + "?"),
                        EditorPrompts::Buttons::YesNoCancel, EditorPrompts::Icon::Exclamation)) {
        case EditorPrompts::Answer::Yes:
            // Yes counts only when Save writes something, so a failed save keeps the window and
            // the document.
            return MenuOperation::Save(*this);
        case EditorPrompts::Answer::No:
            return true;
        default:
            return false;
    }
}

void frmQXMain::ToolbarClick(const QString& key) {
    QAction* button = Button(key);
    // Until a project is loaded only open works; a toggle clicked in the meantime is unchecked
    // again so it does not show as on.
    if (key != "open" && ProjectLoaded < 1) {
        if (button != nullptr) button->setChecked(false);
        return;
    }
    frmCFMain* cf = ControlWindow();
    if (key == "open") {
        MenuOperation::FileOpen(*this);
    } else if (key == "save") {
        MenuOperation::Save(*this);
    } else if (key == "openbth") {
        MenuOperation::OpenBathymetry(*this);
    } else if (key == "print") {
        MenuOperation::PrintActiveWindow(*this);
    } else if (key == "controlfile" || key == "topview" || key == "dataview" || key == "sideview" ||
               key == "endview") {
        MenuOperation::ToggleChildWindow(*this, key);
    } else if (key == "qxpre" || key == "qxexe") {
        // The tools are given the file by its name, so a changed document must be saved before
        // either runs.
        if (cf == nullptr) return;
        if (cf->CF->bDirty()) {
            prompts.Tell(this, "Save the Control file prior to running preprocessor.",
                         EditorPrompts::Icon::Exclamation);
        } else if (key == "qxpre") {
            ShowPreprocessorDialog(this, *cf->CF, prompts);
        } else {
            ShowModelDialog(this, *cf->CF, prompts);
        }
    } else if (key == "qxpost") {
        LaunchViewer(this, txtControl->text(), prompts);
    } else if (key == "mergeseg") {
        bathymetry->Views().DoMergeSegs();
    } else if (key == "mergelayer") {
        bathymetry->Views().DoMergeLayers();
    }
}

// Takes the first usable item: a folder that holds qx_con.npt, or an existing file named
// qx_con.npt in any letter case. Other files are skipped, but a folder without that file ends the
// drop even when later items would qualify.
void frmQXMain::DropFiles(const QStringList& paths) {
    QString chosen;
    for (const QString& item : paths) {
        const std::string p = item.toStdString();
        if (NVL_Module::IsDirectory(p)) {
            const QString inside = QDir(item).filePath("qx_con.npt");
            if (!Utilities::FileExists(inside.toStdString())) return;  // such a folder ends the drop
            chosen = inside;
            break;
        }
        std::string folder, name;
        Utilities::SplitPath(p, folder, name);
        if (Utilities::FileExists(p) &&
            QString::fromStdString(name).compare("qx_con.npt", Qt::CaseInsensitive) == 0) {
            chosen = item;
            break;
        }
    }
    if (chosen.isEmpty()) return;
    ShowControlWindow();
    // bFromDrop is set only for this call, as FileOpen expects for a drop.
    bFromDrop = true;
    MenuOperation::FileOpen(*this, chosen);
    bFromDrop = false;
}

void frmQXMain::WriteSettingsAtExit() {
    recent.Save();
    const Qt::WindowStates state = windowState();
    // Minimised wins when both flags are set; the codes match the ones Load reads.
    const int stateCode = (state & Qt::WindowMinimized) ? 1 : ((state & Qt::WindowMaximized) ? 2 : 0);
    settings.SaveSetting("Settings", "MainState", std::to_string(stateCode));
    // For a minimised or maximised window the restored geometry is stored, so the next start gets
    // a usable size. Pixels are multiplied by 15, so a 433-pixel width is stored as 6495.
    const QRect normal = stateCode == 0 ? geometry() : normalGeometry();
    settings.SaveSetting("Settings", "MainLeft", std::to_string(normal.x() * kTwipsPerPixel));
    settings.SaveSetting("Settings", "MainTop", std::to_string(normal.y() * kTwipsPerPixel));
    settings.SaveSetting("Settings", "MainWidth", std::to_string(normal.width() * kTwipsPerPixel));
    settings.SaveSetting("Settings", "MainHeight", std::to_string(normal.height() * kTwipsPerPixel));

    NVL_Module::SectionCount() = 0;
    NVL_Module::SetINIValue("RI_Daza", "QXEXE", ModelExePath);
    NVL_Module::SetINIValue("RI_Daza", "QXPRE", PreExePath);
    NVL_Module::SetINIValue("RI_Daza", "ZE_Vuzo", ViewerExePath);
    NVL_Module::SaveINIFile(SettingsFilePath(), -1, 0);  // a failure at exit changes nothing
}

void frmQXMain::closeEvent(QCloseEvent* event) {
    // A refusal keeps the window open and writes no settings.
    if (!ConfirmDiscard()) {
        event->ignore();
        return;
    }
    WriteSettingsAtExit();
    mdi->closeAllSubWindows();
    event->accept();
}

// Above 13000 twips the box takes the window width less its 6300-twip left edge and a 500-twip
// margin, so a 15000-twip window gives 8200. Otherwise the current width stays.
int frmQXMain::PathBoxWidthTwips(int windowTwips, int currentTwips) {
    if (windowTwips > 13000) return windowTwips - kPathBoxLeftTwips - 500;
    return currentTwips;
}

void frmQXMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int twips = PathBoxWidthTwips(width() * kTwipsPerPixel, txtControl->width() * kTwipsPerPixel);
    txtControl->setFixedWidth(twips / kTwipsPerPixel);
    // Our buttons carry words where pictures once were, so they take more room than the designed left
    // edge allows; the box gives way rather than vanish into the toolbar's overflow.
    FitPathBox();
}

// Adds up the preferred widths of the toolbar's widgets other than the path box, plus spacing. If
// the room left is less than the box's width, the box shrinks to fit, but never below 120 px. The
// box is never widened here.
void frmQXMain::FitPathBox() {
    int used = 0;
    const int spacing = tblToolbar->layout() != nullptr ? tblToolbar->layout()->spacing() : 0;
    for (QAction* a : tblToolbar->actions()) {
        const QWidget* w = tblToolbar->widgetForAction(a);
        if (w == nullptr || w == txtControl) continue;
        used += w->sizeHint().width() + spacing;
    }
    const int room = width() - used - 32;  // the toolbar's handle and margins
    if (room < txtControl->width()) txtControl->setFixedWidth(std::max(120, room));
}

namespace {

// Only local files count; other URLs are ignored, so a drop made only of web links does nothing.
QStringList DroppedPaths(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) paths << QDir::cleanPath(url.toLocalFile());
    }
    return paths;
}

}  // namespace

void frmQXMain::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmQXMain::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedPaths(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    DropFiles(paths);
}

bool frmQXMain::eventFilter(QObject* watched, QEvent* event) {
    // The path box's drag and drop events are taken here as a file drop, and returning true keeps
    // the line edit from handling them itself.
    if (watched == txtControl) {
        if (event->type() == QEvent::DragEnter) {
            auto* e = static_cast<QDragEnterEvent*>(event);
            if (e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList paths = DroppedPaths(e->mimeData());
            if (!paths.isEmpty()) {
                e->acceptProposedAction();
                DropFiles(paths);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Visible windows that are not minimised share the area in equal slices, and integer division
// leaves the remainder empty: three windows in 400 px get 133 px each.
void frmQXMain::TileSubWindows(bool horizontally) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : mdi->subWindowList()) {
        if (w->isVisible() && !w->isMinimized()) windows << w;
    }
    if (windows.isEmpty()) return;
    const QRect area = mdi->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        // Shown normal first, so a maximised window is brought to normal before it is given its
        // slice.
        w->showNormal();
        if (horizontally) {
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), h);
        } else {
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, wd, area.height());
        }
    }
}

void frmQXMain::FillWindowMenu() {
    // Runs each time the menu opens: items after the fixed ones are removed and rebuilt from the
    // visible subwindows, with the active one checked.
    const QList<QAction*> actions = windowMenu_->actions();
    for (qsizetype i = windowMenuFixed_; i < actions.size(); ++i) {
        windowMenu_->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    for (QMdiSubWindow* w : mdi->subWindowList()) {
        if (!w->isVisible()) continue;
        QAction* a =
            windowMenu_->addAction(w->windowTitle(), this, [this, w] { mdi->setActiveSubWindow(w); });
        a->setCheckable(true);
        a->setChecked(w == mdi->activeSubWindow());
    }
}
