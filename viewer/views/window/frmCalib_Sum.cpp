/*
 * A calibration summary window over one file slot. The constructor builds the parameter list, the
 * command buttons, the plot-control frame and a stacked area that holds either the statistics text
 * or the profile picture. Open fills the list and resets the controls. A selection change discards
 * the earlier results and enables Compute, which hands a request to Calibration::Compute and keeps
 * its Summary for saving, paging, printing and exporting. The caption of the Show Profiles button
 * is the page state: PagesShown compares it with "Hide Plots". The page-border setting is kept on
 * Open, held off while the window is open and put back in done, while busy_ keeps handlers from
 * reacting to changes the code makes itself.
 */
#include "frmCalib_Sum.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "AxisDialogRules.h"
#include "DialogParts.h"
#include "Formatting.h"
#include "IniStore.h"
#include "OutputFolder.h"
#include "PathUtilities.h"
#include "PlotView.h"
#include "SafeSave.h"
#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "frmAxisOptions.h"
#include "frmHeadwaterChart.h"

namespace {

// These captions double as state. PagesShown compares the Show Profiles button's text with
// kHidePlots, so ShowPlots and HidePlots must set exactly these strings.
const char* const kShowPlots = "Show Plots";
const char* const kHidePlots = "Hide Plots";
const char* const kSaveStatistics = "Save Statistics";
const char* const kExportPlots = "Export Plots";

// The name of the last statistics file, while the program runs.
std::string& LastStatisticsFile() {
    // A function-local static, so the name is shared by every window of this kind and kept for the
    // rest of the run. SaveStatistics starts its dialog there, and uses the project folder while
    // the name is empty.
    static std::string name;
    return name;
}

// The statistics text separates its fields by tabs, and its fields are wider than a fixed tab cell
// allows for: the date " YYYY-MM-DD HHMM" fills two cells of 8 where its heading does not, so fixed
// stops put "Br" and "Seg" a column left of their values. The box sets one stop after the widest
// text of each field of the tabbed lines instead, so that every heading stands over its values; the
// text itself stays as it is saved, tabs and all.
void AlignColumns(QPlainTextEdit& box) {
    constexpr int kGap = 2;  // blanks between a column's widest text and the next column
    // widths[i] ends as the length of the longest text of field i over every tabbed line; a line
    // with fewer fields leaves the later widths alone.
    std::vector<qsizetype> widths;
    for (const QString& line : box.toPlainText().split('\n')) {
        if (!line.contains('\t')) continue;  // the parameter headings span the columns
        const QStringList fields = line.split('\t');
        // The list only grows, and new columns start at 0, so a line with more fields than any
        // before it adds columns.
        if (widths.size() < static_cast<size_t>(fields.size())) widths.resize(static_cast<size_t>(fields.size()), 0);
        for (qsizetype i = 0; i < fields.size(); ++i)
            widths[static_cast<size_t>(i)] = std::max(widths[static_cast<size_t>(i)], fields[i].size());
    }
    const qreal blank = QFontMetricsF(box.font()).horizontalAdvance(' ');  // a fixed-pitch font
    QList<QTextOption::Tab> stops;
    qsizetype column = 0;
    // The stops are cumulative. With field widths 3, 7 and 16 and a gap of 2, they fall at 5, 14
    // and 32 blanks from the left margin.
    for (qsizetype width : widths) {
        column += width + kGap;
        // Each stop is a pixel position: a count of blanks times the width of one blank. This only
        // lines up because the constructor gives the box FixedPitchFont.
        stops.append(QTextOption::Tab(static_cast<qreal>(column) * blank, QTextOption::LeftTab));
    }
    // The explicit stops go into the document's default text option, the same option that holds
    // the constructor's tab stop distance, so they apply to the whole text.
    QTextOption option = box.document()->defaultTextOption();
    option.setTabs(stops);
    box.document()->setDefaultTextOption(option);
}

}  // namespace

