// The plan view's KML and Tecplot exports as the window calls them, on examples/sample.qxl in slot 1 of
// a session of the tests' own: "KML Export Options" (its corrections, refusals and results), the KML
// command (save dialog, options, the file and its message, refusal without a parameter, cancels),
// "TecPlot Export Options" ("Skip Every" flags, "# Zones", the skip box's checks, the refusals, a failed
// writer, a double click) and the Tecplot command writing a file through the writer.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <QtTest>
#include <filesystem>

#include "DialogParts.h"
#include "PlanExports.h"
#include "PlanGeometry.h"
#include "PlanWindowTests.h"
#include "ScriptedServices.h"
#include "TempDir.h"
#include "ViewerSession.h"
#include "WindowTestSupport.h"
#include "frmKML_Options.h"
#include "frmTecplot_Options.h"

namespace fs = std::filesystem;
using PlanView::KmlStyle;

namespace {

const std::string kSample = std::string(QX_SOURCE_DIR) + "/examples/sample.qxl";

// A session of the tests' own with the sample in slot 1.
struct SampleSession {
    TempDir dir;
    ViewerSession session{dir.Path() / "config" / "QX_NVL.ini"};
    ScriptedServices services;
    QWidget window;

    SampleSession() {
        std::vector<Notice> notices;
        session.Start({}, {}, dir.Path().string(), notices);
        const Outcome loaded = session.Browse(1, kSample, [](const std::string&) { return true; });
        if (!loaded) qWarning("%s", loaded.Message().c_str());
        window.setWindowTitle("Plan View");
    }
    std::shared_ptr<const LinkageFile> File() const { return session.Slots.File(1); }
};

QStringList Selected(const QListWidget* list) {
    QStringList out;
    for (const QListWidgetItem* item : list->selectedItems()) out << item->text();
    return out;
}

std::vector<int> FlaggedIndices(const std::vector<bool>& flags) {
    std::vector<int> out;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

class ExportDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void kmlOptionsCorrectAndRefuse();
    void kmlCommand();
    void kmlRefusalsAndCancels();
    void tecplotSkipEveryFlags();
    void tecplotDialog();
    void tecplotCommandWritesTheFile();
};

// The dialog opens on corrected values; OK refuses each box out of range with its message (the dialog
// stays open), reads halves to even, and hands back what it shows; Cancel hands back nothing.
void ExportDialogsTest::kmlOptionsCorrectAndRefuse() {
    ScriptedServices services;
    KmlStyle start;
    start.zone = 0;
    start.fillOpacity = -1;
    start.lineOpacity = -5;
    {
        frmKML_Options d(start, -9999, services);
        QCOMPARE(d.windowTitle(), QString("KML Export Options"));
        QCOMPARE(d.txtUTMZone->text(), QString("17"));
        QCOMPARE(d.txtOpacity[0]->text(), QString("100"));
        QCOMPARE(d.txtOpacity[1]->text(), QString("100"));
        QCOMPARE(d.txtInvalid->text(), QString("-9999"));
        QVERIFY(d.txtInvalid->isReadOnly());
    }
    struct Case {
        const char *zone, *fill, *line, *message;
    };
    const Case refused[] = {
        {"0", "50", "50", "Bad UTM Zone."},   {"61", "50", "50", "Bad UTM Zone."},
        {"-61", "50", "50", "Bad UTM Zone."}, {"x", "50", "50", "Bad UTM Zone."},
        {"17", "101", "50", "Bad Fill Opacity."}, {"17", "-1", "50", "Bad Fill Opacity."},
        {"17", "50", "100.6", "Bad Grid Opacity."}, {"17", "50", "1e9", "Bad Grid Opacity."},
    };
    for (const Case& c : refused) {
        services.messages.clear();
        frmKML_Options d(KmlStyle{}, -9999, services);
        d.txtUTMZone->setText(c.zone);
        d.txtOpacity[0]->setText(c.fill);
        d.txtOpacity[1]->setText(c.line);
        d.show();
        d.cmdOKButton->click();
        QCOMPARE(services.messages, QStringList{c.message});
        QVERIFY2(d.isVisible() && d.result() != QDialog::Accepted, c.message);
    }
    // The ends of each range are taken: zones 60 and -1, opacities of exactly 0 and 100.
    struct Taken {
        const char *zone, *fill, *line;
        int zoneValue;
        double fillValue, lineValue;
    };
    for (const Taken& c : {Taken{"60", "0", "100", 60, 0, 100}, Taken{"-1", "100", "0", -1, 100, 0}}) {
        services.messages.clear();
        frmKML_Options d(KmlStyle{}, -9999, services);
        d.txtUTMZone->setText(c.zone);
        d.txtOpacity[0]->setText(c.fill);
        d.txtOpacity[1]->setText(c.line);
        d.show();
        d.cmdOKButton->click();
        QVERIFY2(services.messages.isEmpty(), qPrintable(services.messages.join("; ")));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Result().zone, c.zoneValue);
        QCOMPARE(d.Result().fillOpacity, c.fillValue);
        QCOMPARE(d.Result().lineOpacity, c.lineValue);
    }

