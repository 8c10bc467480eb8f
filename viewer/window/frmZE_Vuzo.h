// The viewer's main window: four file slots as tabs (path box, dimensions, times, branch list and
// parameter list of each), the picture buttons of the views, the logo, the menus and the status bar.
//
// The window holds no state of its own beyond its widgets: every operation asks the user what it needs
// (through UserPrompts), calls the session (ViewerSession) and then shows the session's state again
// (`Refresh`). The views (time series, profiles, vectors, contours, animation, plan view, grid, titles,
// calibration statistics) are built elsewhere; until a view is there its button and menu item stay
// disabled.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <array>
#include <functional>
#include <memory>

#include "PathBox.h"
#include "Pictures.h"
#include "PrinterPage.h"
#include "TitleForm.h"
#include "UserPrompts.h"
#include "ViewServices.h"
#include "ViewerSession.h"

namespace PlanView {
struct GridWindowMemory;
}

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

class PathBox;

class frmZE_Vuzo : public QMainWindow {
    Q_OBJECT
  public:
    struct Options {
        int splashMs = 2500;  // the splash stays at least this long
        bool showSplash = true;
    };

    frmZE_Vuzo(ViewerSession& session, UserPrompts& prompts, Options options, QWidget* parent = nullptr);
    ~frmZE_Vuzo() override;

    // Start-up: the settings, the splash, the recent projects, the page state and the files the command
    // line names. Returns when the files are loaded; the splash closes by itself.
    void StartUp(const QString& commandLine);

    // ---- Operations of the buttons and menus ----------------------------------------------------------
    void BrowseSlot(int slot);  // "&Browse" and "Open &QXL Files"
    void LoadSlotPath(int slot, const QString& path);
    void DropOnSlot(int slot, const QStringList& paths);
    void ClearFile(int slot);           // "Clear File"
    void OpenProjectMenu();             // "&Open Project"
    void OpenRecentProject(int index);  // an entry of "Recent Projects"
    void SaveProjectMenu();             // "Save &Current Project"
    void ShowMeasuredData();            // "  Calibration Data"
    void ClearParameterSelections(int slot);
    void ShowSplash();       // a click on the logo
    // "&Printer Setup" and "Page &Setup": the viewer's page set-up dialog (over `parent`, this window
    // when none).
    void PageSetup(QWidget* parent = nullptr);
    void GeneralSettings();  // "Settings": the general settings dialog
    void ShowTitles();       // the Titles button: the plot headings of the active slot
    void ShowHelp();         // "&Help": the title picture, as the logo shows it

    // Shows the session's state: texts, lists, enabled controls, status bar, recent menu.
    void Refresh();
    // The picture update of the buttons (number 0 to 8; see Pictures::Button).
    void SetButtonPictures(int button);

    ViewerSession& Session() { return session_; }
    TitleForm* Splash() const { return splash_; }
    const QPrinter& Printer() const { return printer_; }
    QPrinter& Printer() { return printer_; }
    // The services the plot dialogs ask (colours, fonts, files, messages); by default the prompts' and
    // the platform's. Tests put their own in place.
    void SetDialogServices(DialogServices& services) { dialogServices_ = &services; }