// Builds the widgets in three bands: the instruction line; then the parameter list, the command
// grid and the plot-control frame; and below them the stacked pages, which take the remaining
// height.
frmCalib_Sum::frmCalib_Sum(ViewerSession& session, int slot, ViewServices services, QWidget* parent)
    : ViewWindow(session, slot, std::move(services), parent) {
    setObjectName("frmCalib_Sum");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    auto* top = new QLabel(
        "Select the parameter from the calibration data file then COMPUTE statistics and view PROFILES.", this);
    root->addWidget(top);

    auto* controls = new QHBoxLayout;
    auto* list = new QVBoxLayout;
    list->addWidget(new QLabel("Parameter List", this));
    lstParameters = new QListWidget(this);
    lstParameters->setObjectName("lstParameters");
    // Several parameters may be selected; Compute sends the row index of every selected item.
    lstParameters->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstParameters->setMaximumHeight(110);
    list->addWidget(lstParameters);
    controls->addLayout(list, 1);

    auto* buttons = new QGridLayout;
    cmdGo = new QPushButton("Compute", this);
    chkComputeDetail = new QCheckBox("Show Calibration Detail", this);
    cmdSaveStats = new QPushButton(kSaveStatistics, this);
    // cmdShowPlots[0] toggles the pages and cmdShowPlots[1] prints them. Open and HidePlots hide
    // the Print button; only ShowPlots shows it.
    cmdShowPlots[0] = new QPushButton("Show Profiles", this);
    cmdShowPlots[1] = new QPushButton("Print", this);
    cmdCompareHeadwaters = new QPushButton("Compare Elevations", this);
    cmdCancel = new QPushButton("Exit", this);
    buttons->addWidget(cmdGo, 0, 0);
    buttons->addWidget(chkComputeDetail, 0, 1);
    buttons->addWidget(cmdSaveStats, 1, 0);
    buttons->addWidget(cmdShowPlots[0], 1, 1);
    buttons->addWidget(cmdShowPlots[1], 2, 1);
    buttons->addWidget(cmdCompareHeadwaters, 2, 0);
    buttons->addWidget(cmdCancel, 3, 0);
    controls->addLayout(buttons);

    framePages = new QGroupBox("Plot Control", this);
    auto* frame = new QGridLayout(framePages);
    lblPage = new QLabel("Page", framePages);
    scrlPage = new QScrollBar(Qt::Horizontal, framePages);
    scrlPage->setObjectName("scrlPage");
    scrlPage->setMinimumWidth(140);
    chkGrid = new QCheckBox("Grid", framePages);
    frame->addWidget(lblPage, 0, 0);
    frame->addWidget(scrlPage, 0, 1, 1, 3);
    frame->addWidget(chkGrid, 0, 4);
    // The three elevation boxes are, in index order, the maximum, the minimum and the interval;
    // Input reads them by these indexes.
    const char* const captions[] = {"El Max:", "El Min:", "El Int:"};
    for (int i = 0; i < 3; ++i) {
        frame->addWidget(new QLabel(captions[i], framePages), 1, 2 * i);
        txtZScale[static_cast<size_t>(i)] = new QLineEdit(framePages);
        txtZScale[static_cast<size_t>(i)]->setMaximumWidth(70);
        // This window filters the boxes' events: eventFilter selects the text on focus in and
        // checks it on focus out.
        txtZScale[static_cast<size_t>(i)]->installEventFilter(this);
        frame->addWidget(txtZScale[static_cast<size_t>(i)], 1, 2 * i + 1);
    }
    cmdX_Axis = new QPushButton("X Axis", framePages);
    frame->addWidget(cmdX_Axis, 0, 5);
    controls->addWidget(framePages);
    root->addLayout(controls);

    pages = new QStackedWidget(this);
    txtDebug = new QPlainTextEdit(pages);
    txtDebug->setObjectName("txtDebug");
    txtDebug->setReadOnly(true);
    txtDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDebug->setFont(FixedPitchFont());
    // Tab stops fall every 8 blanks until AlignColumns replaces them after a Compute.
    txtDebug->setTabStopDistance(QFontMetricsF(txtDebug->font()).horizontalAdvance(QString(8, ' ')));
    picProf = new PlotView(pages);
    picProf->setObjectName("picProf");
    // The statistics text is the first page and the picture the second. Which one is current is
    // set with setCurrentWidget; PagesShown never reads it.
    pages->addWidget(txtDebug);
    pages->addWidget(picProf);
    root->addWidget(pages, 1);

    // Enter belongs to the box or list that has the focus, not to a default button.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    connect(lstParameters, &QListWidget::itemSelectionChanged, this, &frmCalib_Sum::SelectionChanged);
    connect(cmdGo, &QPushButton::clicked, this, [this] { Compute(); });
    // One button, two commands, chosen by the page state at the moment of the click.
    connect(cmdSaveStats, &QPushButton::clicked, this, [this] {
        if (PagesShown())
            ExportPlots();
        else
            SaveStatistics();
    });
    connect(cmdShowPlots[0], &QPushButton::clicked, this, &frmCalib_Sum::ShowPlots);
    connect(cmdShowPlots[1], &QPushButton::clicked, this, [this] { PrintPlots(); });
    connect(cmdCompareHeadwaters, &QPushButton::clicked, this, [this] { CompareElevations(); });
    // Exit accepts, and accept passes through done, which restores the page-border setting.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdX_Axis, &QPushButton::clicked, this, &frmCalib_Sum::EditXAxis);
    connect(chkGrid, &QCheckBox::clicked, this, &frmCalib_Sum::GridClicked);
    connect(scrlPage, &QScrollBar::valueChanged, this, &frmCalib_Sum::PageScrolled);
    for (QLineEdit* box : txtZScale) {
        // A change of any box fixes the elevation axis to the boxes from the next drawing on.
        connect(box, &QLineEdit::textChanged, this, [this] { session_.Options.ProfileY.Auto = false; });
        connect(box, &QLineEdit::returnPressed, this, [this, box] {
            // Recovers the box's index among the three from the captured pointer.
            const auto i = std::find(txtZScale.begin(), txtZScale.end(), box) - txtZScale.begin();
            if (CheckElevationBox(static_cast<int>(i))) DrawCurrentPage();
        });
    }
    // A resize of the picture redraws only while the pages are shown.
    picProf->Resized = [this] {
        if (PagesShown()) DrawCurrentPage();
    };

    // The default question box. Compute reaches it only through request.tryNextPeriod, and an
    // empty AskYesNo counts as no.
    AskYesNo = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // The box is modal and lives on the stack; its layout, text view and button box are its
    // children and go with it when exec returns.
    ShowDetail = [this](const QString& text) {
        QDialog box(this);
        box.setWindowTitle("Calibration Detail");
        auto* layout = new QVBoxLayout(&box);
        auto* view = new QPlainTextEdit(text, &box);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setFont(FixedPitchFont());
        layout->addWidget(view);
        auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
        connect(ok, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        layout->addWidget(ok);
        box.resize(760, 520);
        box.exec();
    };
    setWindowTitle("RI_Daza Calibration Summary");
    resize(900, 640);
}

frmCalib_Sum::~frmCalib_Sum() = default;

// ---- Opening and closing ----------------------------------------------------------------------------------

Outcome frmCalib_Sum::Open() {
    // A failed open returns that outcome before any control is touched.
    if (Outcome opened = OpenReader(); !opened) return opened;
    // busy_ keeps SelectionChanged from reacting while the list is cleared and refilled.
    busy_ = true;
    lstParameters->clear();
    const CompareData& data = session_.Compare;
    // One item per compared column, in column order, so a list index is a column index for
    // Compute's request. With no compare data loaded, the list stays empty.
    if (data.loaded)
        for (int row : data.columnRow)
            lstParameters->addItem(QText(Calibration::ParameterName(session_.Parameters, row)));
    txtDebug->clear();
    pages->setCurrentWidget(txtDebug);
    cmdGo->setEnabled(false);
    cmdSaveStats->setEnabled(false);
    cmdShowPlots[0]->setEnabled(false);
    cmdShowPlots[1]->hide();
    framePages->hide();
    chkGrid->setChecked(session_.Options.ProfileX.ShowGrid);
    // With fewer than two headwater dates there is nothing to compare. The series chart's date
    // axis and both value axes are then marked as having no set range.
    if (session_.Headwater.date.size() < 2) {
        cmdCompareHeadwaters->setEnabled(false);
        SeriesChartState& series = session_.Chart.SeriesChart;
        series.SeriesDateAxis.RangeSet = false;
        series.SeriesAxes[0].RangeSet = series.SeriesAxes[1].RangeSet = false;
    }
    // The border setting is kept and forced off. done puts the kept value back, and both accept
    // and reject pass through done.
    savedShowBorder_ = session_.Page.bShowBorder;
    session_.Page.bShowBorder = false;
    busy_ = false;
    return Outcome::Ok();
}

void frmCalib_Sum::done(int result) {
    session_.Page.bShowBorder = savedShowBorder_;
    ViewWindow::done(result);
}

bool frmCalib_Sum::eventFilter(QObject* watched, QEvent* event) {
    // The boxes share this filter; only the box that is watched acts, and every event is still
    // passed on to the base class.
    for (size_t i = 0; i < txtZScale.size(); ++i) {
        if (watched != txtZScale[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            txtZScale[i]->selectAll();
        } else if (event->type() == QEvent::FocusOut && txtZScale[i]->isVisible()) {
            CheckElevationBox(static_cast<int>(i));
        }
    }
    return ViewWindow::eventFilter(watched, event);
}

void frmCalib_Sum::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the page scroll bar closes the window, as Exit does.
    if (enter && scrlPage->hasFocus()) {
        accept();
        return;
    }
    // Any other Enter is swallowed, so QDialog's own Enter handling never reaches a button.
    if (enter) return;
    ViewWindow::keyPressEvent(event);
}

// ---- The parameter list and Compute -------------------------------------------------------------------------

void frmCalib_Sum::SelectionChanged() {
    // Ignored while busy_, so Open's refill of the list does not trigger it.
    if (busy_) return;
    cmdSaveStats->setEnabled(false);
    cmdShowPlots[0]->setEnabled(false);
    if (PagesShown()) HidePlots();
    cmdShowPlots[1]->hide();
    framePages->hide();
    txtDebug->clear();
    // Results of an earlier selection can no longer be saved or shown once the selection changes.
    computed_ = false;
    // The next page takes its value axis afresh from the first selected parameter.
    session_.Options.ProfileX.RangeSet = false;
    // Compute stays disabled while nothing is selected.
    if (!lstParameters->selectedItems().isEmpty()) cmdGo->setEnabled(true);
}

std::string frmCalib_Sum::OutputFolder() const {
    // The output folder comes from the project folder and the folder part of the slot's path.
    const std::string linkage = session_.Slot[static_cast<size_t>(slot_)].PathBox;
    return QXPost_Module::EnsureOutputFolder(session_.ProjectFolder, General_Utilities::SplitPath(linkage).folder);
}

Outcome frmCalib_Sum::Compute() {
    // Returns Cancelled, with no message, when no file is open or no compare data is loaded.
    if (!reader_.IsOpen() || !session_.Compare.loaded) return Outcome::Cancelled();
    Calibration::ComputeRequest request;
    request.reader = &reader_;
    request.data = &session_.Compare;
    request.table = &session_.Parameters;
    request.toleranceHours = session_.Settings.CompareTolerance;
    // List indexes equal column indexes, because Open adds one item per column.
    for (int i = 0; i < lstParameters->count(); ++i)
        if (lstParameters->item(i)->isSelected()) request.selected.push_back(static_cast<size_t>(i));
    request.detail = chkComputeDetail->isChecked();
    request.outputFolder = OutputFolder();
    // Compute runs under the wait cursor. The cursor is lifted while the question is up and set
    // again after it.
    request.tryNextPeriod = [this](const std::string& question) {
        QApplication::restoreOverrideCursor();
        const bool yes = AskYesNo && AskYesNo(QText(question));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return yes;
    };
    txtDebug->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Loaded<Calibration::Summary> run = Calibration::Compute(request);
    QApplication::restoreOverrideCursor();
    // On failure summary_ and computed_ stay as SelectionChanged left them, so saving and showing
    // stay disabled.
    if (!run) {
        Tell(run.outcome);
        return run.outcome;
    }
    summary_ = std::move(run.value);
    computed_ = true;
    // The time series' series export offers the comparison file as the last data file written.
    if (!summary_.comparisonPath.empty()) session_.Chart.LastDataFileName = summary_.comparisonPath;
    txtDebug->setPlainText(QText(summary_.statisticsText));
    AlignColumns(*txtDebug);
    if (summary_.pages > 0) {
        // busy_ keeps PageScrolled from drawing if setRange moves the value into 1..pages.
        busy_ = true;
        scrlPage->setRange(1, summary_.pages);
        scrlPage->setPageStep(2);
        scrlPage->setSingleStep(1);
        busy_ = false;
    }
    cmdSaveStats->setEnabled(true);
    // Nothing selected, or no profile compared, leaves no page to show.
    cmdShowPlots[0]->setEnabled(summary_.pages > 0);
    // Warnings of a successful run are told after the results are in the box.
    if (run.outcome.HasWarning()) Tell(run.outcome);
    if (request.detail && ShowDetail) ShowDetail(QText(summary_.detailText));
    return run.outcome;
}

Outcome frmCalib_Sum::SaveStatistics() {
    // There is nothing to save before a successful Compute, and nothing can be asked without a
    // dialog service.
    if (!computed_ || !services_.dialogs) return Outcome::Cancelled();
    std::string start = LastStatisticsFile();
    if (start.empty()) start = session_.ProjectFolder;
    const QString path = services_.dialogs->SaveFile(
        this, "Save Calibration Statistics to File", QText(start),
        DialogFilter("Data Files (*.Dat;*.Txt)|*.Dat;*.Txt|All Files (*.*)|*.*"));
    if (path.isEmpty()) return Outcome::Cancelled();
    LastStatisticsFile() = path.toStdString();
    // The text as Compute wrote it, CR LF line ends and all (the text box hands its lines back with LF).
    const Outcome written = qx::SaveFile(path.toStdString(), summary_.statisticsText + "\r\n");
    if (written.IsFailure())
        Tell(Outcome::FileError("The calibration statistics could not be saved to " + path.toStdString() + ": " +
                                written.Message()));
    return written;
}

// ---- Pages ----------------------------------------------------------------------------------------------

bool frmCalib_Sum::PagesShown() const {
    return cmdShowPlots[0]->text() == kHidePlots;
}

int frmCalib_Sum::CurrentPage() const {
    return scrlPage->value();
}

int frmCalib_Sum::PlottedRow() const {
    // summary_.plottedColumn indexes the compare data's columns. An index out of range, including
    // a negative one, gives -1, which the callers test with HasRow.
    const int column = summary_.plottedColumn;
    const CompareData& data = session_.Compare;
    return column >= 0 && static_cast<size_t>(column) < data.ColumnCount() ? data.columnRow[static_cast<size_t>(column)]
                                                                            : -1;
}

Calibration::PageInput frmCalib_Sum::Input() {
    // pageSettings_ is a member, so the pointer to it in the returned input outlives this call.
    // The elevation texts are copied exactly as the boxes show them.
    pageSettings_.xAxis = &session_.Options.ProfileX;
    pageSettings_.yAxis = &session_.Options.ProfileY;
    pageSettings_.table = &session_.Parameters;
    pageSettings_.companyLines = session_.Program.CompanyLines;
    pageSettings_.border = session_.Chart.Plot.PlotBorderLine;
    pageSettings_.clipBottom = session_.Options.Calibration.bClipBottom;
    pageSettings_.elevationMax = txtZScale[0]->text().toStdString();
    pageSettings_.elevationMin = txtZScale[1]->text().toStdString();
    pageSettings_.elevationStep = txtZScale[2]->text().toStdString();
    // The PageInput points into the reader, the session, summary_ and pageSettings_. It is good
    // only while this window and its open file live.
    return {&reader_.File(), &session_.Compare, &summary_, &pageSettings_};
}

Outcome frmCalib_Sum::PaintPage(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture, int page) {
    // The chart is configured from the session before every page, so one routine serves the
    // screen, printing and export.
    Plotting_Module::ConfigureChart(chart, session_.Chart, session_.Program);
    return Calibration::DrawPage(chart, picture, Input(), page);
}

void frmCalib_Sum::DrawCurrentPage() {
    // Does nothing unless the pages are shown and the file is open; every screen redraw goes
    // through here.
    if (!PagesShown() || !reader_.IsOpen()) return;
    lblPage->setText(QString("Page %1 of %2").arg(CurrentPage()).arg(summary_.pages));
    chart_.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome drawn = PaintPage(chart_, picProf->Picture(), CurrentPage());
    QApplication::restoreOverrideCursor();
    // The picture is repainted even when drawing fails; the failure is told after that.
    picProf->update();
    if (drawn.IsFailure()) Tell(drawn);
}

void frmCalib_Sum::ShowPlots() {
    if (PagesShown()) {
        HidePlots();
        return;
    }
    // A click while the pages are shown hides them. Otherwise the pages need a successful Compute
    // with at least one page, and an open file.
    if (!computed_ || summary_.pages == 0 || !reader_.IsOpen()) return;  // no page to show
    busy_ = true;
    // busy_ keeps PageScrolled from drawing before the axes and boxes are set up; DrawCurrentPage
    // runs at the end instead.
    scrlPage->setValue(1);
    busy_ = false;
    session_.Page.bShowBorder = false;
    ValueAxis& y = session_.Options.ProfileY;
    // The elevation axis starts from the file and the boxes show its values. Their textChanged
    // then sets ProfileY.Auto to false, so later drawings follow the boxes.
    Calibration::StartElevationAxis(y, reader_.File());
    // The shortest texts that read back as the axis' values, as the axis dialogs show them.
    txtZScale[0]->setText(QText(AxisDialogs::BoxText(y.MaxValue)));
    txtZScale[1]->setText(QText(AxisDialogs::BoxText(y.MinValue)));
    txtZScale[2]->setText(QText(AxisDialogs::BoxText(y.MajorInc)));
    pages->setCurrentWidget(picProf);
    // From here PagesShown is true, and the Save Statistics button becomes Export Plots.
    cmdShowPlots[0]->setText(kHidePlots);
    cmdSaveStats->setText(kExportPlots);
    cmdShowPlots[1]->show();
    framePages->show();
    DrawCurrentPage();
    // The focus goes to the scroll bar, where the keys leaf the pages and Enter closes the window.
    scrlPage->setFocus();
}

void frmCalib_Sum::HidePlots() {
    pages->setCurrentWidget(txtDebug);
    cmdShowPlots[0]->setText(kShowPlots);
    cmdSaveStats->setText(kSaveStatistics);
    cmdShowPlots[1]->hide();
    framePages->hide();
}

Outcome frmCalib_Sum::PrintPlots() {
    if (!PagesShown()) return Outcome::Cancelled();
    // Printed pages carry the title block; it stays on for the pages shown afterwards.
    session_.Page.bShowBorder = true;
    Plotting_Module::ConfigureChart(chart_, session_.Chart, session_.Program);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pages are printed through scratch_, not the screen picture. The screen page is then
    // redrawn with the border now on.
    const Outcome printed = Calibration::PrintPages(chart_, scratch_, Input());
    QApplication::restoreOverrideCursor();
    DrawCurrentPage();
    if (printed.IsFailure()) Tell(printed);
    scrlPage->setFocus();
    return printed;
}

Outcome frmCalib_Sum::ExportPlots() {
    if (!PagesShown()) return Outcome::Cancelled();
    const int row = PlottedRow();
    // For page 3 of a parameter whose short name is DO, the base is Calib_DO_Pg3. With an unknown
    // row it is Calib__Pg3.
    const std::string shortName = session_.Parameters.HasRow(row) ? session_.Parameters.Row(row).ShortName : "";
    const std::string base = "Calib_" + shortName + "_Pg" + std::to_string(CurrentPage());
    const int page = CurrentPage();
    // The export uses the border setting the window kept, not the screen's forced-off value.
    // Whatever the export leaves in the setting becomes the new kept value, then the screen value
    // goes back to off.
    session_.Page.bShowBorder = savedShowBorder_;
    const Outcome exported = ExportViewMetafile(
        this, session_, services_, chart_, scratch_, OutputFolder() + base, base,
        [this, page](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
            // The page is captured by value, so the export paints the page that was current at the
            // click.
            return PaintPage(chart, picture, page);
        });
    savedShowBorder_ = session_.Page.bShowBorder;
    session_.Page.bShowBorder = false;
    DrawCurrentPage();
    if (exported.IsFailure()) Tell(exported);
    return exported;
}

void frmCalib_Sum::PageScrolled(int) {
    if (busy_) return;
    // The bar is disabled while drawing, so scroll steps cannot start another draw during a slow
    // redraw.
    scrlPage->setEnabled(false);
    DrawCurrentPage();
    scrlPage->setEnabled(true);
}

void frmCalib_Sum::GridClicked() {
    if (busy_) return;
    // The one check box sets the grid of both profile axes.
    session_.Options.ProfileX.ShowGrid = session_.Options.ProfileY.ShowGrid = chkGrid->isChecked();
    DrawCurrentPage();
}

bool frmCalib_Sum::CheckElevationBox(int index) {
    // An index outside the three boxes passes.
    if (index < 0 || index >= static_cast<int>(txtZScale.size())) return true;
    QLineEdit* box = txtZScale[static_cast<size_t>(index)];
    // IsNumeric decides. On failure the message is told and the focus returns to the box; the
    // Enter handler then skips the redraw.
    if (General_Utilities::IsNumeric(box->text().toStdString())) return true;
    Tell(QString("Bad Elevation Scaling Parameter!  Try again."));
    box->setFocus();
    return false;
}

bool frmCalib_Sum::EditXAxis() {
    const int row = PlottedRow();
    // Returns false, with no dialog, while there is no dialog service or no valid plotted
    // parameter row.
    if (!services_.dialogs || !session_.Parameters.HasRow(row)) return false;
    ValueAxis& x = session_.Options.ProfileX;
    const std::optional<ValueAxis> edited =
        frmAxisOptions::Edit(x, 1, session_.Chart.Plot, session_.Program.DefaultFont, *services_.dialogs, this,
                             session_.Chart.Export.BackgroundColor);
    if (!edited) return false;
    // The edited axis is stored through Calibration::StoreValueAxis, which gets both profile axes
    // and the plotted parameter's row.
    Calibration::StoreValueAxis(*edited, x, session_.Options.ProfileY, session_.Parameters.Row(row));
    DrawCurrentPage();
    return true;
}

// ---- Headwaters -----------------------------------------------------------------------------------------------

Outcome frmCalib_Sum::CompareElevations() {
    if (!reader_.IsOpen()) return Outcome::Cancelled();
    SeriesChartState& series = session_.Chart.SeriesChart;
    // The series list is cleared before the comparison runs, even if the comparison then fails.
    Plot_Series_Module::ClearSeries(series.Series);
    const int segment = session_.Options.Calibration.HWSegment;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Loaded<Calibration::HeadwaterResult> compared =
        Calibration::CompareHeadwaters(reader_, session_.Headwater, segment, session_.Settings.StartYear);
    QApplication::restoreOverrideCursor();
    if (!compared) {
        Tell(compared.outcome);
        return compared.outcome;
    }
    if (compared.outcome.HasWarning()) Tell(compared.outcome);  // how little of it overlaps the model
    // The comparison draws its two lines in styles of its own; the time series' lines keep theirs, and
    // the settings file keeps those at exit.
    const Calibration::KeptSeriesStyles kept = Calibration::KeepHeadwaterSeriesStyles(series);
    const int count = Calibration::FillHeadwaterSeries(series, compared.value, segment);
    // The border is off while the chart window is open and goes back to its prior value when it
    // closes.
    const bool border = session_.Page.bShowBorder;
    session_.Page.bShowBorder = false;
    {
        // The scope destroys the chart window before the series styles are restored.
        frmHeadwaterChart chart(session_, services_, count, compared.value.notes, this);
        chart.exec();
    }
    session_.Page.bShowBorder = border;
    Calibration::RestoreSeriesStyles(series, kept);
    return compared.outcome;
}