    services.messages.clear();
    services.colours = {QColor(255, 0, 0), std::nullopt, QColor(0, 0, 255)};
    KmlStyle edited;
    WhenShown<frmKML_Options>([&](frmKML_Options& d) {
        d.txtUTMZone->setText("-17");
        d.txtOpacity[0]->setText("50.5");  // halves to even: 50
        d.txtOpacity[1]->setText("0");
        d.picFill->click();                // red
        d.picGrid->click();                // cancelled: stays black
        d.picGrid->click();                // blue
        d.chkTransparent->setChecked(true);
        d.cmdOKButton->click();
    });
    const std::optional<KmlStyle> ok = frmKML_Options::Edit(KmlStyle{}, -9999, services);
    QVERIFY(ok);
    QCOMPARE(ok->zone, -17);
    QCOMPARE(ok->fillOpacity, 50.0);
    QCOMPARE(ok->lineOpacity, 0.0);
    QCOMPARE(ok->fillColor, General_Utilities::Rgb(255, 0, 0));
    QCOMPARE(ok->lineColor, General_Utilities::Rgb(0, 0, 255));
    QVERIFY(ok->blankInvalid);
    QVERIFY(services.messages.isEmpty());

    WhenShown<frmKML_Options>([](frmKML_Options& d) {
        d.txtUTMZone->setText("5");
        d.cmdCancelButton->click();
    });
    QVERIFY(!frmKML_Options::Edit(KmlStyle{}, -9999, services));
}

