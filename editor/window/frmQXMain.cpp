#include "frmQXMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "BathymetryHost.h"
#include "ChildWindows.h"
#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "NVL_Module.h"
#include "PathUtilities.h"
#include "SettingsStore.h"
#include "ToolCommands.h"
#include "frmAbout2.h"
#include "frmCFMain.h"
#include "frmSelect_Directory.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr const char* kCaption = "QX_Control - QXSIM Version 3.7  Control & Bathymetry File Utility";
constexpr int kPathBoxTwips = 7500;
constexpr int kPathBoxLeftTwips = 6300;

struct ButtonInfo {
    const char* key;
    const char* caption;
    const char* tip;
    bool check;
    bool separatorAfter;
};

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

// A stored number, or `fallback` when the text is not one.
int StoredInt(SettingsStore& settings, const char* key, int fallback) {
    bool ok = false;
    const int v = QString::fromStdString(settings.GetSetting("Settings", key, std::to_string(fallback)))
                      .trimmed()
                      .toInt(&ok);
    return ok ? v : fallback;
}

// The main window's stored placement, in pixels.
QRect StoredMainRect(SettingsStore& settings) {
    return QRect(StoredInt(settings, "MainLeft", 1000) / kTwipsPerPixel,
                 StoredInt(settings, "MainTop", 1000) / kTwipsPerPixel,
                 StoredInt(settings, "MainWidth", 6500) / kTwipsPerPixel,
                 StoredInt(settings, "MainHeight", 6500) / kTwipsPerPixel);
}

QString MenuText(const std::string& path) {
    return QString::fromStdString(path).replace('&', "&&");
}

}  // namespace

frmQXMain::frmQXMain(SettingsStore& settings, EditorPrompts& prompts, Options options)
    : settings_(settings),
      prompts_(prompts),
      session_(settings, options.launcher != nullptr ? *options.launcher : realLauncher_) {
    setObjectName("frmQXMain");
    setWindowTitle(kCaption);
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(0, 0, 64));
    // A child window that closes or hides hands on to the one just below it, which is on top already,
    // so nothing moves. In the area's default order the one made after it would come up instead, and
    // after the last one made (a bathymetry view) the first: the control-file window, raised over the
    // views it lies behind.
    mdi_->setActivationOrder(QMdiArea::StackingOrder);
    setCentralWidget(mdi_);
    // A restored child window stays inside the area: the area has no scroll bars, so a part below or
    // beside it could not be reached (the parked form's OK and Cancel among them).
    mdi_->viewport()->installEventFilter(this);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub != nullptr && !sub->property("qxFitted").toBool()) {
            sub->setProperty("qxFitted", true);
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this] { QTimer::singleShot(0, this, [this] { FitChildWindows(); }); });
        }
        FitChildWindows();
    });
    session_.DirtyChanged = [this](bool dirty) { EnableSave(dirty); };
    // A parked form was made for the document that has just gone.
    session_.DocumentReplaced = [this] {
        if (cfMain_ != nullptr) cfMain_->DropParkedForm();
        // The views showed the grid of the document that goes.
        bathymetry_->Close(false);
    };
    // A file out of step with its cards is opened only when the user says so; Enter says No.
    session_.ConfirmOpenAnyway = [this](const std::string& question) {
        return prompts_.Ask(this, QString::fromStdString(question), EditorPrompts::Buttons::YesNoDefaultNo,
                            EditorPrompts::Icon::Exclamation) == EditorPrompts::Answer::Yes;
    };
    // A save that widened widths shows them as written; edits typed into the data view stay.
    session_.BathymetryWritten = [this] {
        if (bathymetry_ != nullptr) bathymetry_->Views().ShowWorkingCopy();
    };
    BuildMenus();
    BuildToolbar();
    bathymetry_ = new BathymetryHost(
        session_, prompts_, *mdi_, [this](const QString& key) { return Button(key); }, this);
    Load(options);
}

frmQXMain::~frmQXMain() {
    // The child windows go after this part of the window: what they signal on the way is not ours.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) disconnect(sub, nullptr, this, nullptr);
}

void frmQXMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    auto named = [](QAction* action, const char* name) {
        action->setObjectName(name);
        return action;
    };
    named(file->addAction("&New", this, [this] { NewControlFile(); }), "mnuFileNew");
    named(file->addAction("&Open", this, [this] { FileOpen(); }), "mnuFileOpen");
    mnuFileSave_ = named(file->addAction("&Save", this, [this] { Save(); }), "mnuFileSave");
    named(file->addAction("Save &As", this, [this] { SaveControlFileAs(); }), "mnuFileSaveAs");
    named(file->addAction("&Save Project to New Directory", this, [this] { CopyProjectToFolder(); }),
          "mnuFileCopyProject");
    file->addSeparator();
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        QAction* item = file->addAction(QString(), this, [this, i] {
            ShowControlWindow();
            OpenRecentFile(i);
        });
        item->setObjectName(QString("mnuFileMRU%1").arg(i));
        item->setVisible(false);
        mnuFileMRU_[static_cast<size_t>(i)] = item;
    }
    mnuFileSep1_ = named(file->addSeparator(), "mnuFileSep1");
    mnuFileSep1_->setVisible(false);
    named(file->addAction("&Print", this, [this] { PrintActiveWindow(); }), "mnuFilePrint");
    file->addSeparator();
    named(file->addAction("E&xit", this, [this] { close(); }), "mnuFileExit");

    windowMenu_ = menuBar()->addMenu("&Window");
    named(windowMenu_->addAction("&Cascade", this, [this] { CascadeSubWindows(); }), "mnuWindowCascade");
    named(windowMenu_->addAction("Tile &Horizontally", this, [this] { TileSubWindows(true); }),
          "mnuWindowTileHorizontally");
    named(windowMenu_->addAction("Tile &Vertically", this, [this] { TileSubWindows(false); }),
          "mnuWindowTileVertically");
    windowMenu_->addSeparator();
    windowMenuFixed_ = static_cast<int>(windowMenu_->actions().size());
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&About", this, [this] {
        frmAbout2 about(this);
        about.exec();
    });
}

void frmQXMain::BuildToolbar() {
    tblToolbar_ = addToolBar("tblToolbar");
    tblToolbar_->setObjectName("tblToolbar");
    tblToolbar_->setMovable(false);
    tblToolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ButtonInfo& b : kButtons) {
        QAction* a = tblToolbar_->addAction(b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tip);
        a->setCheckable(b.check);
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
        if (b.separatorAfter) tblToolbar_->addSeparator();
    }
    txtControl_ = new QLineEdit(this);
    txtControl_->setObjectName("txtControl");
    txtControl_->setToolTip("QX Control file pathname.  Drag & Drop a control file to load project.");
    txtControl_->setFixedWidth(kPathBoxTwips / kTwipsPerPixel);
    txtControl_->installEventFilter(this);
    txtControl_->setAcceptDrops(true);
    tblToolbar_->addWidget(txtControl_);
}

QAction* frmQXMain::Button(const QString& key) const {
    for (QAction* a : tblToolbar_->actions()) {
        if (a->objectName() == key) return a;
    }
    return nullptr;
}

QAction* frmQXMain::MenuItem(const QString& name) const {
    return findChild<QAction*>(name);
}

QString frmQXMain::PathBoxText() const {
    return txtControl_->text();
}

void frmQXMain::Load(const Options& options) {
    if (options.showAbout) {
        // The picture stays up for its time while the window goes on loading; nothing waits for it.
        auto* about = new frmAbout2(this);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->show();
        QTimer::singleShot(options.aboutMs, about, &QWidget::close);
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    if (settings_.GetSetting("Settings", "MainWidth", "").empty() &&
        settings_.GetSetting("Settings", "MainHeight", "").empty() && available.isValid()) {
        // A first start: the designed 433 x 433 pixels would hide the path box and half the toolbar.
        setGeometry(FirstStartRect(available));
    } else {
        setGeometry(StoredMainRect(settings_));
    }
    switch (StoredInt(settings_, "MainState", 0)) {
        case 1:
            setWindowState(Qt::WindowMinimized);
            break;
        case 2:
            setWindowState(Qt::WindowMaximized);
            break;
        default:
            break;
    }

    // A settings file that cannot be read whole is told: the tool paths after the place it names are
    // not known.
    Show(session_.Start(options.appFolder.isEmpty() ? QCoreApplication::applicationDirPath().toStdString()
                                                    : options.appFolder.toStdString()),
         EditorPrompts::Icon::Exclamation);
    RefreshMRUMenu();

    for (const char* key : {"save", "openbth", "topview", "dataview", "sideview", "endview", "mergeseg",
                            "mergelayer", "qxpre", "qxexe", "qxpost"}) {
        Button(key)->setEnabled(false);
    }
    // Nothing to save until a document is there.
    mnuFileSave_->setEnabled(false);
}

void frmQXMain::RefreshMRUMenu() {
    const RecentFiles& recent = session_.Recent();
    mruVisible_ = RecentFiles::Refresh(recent.Entries(), mruVisible_);
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        QAction* item = mnuFileMRU_[static_cast<size_t>(i)];
        item->setText(MenuText(recent.Entry(i)));
        item->setVisible(mruVisible_.item[static_cast<size_t>(i)]);
    }
    mnuFileSep1_->setVisible(mruVisible_.separator);
}