    // ---- Controls -------------------------------------------------------------------------------------
    struct SlotControls {
        QWidget* frameFile = nullptr;
        PathBox* tbxInfile = nullptr;
        QPushButton* cmdBrowse = nullptr;
        QPushButton* cmdFileClear = nullptr;
        QLabel* lblTitle = nullptr;
        QLabel* lblTimeStart = nullptr;
        QLabel* lblTimeStop = nullptr;
        QLabel* lblNumberSnapshots = nullptr;
        QFrame* frameOutlet = nullptr;  // hidden
        QLabel* lblOutletStart = nullptr;
        QLabel* lblOutletStop = nullptr;
        QLabel* lblWaterbody = nullptr;
        QLabel* lblBranches = nullptr;
        QLabel* lblSeg = nullptr;
        QLabel* lblLayers = nullptr;
        QLabel* lblWBHeader = nullptr;
        QListWidget* lstBranches = nullptr;
        QListWidget* lstParameter = nullptr;
        QPushButton* cmdClearParamSelections = nullptr;
    };
    QTabWidget* FileTab = nullptr;
    std::array<SlotControls, ViewerSession::kSlots + 1> slotControls{};  // slot 0 unused
    QPushButton* cmdCalibInfo = nullptr;
    std::array<QToolButton*, Pictures::kButtonCount> pictureButtons{};  // by button number
    QFrame* frameButtons = nullptr;
    QFrame* frameInput = nullptr;
    QLabel* imageLogo = nullptr;
    std::array<QLabel*, 3> statusPanels{};  // project, saved state, version
    QMenu* menuView = nullptr;
    QMenu* menuRecent = nullptr;
    std::array<QAction*, 10> recentActions{};
    std::vector<QAction*> viewActions;  // the view items of "&View"

    // A view's window, shown modally for the slot the main window chose (`Session().ActiveSlot`); the
    // view opens its reader on that slot's file (`Session().Slots.OpenReader`).
    using ViewOpener = std::function<void(int slot)>;
    // Makes a view available: its button and menu item are enabled (while slot 1 holds a file) and open
    // it. Without an opener a view's button and menu item stay disabled.
    void SetViewOpener(Pictures::Button button, ViewOpener opener);
    bool ViewBuilt(Pictures::Button button) const;
    // Opening a view: every picture back to normal, the button disabled while the view runs, the slot
    // chosen (Contours: the selected tab's; Titles: none; else the first usable tab's), each slot's chosen
    // branch taken from its branch list, and for the time series the cell colouring off meanwhile.
    void OpenView(Pictures::Button button);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildSlot(int slot);
    void BuildButtons(QWidget* parent);
    void BuildMenus();
    void ShowNotices(const std::vector<Notice>& notices);
    void OpenProjectPath(const QString& pending, bool askToSave);
    void ShowSlot(int slot);
    void FillRecentMenu();
    Confirm Confirmer();
    // The grid window of the slot: the grid viewer, or the plan of results (GridOpening.cpp).
    void OpenGrid(int slot, bool results);
    // The time-series and vertical-profile windows, shown modally for the slot.
    void OpenTimeSeries(int slot);
    void OpenProfiles(int slot);
    // The longitudinal-profile window in vector (1) or contour (2) mode: contours need exactly one
    // parameter chosen in the slot's list; both may first turn the page to landscape.
    void OpenLongProfile(int slot, int mode);
    // "Page orientation is set to Portrait.  Change to landscape for better viewing?" on a portrait
    // page: Yes turns it, No leaves it; false after Cancel.
    bool OfferLandscape();
    void OpenCalibration(int slot);
    // The animation of the parameters chosen in the slots' lists (AnimationOpening.cpp).
    void OpenAnimation();
    ViewServices ViewServicesFor();
    QString AskPrintFile(const QString& last);

    ViewerSession& session_;
    UserPrompts& prompts_;
    Options options_;
    QPrinter printer_;  // the viewer's own printer: setting it up never changes the system's default
    // The views print on it; printing to a file asks for the file's name.
    Plotting_Module::PrinterPrintTarget printTarget_{
        printer_, [this](const QString& last) { return AskPrintFile(last); }};
    PromptedDialogServices promptedServices_;
    DialogServices* dialogServices_ = &promptedServices_;
    QPointer<TitleForm> splash_;
    std::array<std::shared_ptr<const LinkageFile>, ViewerSession::kSlots + 1> shown_{};
    std::array<ViewOpener, Pictures::kButtonCount> openers_{};
    std::vector<std::pair<QAction*, int>> viewActionButtons_;  // menu item, button number
    bool allNormalPending_ = false;
    bool pictureChangePending_ = false;
    bool closing_ = false;
    std::shared_ptr<PlanView::GridWindowMemory> gridMemory_;  // what the grid window keeps between openings
};