// Results mode: the save dialog starts in the project folder, the options are stored in the session,
// the file holds one placemark per cell and the message counts them; the window's caption is back.
// A second export starts the save dialog at the file written.
void ExportDialogsTest::kmlCommand() {
    SampleSession s;
    const auto file = s.File();
    QVERIFY(file);
    ViewerSettings settings;
    settings.WorldX = 350000;
    settings.WorldY = 4000000;
    const PlanView::PlanGeometry geometry(file, PlanView::LayoutOptionsOf(settings));
    const std::vector<PlanView::CellPolygon> cells =
        PlanView::BuildCellPolygons(geometry, PlanView::BathymetryLayers(*file, 2));
    QVERIFY(!cells.empty());

    PlanKmlRequest request;
    request.results = true;
    request.cells = cells;
    request.range = {10, 25, false};
    request.parameter = 2;
    request.layerOption = PlanView::LayerOption::Specified;
    request.layerText = "3";
    request.timeText = "169.000";
    const QString path = TestOutput("plan-sample-command.kml");
    fs::remove(path.toStdString());
    s.services.paths = {path, path};
    s.session.ProjectFolder = s.dir.Path().string() + "/";
    std::string last;
    for (int round = 0; round < 2; ++round) {
        WhenShown<frmKML_Options>([](frmKML_Options& d) {
            d.txtUTMZone->setText("17");
            d.txtOpacity[0]->setText("30");
            d.cmdOKButton->click();
        });
        const Outcome done = ExportPlanKml(&s.window, s.session, s.services, request, last);
        QVERIFY2(done.IsOk(), done.Message().c_str());
    }
    QCOMPARE(s.services.dialogs.size(), 2);
    const QString filter = " | KML files (*.KML)|*.kml|All Files (*.*)|*.*";
    QCOMPARE(s.services.dialogs[0], "save: Export Model to KML File @ " + QString::fromStdString(s.session.ProjectFolder) + filter);
    QCOMPARE(s.services.dialogs[1], "save: Export Model to KML File @ " + path + filter);
    QCOMPARE(last, path.toStdString());
    QCOMPARE(s.session.Options.Kml.Zone, 17);
    QCOMPARE(s.session.Settings.Opacity, int16_t(30));
    QCOMPARE(s.window.windowTitle(), QString("Plan View"));
    const QString expected = "Created a KML file with " + QString::number(cells.size()) + " elements.";
    QCOMPARE(s.services.messages, (QStringList{expected, expected}));
    const std::string text = ReadText(path.toStdString());
    QVERIFY(text.find("QXSIM\nLayer K = 3\nTemperature ") != std::string::npos);
    QVERIFY(text.find("Range: 10 to 25\nTime:169.000") != std::string::npos);
    size_t placemarks = 0;
    for (size_t at = text.find("<Placemark>"); at != std::string::npos; at = text.find("<Placemark>", at + 1)) ++placemarks;
    QCOMPARE(placemarks, cells.size());
}

// Results mode without a parameter is refused before any dialog; a cancelled save dialog or options
// dialog writes nothing (the chosen path is kept); a file that cannot be written is told.
void ExportDialogsTest::kmlRefusalsAndCancels() {
    SampleSession s;
    std::vector<PlanView::CellPolygon> cells(1);
    PlanKmlRequest request;
    request.results = true;
    request.cells = cells;
    std::string last;
    Outcome o = ExportPlanKml(&s.window, s.session, s.services, request, last);
    QVERIFY(o.IsFailure());
    QVERIFY(s.services.dialogs.isEmpty());
    QCOMPARE(s.services.messages.size(), 1);

    request.results = false;
    s.services.messages.clear();
    o = ExportPlanKml(&s.window, s.session, s.services, request, last);  // no path queued: cancelled
    QVERIFY(o.IsCancelled());
    QVERIFY(last.empty());

    const std::string path = (s.dir.Path() / "grid.kml").string();
    s.services.paths = {QString::fromStdString(path)};
    WhenShown<frmKML_Options>([](frmKML_Options& d) { d.cmdCancelButton->click(); });
    o = ExportPlanKml(&s.window, s.session, s.services, request, last);
    QVERIFY(o.IsCancelled());
    QCOMPARE(last, path);
    QVERIFY(!fs::exists(path));
    QVERIFY(s.services.messages.isEmpty());

    const std::string bad = (s.dir.Path() / "missing" / "grid.kml").string();
    s.services.paths = {QString::fromStdString(bad)};
    WhenShown<frmKML_Options>([](frmKML_Options& d) { d.cmdOKButton->click(); });
    o = ExportPlanKml(&s.window, s.session, s.services, request, last);
    QVERIFY(o.IsFailure());
    QCOMPARE(s.services.messages.size(), 1);
    QVERIFY(s.services.messages[0].contains("grid.kml"));
    QVERIFY(!s.services.messages[0].startsWith("Created"));
}