frmCFMain* frmQXMain::ControlWindow() const {
    return cfMain_;
}

frmCFMain* frmQXMain::ShowControlWindow() {
    const bool created = cfMain_ == nullptr || cfSub_ == nullptr;
    if (created) {
        cfMain_ = new frmCFMain(session_, settings_, prompts_);
        cfSub_ = mdi_->addSubWindow(cfMain_);
        // The window holds the tree, the parked form and its edits: its close box hides it, as CF does,
        // and CF or any command that needs it shows it again as it was.
        cfSub_->setAttribute(Qt::WA_DeleteOnClose, false);
        cfSub_->installEventFilter(this);
        RememberStateBeforeMinimized(*cfSub_);
        cfSub_->setWindowTitle(cfMain_->windowTitle());
        // The control-file window takes the main window's stored placement, maximised unless told;
        // restored, it is fitted into the main window's area (FitChildWindows).
        cfSub_->setGeometry(StoredMainRect(settings_));
        const int state = StoredInt(settings_, "MainState", 2);
        cfSub_->setWindowState(state == 2 ? Qt::WindowMaximized
                                          : (state == 1 ? Qt::WindowMinimized : Qt::WindowNoState));
        // The recent-file captions are read again when the window loads.
        session_.Recent().Load();
        RefreshMRUMenu();
    }
    // A window made now takes its stored state, minimized among them; one there already is shown, from
    // its bar too.
    if (created)
        cfSub_->show();
    else
        ShowChildWindow(*mdi_, *cfSub_);
    cfMain_->show();
    mdi_->setActiveSubWindow(cfSub_);
    FitChildWindows();
    Button("controlfile")->setChecked(true);
    return cfMain_;
}

void frmQXMain::HideControlWindow() {
    if (cfSub_) cfSub_->hide();
    Button("controlfile")->setChecked(false);
}

void frmQXMain::ShowDocumentFile() {
    const QString file = QString::fromStdString(session_.Document().CFFileName);
    txtControl_->setText(file);
    setWindowTitle(file.isEmpty() ? QString(kCaption) : QString(kCaption) + " - " + file);
}

void frmQXMain::Show(const Outcome& outcome, EditorPrompts::Icon icon) {
    if (outcome.IsFailure() || outcome.HasWarning())
        prompts_.Tell(this, QString::fromStdString(outcome.Message()), icon);
}

void frmQXMain::Start(const QString& commandLine) {
    if (commandLine.isEmpty()) return;
    const std::string path = commandLine.toStdString();
    if (!Utilities::FileExists(path)) {
        prompts_.Tell(this, "Failed to open file from command line:\n" + commandLine,
                      EditorPrompts::Icon::Critical);
        return;
    }
    ShowControlWindow();
    txtControl_->setText(commandLine);
    if (!OpenControlFile(path, false)) {
        txtControl_->clear();
        if (!session_.HasProject()) HideControlWindow();
    }
}

bool frmQXMain::ConfirmDiscard() {
    frmCFMain* cf = ControlWindow();
    if (cf == nullptr) return true;
    // The parked form's and the data view's edits go into the document (or are to be dropped) before
    // the document is asked about. The form and the views stay open until the caller goes on: a Cancel
    // below leaves them as they were, the edits the user did not keep still in their grids.
    if (!cf->AskAboutParkedForm()) return false;
    bool dropEdits = false;
    if (!bathymetry_->Views().AskAboutEdits(dropEdits)) return false;
    const auto goOn = [&] {
        cf->CloseParkedForm(false);
        if (dropEdits) bathymetry_->Views().DropEdits();
        return true;
    };
    if (!session_.Dirty()) return goOn();
    const std::string& file = session_.Document().CFFileName;
    const std::string name = file.empty() ? "the new control file" : file;
    switch (prompts_.Ask(this, QString::fromStdString("Save changes to " + name + "?"),
                         EditorPrompts::Buttons::YesNoCancel, EditorPrompts::Icon::Exclamation)) {
        case EditorPrompts::Answer::Yes:
            return Save() && goOn();
        case EditorPrompts::Answer::No:
            return goOn();
        default:
            return false;
    }
}

void frmQXMain::NewControlFile() {
    frmCFMain& cf = *ShowControlWindow();
    if (!ConfirmDiscard()) return;
    Show(session_.New(), EditorPrompts::Icon::Critical);
    cf.UpdateTree();
    ShowDocumentFile();
}

bool frmQXMain::OpenControlFile(const std::string& path, bool confirm) {
    ShowControlWindow();
    const Outcome opened = session_.Open(
        path, confirm ? std::function<bool()>([this] { return ConfirmDiscard(); }) : std::function<bool()>());
    if (!opened) {
        Show(opened, EditorPrompts::Icon::Critical);
        return false;
    }
    AfterOpen();
    // The file was read whole; what the reader noticed on the way is worth a word, not a refusal.
    Show(opened, EditorPrompts::Icon::Information);
    return true;
}

void frmQXMain::AfterOpen() {
    RefreshMRUMenu();
    cfMain_->UpdateTree();
    ShowDocumentFile();
    raise();
    UpdateOpenBthButton();
    for (const char* key : {"qxpre", "qxexe", "qxpost"}) Button(key)->setEnabled(true);
    EnableSave(session_.Dirty());
}

void frmQXMain::FileOpen(const QString& dropped) {
    ShowControlWindow();
    std::string path;
    if (bFromDrop_) {
        path = dropped.toStdString();
    } else {
        std::string folder, name;
        Utilities::SplitPath(session_.Document().CFFileName, folder, name);
        const QString start = NVL_Module::IsDirectory(folder) ? QString::fromStdString(folder) : QString();
        path = prompts_
                   .OpenFile(this, "Open Control File", start, QString(),
                             "Control Files|qx_con.npt|Input Files (*.npt)|*.npt|All Files (*.*)|*.*")
                   .toStdString();
        if (!Utilities::FileExists(path)) path.clear();
    }
    if (!path.empty()) OpenControlFile(path);
    if (!session_.HasProject()) HideControlWindow();
}

void frmQXMain::OpenRecentFile(int index) {
    const Outcome opened = session_.OpenRecent(index, [this] { return ConfirmDiscard(); });
    if (opened) {
        AfterOpen();
        Show(opened, EditorPrompts::Icon::Information);
    } else {
        Show(opened, EditorPrompts::Icon::Critical);
        RefreshMRUMenu();  // a file that is gone has left the list
    }
    if (!session_.HasProject()) HideControlWindow();
}

bool frmQXMain::Save() {
    if (ControlWindow() == nullptr) return false;
    // Save As writes the bathymetry as well, and shows what its saves say.
    if (session_.Document().CFFileName.empty()) return SaveControlFileAs();
    const Outcome saved = session_.Save(YesNoQuestion());
    // A warning says which bathymetry files were left alone.
    Show(saved, saved ? EditorPrompts::Icon::Exclamation : EditorPrompts::Icon::Critical);
    // A bathymetry left as it was may hold changes still.
    return saved.IsOk() && !session_.Dirty();
}

EditorSession::AskWiden frmQXMain::YesNoQuestion() {
    return [this](const std::string& question) {
        return prompts_.Ask(this, QString::fromStdString(question), EditorPrompts::Buttons::YesNo,
                            EditorPrompts::Icon::Exclamation) == EditorPrompts::Answer::Yes;
    };
}