// "Skip Every" n keeps the first selected step and every n-th: 7 selected with n = 3 give the 1st,
// 3rd and 6th; n of 0 or 1 keeps all; unselected steps are never flagged. One flag more than steps.
void ExportDialogsTest::tecplotSkipEveryFlags() {
    struct Case {
        std::vector<bool> selected;
        int skip;
        std::vector<int> flagged;
    };
    const std::vector<bool> seven(7, true);
    const std::vector<bool> spread = {false, true, true, false, true, true, true, false, true};
    const Case cases[] = {
        {seven, 3, {0, 2, 5}},        {seven, 1, {0, 1, 2, 3, 4, 5, 6}}, {seven, 0, {0, 1, 2, 3, 4, 5, 6}},
        {seven, 6, {0, 5}},           {spread, 3, {1, 4, 8}},            {spread, 2, {1, 2, 5, 8}},
        {std::vector<bool>(4, false), 3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<bool> flags = frmTecplot_Options::ExportFlags(c.selected, c.skip);
        QCOMPARE(flags.size(), c.selected.size() + 1);
        QCOMPARE(FlaggedIndices(flags), c.flagged);
    }
}

// The dialog on the sample: the lists, "# Zones" as the selection and "Skip Every" change, the skip
// box's checks, and Export's refusals, a cancelled save dialog, a failing writer, and success.
void ExportDialogsTest::tecplotDialog() {
    SampleSession s;
    const auto file = s.File();
    QVERIFY(file && file->SnapshotCount() >= 7);
    struct Call {
        std::string path;
        std::vector<bool> flags;
        int position;
    };
    std::vector<Call> calls;
    Outcome next = Outcome::FileError("out.plt: the disk is full.");
    const auto exporter = [&](const std::string& path, const std::vector<bool>& flags, int position) {
        calls.push_back({path, flags, position});
        return next;
    };
    QStringList questions;
    bool answer = false;
    const auto confirm = [&](QWidget*, const QString& q) {
        questions << q;
        return answer;
    };
    frmTecplot_Options d(*file, 2, exporter, s.services, confirm);
    d.show();
    QCOMPARE(d.windowTitle(), QString("TecPlot Export Options"));
    QCOMPARE(d.TimeList->count(), static_cast<int>(file->SnapshotCount()));
    QCOMPARE(d.TimeList->item(0)->text(), QString::fromStdString(General_Utilities::FormatGrouped(file->SnapshotJday(0), 3)));
    QCOMPARE(d.lstParameter->item(0)->text(), QString("Horizontal Velocity"));
    QCOMPARE(Selected(d.lstParameter), QStringList{"Temperature"});  // the previous export's
    QCOMPARE(d.lblZones->text(), QString("0"));

    // Export with nothing chosen is refused before the save dialog.
    d.cmdExportButton->click();
    QCOMPARE(s.services.messages, QStringList{"Choose at least one time step to export."});
    d.cmdClearParamSelections->click();
    for (int t = 0; t < 7; ++t) d.TimeList->item(t)->setSelected(true);
    QCOMPARE(d.lblZones->text(), QString("7"));
    s.services.messages.clear();
    d.cmdExportButton->click();
    QCOMPARE(s.services.messages, QStringList{"Choose the parameter to export from the list of parameters."});
    QVERIFY(s.services.dialogs.isEmpty() && calls.empty());

    d.txtSkip->setText("3");
    d.chkSkip->click();
    QCOMPARE(d.lblZones->text(), QString("3"));
    QCOMPARE(FlaggedIndices(d.Flags()), (std::vector<int>{0, 2, 5}));
    // A skip that is no number is told and changes nothing; one out of range is asked about.
    s.services.messages.clear();
    d.txtSkip->setText("abc");
    QTest::keyClick(d.txtSkip, Qt::Key_Return);
    QCOMPARE(s.services.messages, QStringList{"The parameter must be numeric!  Try again."});
    QCOMPARE(d.lblZones->text(), QString("3"));
    d.txtSkip->setText("2000");
    QTest::keyClick(d.txtSkip, Qt::Key_Return);
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions[0].contains("between"));
    QCOMPARE(d.lblZones->text(), QString("3"));
    answer = true;
    QTest::keyClick(d.txtSkip, Qt::Key_Enter);
    QCOMPARE(d.lblZones->text(), QString("1"));
    d.txtSkip->setText("0");
    QTest::keyClick(d.txtSkip, Qt::Key_Return);
    QCOMPARE(d.lblZones->text(), QString("7"));

    d.cmdAllNoneButton->click();
    QCOMPARE(d.cmdAllNoneButton->text(), QString("None"));
    QCOMPARE(d.lblZones->text(), QString::number(file->SnapshotCount()));
    d.cmdAllNoneButton->click();
    QCOMPARE(d.cmdAllNoneButton->text(), QString("All"));
    QCOMPARE(d.lblZones->text(), QString("0"));
    d.TimeList->item(1)->setSelected(true);
    d.lstParameter->item(2)->setSelected(true);

    // The save dialog cancelled, then a writer that fails: told, the dialog stays open.
    s.services.messages.clear();
    d.cmdExportButton->click();
    QCOMPARE(s.services.dialogs, QStringList{"save: Export Tecplot @  | Tecplot Files (*.plt)|*.plt|All Files (*.*)|*.*"});
    QVERIFY(calls.empty() && d.isVisible());
    s.services.paths = {QString("/tmp/out.plt")};
    d.cmdExportButton->click();
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].path, std::string("/tmp/out.plt"));
    QCOMPARE(calls[0].position, 2);
    QCOMPARE(FlaggedIndices(calls[0].flags), std::vector<int>{1});
    QCOMPARE(s.services.messages, QStringList{"An error occurred during this operation!\nout.plt: the disk is full."});
    QVERIFY(d.isVisible() && !d.Exported());

    next = Outcome::Ok();
    s.services.paths = {QString("/tmp/out.plt")};
    d.cmdExportButton->click();
    QVERIFY(d.Exported() && !d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));

    // A double click on a time step closes the dialog without writing.
    calls.clear();
    frmTecplot_Options d2(*file, 0, exporter, s.services, confirm);
    d2.show();
    QCOMPARE(Selected(d2.lstParameter), QStringList{"Horizontal Velocity"});
    emit d2.TimeList->itemDoubleClicked(d2.TimeList->item(0));
    QVERIFY(!d2.isVisible() && !d2.Exported() && calls.empty());
}