bool frmQXMain::SaveControlFileAs() {
    if (ControlWindow() == nullptr) return false;
    std::string folder, name;
    Utilities::SplitPath(session_.Document().CFFileName, folder, name);
    const std::string chosen =
        prompts_
            .SaveFile(this, "Save Control File As", QString::fromStdString(folder),
                      QString::fromStdString(name), "Control Files (*.npt)|*.npt|All Files (*.*)|*.*")
            .toStdString();
    if (chosen.empty()) return false;
    if (Utilities::FileExists(chosen) &&
        prompts_.Ask(this, QString::fromStdString(chosen + " already exists.\nDo you want to replace it?"),
                     EditorPrompts::Buttons::YesNo,
                     EditorPrompts::Icon::Exclamation) != EditorPrompts::Answer::Yes) {
        return false;
    }
    // The bathymetry goes beside the new control file: files of its names that stand there already
    // belong to another project or to the control file saved under the old name, and are replaced
    // only when the user says so; No writes nothing. Widened widths are asked about as Save asks.
    const Outcome saved = session_.SaveAs(chosen, YesNoQuestion(), YesNoQuestion());
    if (saved.IsCancelled()) return false;
    // A failure is critical; a word on a save that worked (a file written in place, a bathymetry file
    // left alone) is a warning.
    Show(saved, saved ? EditorPrompts::Icon::Exclamation : EditorPrompts::Icon::Critical);
    // The control file may be written under the new name even when its bathymetry failed.
    RefreshMRUMenu();
    // The path box and the title follow the document's file (still the old one after a failed write),
    // and so do the commands that work from the path box's folder.
    ShowDocumentFile();
    return saved.IsOk() && !session_.Dirty();
}

void frmQXMain::CopyProjectToFolder() {
    frmCFMain* cf = ControlWindow();
    if (cf == nullptr) return;
    ProjectCopyHooks hooks;
    hooks.chooseDirectory = [this](const QString& start) -> std::optional<QString> {
        SelectedDir = start.toStdString();
        frmSelect_Directory chooser(prompts_, this);
        chooser.exec();
        if (bAbort != 0) return std::nullopt;
        return QString::fromStdString(SelectedDir);
    };
    const QString caption = windowTitle();
    hooks.showStep = [this, caption](const QString& step) {
        setWindowTitle(step.isEmpty() ? caption : step);
    };
    // The save in the new folder asks about widened widths as Save does.
    hooks.save = [this] { return session_.Save(YesNoQuestion()); };
    if (const std::optional<QString> copied =
            CopyProject(this, txtControl_->text(), session_, prompts_, hooks)) {
        ShowDocumentFile();
        RefreshMRUMenu();
        cf->UpdateTree();
    }
}

void frmQXMain::OpenBathymetry() {
    if (ControlWindow() == nullptr) return;
    // One question covers the changes in the document and the edits in the data view: both go.
    if ((session_.BathymetryChangesUnsaved() || bathymetry_->Views().HasUnstoredEdits()) &&
        prompts_.Ask(this, EditorSession::kBathymetryReadAgain, EditorPrompts::Buttons::YesNo,
                     EditorPrompts::Icon::Exclamation) != EditorPrompts::Answer::Yes)
        return;
    bathymetry_->Close(false);
    const Outcome opened = session_.OpenBathymetry();
    // Files that could not be read do not stop the others; the message names them.
    Show(opened, opened ? EditorPrompts::Icon::Exclamation : EditorPrompts::Icon::Critical);
    if (opened) bathymetry_->ShowOpened();
}

void frmQXMain::MergeOrSplit(bool layers) {
    const std::optional<MergeRequest> asked = bathymetry_->Views().AskMerge(layers);
    if (!asked) return;
    const Outcome merged = session_.MergeOrSplit(*asked);
    bathymetry_->Views().RefreshAllViews();
    Show(merged, merged ? EditorPrompts::Icon::Exclamation : EditorPrompts::Icon::Critical);
}

void frmQXMain::ToggleChildWindow(const QString& key) {
    QAction* button = Button(key);
    if (const std::optional<BthViews::Kind> view = BthViews::KindOfKey(key)) {
        bathymetry_->Toggle(*view);
        return;
    }
    QMdiSubWindow* sub = ControlSubWindow();
    if (sub == nullptr) {
        button->setChecked(false);
        return;
    }
    button->setChecked(::ToggleChildWindow(*mdi_, *sub));
}

void frmQXMain::PrintActiveWindow() {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (active == nullptr || !active->isVisible()) return;
    const QPixmap picture = active->grab();
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
}

void frmQXMain::EnableSave(bool enabled) {
    Button("save")->setEnabled(enabled);
    mnuFileSave_->setEnabled(enabled);
}

void frmQXMain::UpdateOpenBthButton() {
    Button("openbth")->setEnabled(ControlWindow() != nullptr && session_.CanOpenBathymetry());
}

void frmQXMain::ToolbarClick(const QString& key) {
    QAction* button = Button(key);
    if (key != "open" && !session_.HasProject()) {
        if (button != nullptr) button->setChecked(false);
        return;
    }
    if (key == "open") {
        FileOpen();
    } else if (key == "save") {
        Save();
    } else if (key == "openbth") {
        OpenBathymetry();
    } else if (key == "print") {
        PrintActiveWindow();
    } else if (key == "controlfile" || key == "topview" || key == "dataview" || key == "sideview" ||
               key == "endview") {
        ToggleChildWindow(key);
    } else if (key == "qxpre" || key == "qxexe") {
        if (ControlWindow() == nullptr) return;
        if (const Outcome may = session_.MayRunTools(); !may) {
            Show(may, EditorPrompts::Icon::Exclamation);
        } else if (key == "qxpre") {
            ShowPreprocessorDialog(this, session_.Document(), prompts_, session_.Launcher());
        } else {
            ShowModelDialog(this, session_.Document(), prompts_, session_.Launcher());
        }
    } else if (key == "qxpost") {
        LaunchViewer(this, session_, txtControl_->text(), prompts_);
    } else if (key == "mergeseg" || key == "mergelayer") {
        MergeOrSplit(key == "mergelayer");
    }
}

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
    bFromDrop_ = true;
    FileOpen(chosen);
    bFromDrop_ = false;
}

void frmQXMain::WriteSettingsAtExit() {
    const Qt::WindowStates state = windowState();
    const int stateCode = (state & Qt::WindowMinimized) ? 1 : ((state & Qt::WindowMaximized) ? 2 : 0);
    settings_.SaveSetting("Settings", "MainState", std::to_string(stateCode));
    const QRect normal = stateCode == 0 ? geometry() : normalGeometry();
    settings_.SaveSetting("Settings", "MainLeft", std::to_string(normal.x() * kTwipsPerPixel));
    settings_.SaveSetting("Settings", "MainTop", std::to_string(normal.y() * kTwipsPerPixel));
    settings_.SaveSetting("Settings", "MainWidth", std::to_string(normal.width() * kTwipsPerPixel));
    settings_.SaveSetting("Settings", "MainHeight", std::to_string(normal.height() * kTwipsPerPixel));
    session_.SaveSettings();  // a failure at exit changes nothing
}

void frmQXMain::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscard()) {
        event->ignore();
        return;
    }
    bathymetry_->Close(false);  // the data view has been asked already
    WriteSettingsAtExit();
    closing_ = true;
    mdi_->closeAllSubWindows();
    closing_ = false;
    event->accept();
}