// The command on slot 1: all steps of temperature written by the Tecplot writer into a new file; the
// parameter is remembered for the next export. An empty slot is refused with a message.
void ExportDialogsTest::tecplotCommandWritesTheFile() {
    SampleSession s;
    const QString path = TestOutput("plan-sample-temperature.plt");
    fs::remove(path.toStdString());
    s.services.paths = {path};
    WhenShown<frmTecplot_Options>([](frmTecplot_Options& d) {
        d.cmdAllNone();
        d.lstParameter->item(2)->setSelected(true);
        d.cmdExport();
    });
    const Outcome o = ExportPlanTecplot(&s.window, s.session, s.services);
    QVERIFY2(o.IsOk(), o.Message().c_str());
    QCOMPARE(s.session.Options.TecplotParameter, int16_t(2));
    const std::string text = ReadText(path.toStdString());
    QVERIFY(text.rfind("TITLE = \"DATA SET TITLE\"\r\n", 0) == 0);
    size_t zones = 0;
    for (size_t at = text.find("\nZone N="); at != std::string::npos; at = text.find("\nZone N=", at + 1)) ++zones;
    const auto file = s.File();
    QCOMPARE(zones, static_cast<size_t>(file->SnapshotCount() * file->NBR()));

    s.services.messages.clear();
    QVERIFY(ExportPlanTecplot(&s.window, s.session, s.services, 3).IsFailure());
    QCOMPARE(s.services.messages.size(), 1);
}

QX_PLAN_WINDOW_TEST(ExportDialogsTest);

#include "ExportDialogsTest.moc"