QRect frmQXMain::FitInside(const QRect& wanted, const QRect& area) {
    const int width = std::min(wanted.width(), area.width());
    const int height = std::min(wanted.height(), area.height());
    const int left = std::clamp(wanted.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(wanted.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

QRect frmQXMain::FirstStartRect(const QRect& available) {
    QRect rect(0, 0, available.width() * 9 / 10, available.height() * 9 / 10);
    rect.moveCenter(available.center());
    return rect;
}

void frmQXMain::FitChildWindows() {
    const QRect area = mdi_->viewport()->rect();
    if (area.width() < 50 || area.height() < 50) return;  // not laid out yet
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (sub->isHidden() || sub->isMaximized() || sub->isMinimized()) continue;
        if (!area.contains(sub->geometry())) sub->setGeometry(FitInside(sub->geometry(), area));
    }
}

int frmQXMain::PathBoxWidthTwips(int windowTwips, int currentTwips) {
    if (windowTwips > 13000) return windowTwips - kPathBoxLeftTwips - 500;
    return currentTwips;
}

void frmQXMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int twips = PathBoxWidthTwips(width() * kTwipsPerPixel, txtControl_->width() * kTwipsPerPixel);
    txtControl_->setFixedWidth(twips / kTwipsPerPixel);
    // Our buttons carry words where pictures once were, so they take more room than the designed left
    // edge allows; the box gives way rather than vanish into the toolbar's overflow.
    FitPathBox();
}

void frmQXMain::FitPathBox() {
    int used = 0;
    const int spacing = tblToolbar_->layout() != nullptr ? tblToolbar_->layout()->spacing() : 0;
    for (QAction* a : tblToolbar_->actions()) {
        const QWidget* w = tblToolbar_->widgetForAction(a);
        if (w == nullptr || w == txtControl_) continue;
        used += w->sizeHint().width() + spacing;
    }
    const int room = width() - used - 32;  // the toolbar's handle and margins
    if (room < txtControl_->width()) txtControl_->setFixedWidth(std::max(120, room));
}

namespace {

QStringList DroppedPaths(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) paths << QDir::cleanPath(url.toLocalFile());
    }
    return paths;
}

}  // namespace

void frmQXMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmQXMain::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedPaths(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    DropFiles(paths);
}

bool frmQXMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) FitChildWindows();
    if (watched == cfSub_ && event->type() == QEvent::Close && !closing_) {
        // Closed by its close box, Ctrl+F4 or its system menu: hidden, never taken down.
        event->ignore();
        HideControlWindow();
        return true;
    }
    if (watched == txtControl_) {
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

QList<QMdiSubWindow*> frmQXMain::ArrangedWindows(std::vector<QSize>& usable) const {
    QList<QMdiSubWindow*> windows;
    usable.clear();
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || w->isMinimized()) continue;
        windows << w;
        // The window's frame and title around what its widget needs; a widget that says nothing
        // still keeps a title bar and a few lines.
        usable.push_back(w->minimumSizeHint().expandedTo(QSize(160, 120)));
    }
    return windows;
}

void frmQXMain::TileSubWindows(bool horizontally) {
    std::vector<QSize> usable;
    const QList<QMdiSubWindow*> windows = ArrangedWindows(usable);
    const std::vector<QRect> places = TilePlaces(mdi_->viewport()->rect(), usable, horizontally);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(places[static_cast<size_t>(i)]);
    }
}

void frmQXMain::CascadeSubWindows() {
    std::vector<QSize> usable;
    const QList<QMdiSubWindow*> windows = ArrangedWindows(usable);
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    const std::vector<QRect> places = CascadePlaces(mdi_->viewport()->rect(), usable, step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(places[static_cast<size_t>(i)]);
        windows[i]->raise();
    }
    if (!windows.isEmpty()) mdi_->setActiveSubWindow(windows.back());
}

namespace {

// `total` shared out along one side among windows that need at least `least` each: an equal share
// each, or its least for a window that needs more, the others sharing what is left; the shares add
// up to `total`. Empty when the least sizes together exceed it.
std::vector<int> Shares(const std::vector<int>& least, int total) {
    const size_t n = least.size();
    long long needed = 0;
    for (const int l : least) needed += l;
    if (n == 0 || needed > total) return {};
    std::vector<int> share(n, 0);
    std::vector<bool> fixed(n, false);
    int left = total;
    size_t free = n;
    for (bool changed = true; changed && free > 0;) {
        changed = false;
        const int equal = left / static_cast<int>(free);
        for (size_t i = 0; i < n; ++i) {
            if (fixed[i] || least[i] <= equal) continue;
            share[i] = least[i];
            fixed[i] = true;
            left -= least[i];
            --free;
            changed = true;
        }
    }
    const int equal = free > 0 ? left / static_cast<int>(free) : 0;
    int last = -1;
    for (size_t i = 0; i < n; ++i) {
        if (fixed[i]) continue;
        share[i] = equal;
        left -= equal;
        last = static_cast<int>(i);
    }
    share[static_cast<size_t>(last >= 0 ? last : static_cast<int>(n) - 1)] += left;  // what division left
    return share;
}

}  // namespace

std::vector<QRect> frmQXMain::TilePlaces(const QRect& area, const std::vector<QSize>& usable,
                                         bool horizontally) {
    // Worked out for windows side by side (Tile Vertically); tiled horizontally, the windows stand one
    // below the other, which is the same with width and height exchanged. The windows go into bands
    // across the area, in their order, as few bands as lets each window have its least size, so that
    // none covers another; with more windows than fit, each band takes an equal share.
    const auto along = [&](const QSize& s) { return horizontally ? s.height() : s.width(); };
    const auto across = [&](const QSize& s) { return horizontally ? s.width() : s.height(); };
    const int length = std::max(along(area.size()), 1), depth = std::max(across(area.size()), 1);
    const int n = static_cast<int>(usable.size());
    std::vector<QRect> places;
    if (n == 0) return places;

    // Band b of `bands` holds the windows first(b) .. first(b + 1) - 1, the earlier bands one more
    // when the count does not divide.
    const auto first = [n](int bands, int b) { return b * (n / bands) + std::min(b, n % bands); };
    const auto layout = [&](int bands, bool needLeast) -> std::optional<std::vector<QRect>> {
        std::vector<int> bandLeast;
        for (int b = 0; b < bands; ++b) {
            int deepest = 0;
            for (int i = first(bands, b); i < first(bands, b + 1); ++i)
                deepest = std::max(deepest, across(usable[static_cast<size_t>(i)]));
            bandLeast.push_back(needLeast ? deepest : 0);
        }
        const std::vector<int> bandDepth = Shares(bandLeast, depth);
        if (bandDepth.empty()) return std::nullopt;
        std::vector<QRect> out;
        int offset = 0;
        for (int b = 0; b < bands; ++b) {
            std::vector<int> least;
            for (int i = first(bands, b); i < first(bands, b + 1); ++i)
                least.push_back(needLeast ? along(usable[static_cast<size_t>(i)]) : 0);
            const std::vector<int> size = Shares(least, length);
            if (size.empty()) return std::nullopt;
            int at = 0;
            const int d = bandDepth[static_cast<size_t>(b)];
            for (const int l : size) {
                out.push_back(horizontally ? QRect(area.left() + offset, area.top() + at, d, l)
                                           : QRect(area.left() + at, area.top() + offset, l, d));
                at += l;
            }
            offset += d;
        }
        return out;
    };
    for (int bands = 1; bands <= n; ++bands)
        if (std::optional<std::vector<QRect>> fits = layout(bands, true)) return *fits;
    // The area is too small for the windows' least sizes however they stand: an even grid, in which
    // they are smaller than they need but still cover none of the others.
    int bands = 1;
    while (bands * bands < n) ++bands;
    return *layout(bands, false);
}

std::vector<QRect> frmQXMain::CascadePlaces(const QRect& area, const std::vector<QSize>& usable, int step) {
    std::vector<QRect> places;
    step = std::max(step, 1);
    for (size_t i = 0; i < usable.size(); ++i) {
        const QSize size =
            QSize(area.width() * 2 / 3, area.height() * 2 / 3).expandedTo(usable[i]).boundedTo(area.size());
        // How many steps the window can go down and right before it would leave the area.
        const int room =
            std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step);
        const int k = room > 0 ? static_cast<int>(i) % (room + 1) : 0;
        places.emplace_back(area.left() + k * step, area.top() + k * step, size.width(), size.height());
    }
    return places;
}

void frmQXMain::FillWindowMenu() {
    const QList<QAction*> actions = windowMenu_->actions();
    for (qsizetype i = windowMenuFixed_; i < actions.size(); ++i) {
        windowMenu_->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    // A tick says that the window is shown, as the press of its toolbar button does; a tick for the
    // active window alone read as the others being hidden while they stood in view. The active one is
    // in bold instead.
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible()) continue;
        QAction* a =
            windowMenu_->addAction(w->windowTitle(), this, [this, w] { mdi_->setActiveSubWindow(w); });
        a->setCheckable(true);
        a->setChecked(true);
        if (w == mdi_->activeSubWindow()) {
            QFont bold = a->font();
            bold.setBold(true);
            a->setFont(bold);
        }
    }
}
