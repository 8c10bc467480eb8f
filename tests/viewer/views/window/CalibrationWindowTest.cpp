// The calibration summary under the offscreen platform, opened from the main window on the sample file
// with the measured samples of examples/ as a user opens it: Compute, the statistics, the pages, their
// scrolling, grid and X axis, an exported page, the printed pages, the headwater chart with its date
// axis and series text, the saved statistics (a failed save first), and closing; pictures of a page
// and of the headwater chart go to test-output/.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "Formatting.h"
#include "PlotView.h"
#include "ScriptedPrompts.h"
#include "ScriptedServices.h"
#include "TempDir.h"
#include "WindowTestSupport.h"
#include "frmAxisDateOptions.h"
#include "frmAxisOptions.h"
#include "frmCalib_Sum.h"
#include "frmExportGraphicsFilename.h"
#include "frmHeadwaterChart.h"
#include "frmZE_Vuzo.h"

namespace fs = std::filesystem;

namespace {

const QString kExamples = QString(QX_SOURCE_DIR) + "/examples/";

// The main window on the sample file, the project's folder taking the exports and the comparison file.
struct CalibrationViewer : Viewer {
    CalibrationViewer() : Viewer(kExamples + "sample.qxl") { session.ProjectFolder = dir.Path().string() + "/"; }
    // The measured samples, as the measured-data dialog loads them (another headwater file when given).
    bool LoadMeasured(const std::string& headwater = {}) {
        session.Settings.CompareFile = (kExamples + "sample_profiles.npt").toStdString();
        session.Settings.HeadwaterFile =
            headwater.empty() ? (kExamples + "sample_headwater.npt").toStdString() : headwater;
        const bool loaded = session.LoadCompareFile(session.Settings.StartYear) &&
                            session.LoadHeadwaterFile(session.Settings.StartYear);
        window.Refresh();
        return loaded;
    }
};

}  // namespace

class CalibrationWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void fromTheMainWindow();
    void withoutMeasuredDataTheButtonIsOff();
    void statisticsHeadingsStandOverTheirValues();
    void aMissingHeadwaterElevationIsLeftOut();
    void aComparisonLeavesTheOtherSeriesLinesAsTheyWere();
};

// Every heading of the statistics list stands in the column of its values, on every line of both
// parameters. (Fixed tab stops of 8 put "Br" and "Seg" a column left: the date " YYYY-MM-DD HHMM"
// fills two cells where its heading does not.)
void CalibrationWindowTest::statisticsHeadingsStandOverTheirValues() {
    CalibrationViewer v;
    QVERIFY(v.LoadMeasured());
    bool ran = false;
    WhenShown<frmCalib_Sum>([&](frmCalib_Sum& w) {
        ran = true;
        w.lstParameters->selectAll();
        QTest::mouseClick(w.cmdGo, Qt::LeftButton);
        // The left edge of each field after the first: where the text after each tab begins.
        const auto fieldStarts = [&w](const QTextBlock& block) {
            QList<int> x;
            const QString text = block.text();
            for (qsizetype i = text.indexOf('\t'); i >= 0; i = text.indexOf('\t', i + 1)) {
                QTextCursor at(w.txtDebug->document());
                at.setPosition(block.position() + static_cast<int>(i) + 1);
                x.append(w.txtDebug->cursorRect(at).left());
            }
            return x;
        };
        int headings = 0, lines = 0;
        for (QTextBlock b = w.txtDebug->document()->begin(); b.isValid(); b = b.next()) {
            if (!b.text().startsWith("   RM\t")) continue;
            ++headings;
            const QList<int> columns = fieldStarts(b);
            QCOMPARE(columns.size(), 6);
            for (QTextBlock line = b.next(); line.isValid() && !line.text().startsWith("  \t"); line = line.next()) {
                ++lines;
                QCOMPARE(fieldStarts(line), columns);
            }
        }
        QCOMPARE(headings, 2);
        QCOMPARE(lines, 32);
        QVERIFY(w.grab().save(TestOutput("calibration_statistics.png")));
        // The text itself is the saved text, tabs and all.
        QCOMPARE(w.txtDebug->toPlainText(), QString::fromStdString(w.Result().statisticsText).replace("\r\n", "\n"));
        w.accept();
    });
    QTest::mouseClick(v.window.pictureButtons[Pictures::kCalibStats], Qt::LeftButton);
    QVERIFY(ran);
}

// The sample's headwater file (feet) with one elevation written as -999: the point is no water level.
// The chart leaves it out, its statistics are those of the other 97 points, and its notes say so.
void CalibrationWindowTest::aMissingHeadwaterElevationIsLeftOut() {
    CalibrationViewer v;
    std::string text = ReadText((kExamples + "sample_headwater.npt").toStdString());
    const std::string line = "\n125.50   318.362\n";
    const size_t at = text.find(line);
    QVERIFY(at != std::string::npos);
    const fs::path whole = v.dir.Path() / "headwater_whole.npt", missing = v.dir.Path() / "headwater_missing.npt";
    std::ofstream(missing, std::ios::binary) << std::string(text).replace(at, line.size(), "\n125.50   -999\n");
    std::ofstream(whole, std::ios::binary) << std::string(text).replace(at, line.size(), "\n");
    QCOMPARE(v.session.Settings.HWELUnits, int16_t{0});  // feet, as the sample is written

    // What the comparison shows without that line at all.
    std::array<std::string, 4> without;
    QVERIFY(v.LoadMeasured(whole.string()));
    WhenShown<frmCalib_Sum>([&](frmCalib_Sum& w) {
        WhenShown<frmHeadwaterChart>([&](frmHeadwaterChart& c) {
            without = c.Notes();
            c.accept();
        });
        QVERIFY(w.CompareElevations());
        w.accept();
    });
    QTest::mouseClick(v.window.pictureButtons[Pictures::kCalibStats], Qt::LeftButton);
    QVERIFY(without[0].rfind("Average Absolute Delta: ", 0) == 0);

    QVERIFY(v.LoadMeasured(missing.string()));
    QCOMPARE(v.session.Headwater.date.size(), size_t{98});  // the reader keeps the mark as a value
    bool shown = false;
    WhenShown<frmCalib_Sum>([&](frmCalib_Sum& w) {
        WhenShown<frmHeadwaterChart>([&](frmHeadwaterChart& c) {
            shown = true;
            QCOMPARE(v.session.Chart.SeriesChart.Series[6].nPoints, 97);
            for (size_t i = 0; i < 3; ++i) QCOMPARE(c.Notes()[i], without[i]);
            QCOMPARE(c.Notes()[3], std::string("   Left out: 1 of 98 measured elevations, -999 or less (missing)"));
            QTest::qWait(30);
            QVERIFY(c.grab().save(TestOutput("calibration_headwater_missing.png")));
            c.accept();
        });
        QVERIFY(w.CompareElevations());
        QVERIFY2(v.services.messages.isEmpty(), qPrintable(v.services.messages.join("\n")));
        w.accept();
    });
    QTest::mouseClick(v.window.pictureButtons[Pictures::kCalibStats], Qt::LeftButton);
    QVERIFY(shown);
}

// "Compare Elevations" draws its two series as lines 6 and 7 of the series list in styles of its own;
// every line, those two among them, keeps the colour, width, pattern, symbol and legend the time series
// draws with (and the settings file keeps at exit). Lines 6 and 7 carry styles a user set.
void CalibrationWindowTest::aComparisonLeavesTheOtherSeriesLinesAsTheyWere() {
    CalibrationViewer v;
    QVERIFY(v.LoadMeasured());
    SeriesList& lines = v.session.Chart.SeriesChart.Series;
    QVERIFY(lines.size() > 10);
    for (size_t i : {size_t(Calibration::kMeasuredSeries), size_t(Calibration::kModelSeries)}) {
        SeriesStyle& style = lines[i].MainStyle;
        style.MainLine.LineColor = 0x00AA33 + static_cast<Colour>(i);
        style.MainLine.LineThickness = 0.005f * static_cast<float>(i);
        style.MainLine.LinePattern = 3;
        style.ShowSymbols = true;
        style.MainSymbol.Symbol = 4;
        lines[i].Legend = "Mine " + std::to_string(i);
    }
    const SeriesList before = lines;
    bool shown = false;
    WhenShown<frmCalib_Sum>([&](frmCalib_Sum& w) {
        WhenShown<frmHeadwaterChart>([&](frmHeadwaterChart& c) {
            shown = true;
            // The chart draws the comparison's own styles.
            const SeriesStyle& measured = lines[size_t(Calibration::kMeasuredSeries)].MainStyle;
            QCOMPARE(measured.MainLine.LineColor, General_Utilities::ColorBlue);
            QVERIFY(!measured.ShowSymbols);
            QCOMPARE(lines[size_t(Calibration::kModelSeries)].MainStyle.MainLine.LineColor,
                     General_Utilities::ColorRed);
            c.accept();
        });
        QVERIFY(w.CompareElevations());
        w.accept();
    });
    QTest::mouseClick(v.window.pictureButtons[Pictures::kCalibStats], Qt::LeftButton);
    QVERIFY(shown);
    for (size_t i = 1; i <= 10; ++i) {
        const SeriesStyle& style = lines[i].MainStyle;
        const SeriesStyle& was = before[i].MainStyle;
        const QByteArray line = QString("line %1").arg(i).toUtf8();
        QVERIFY2(style.MainLine.LineColor == was.MainLine.LineColor, line);
        QVERIFY2(style.MainLine.LineThickness == was.MainLine.LineThickness, line);
        QVERIFY2(style.MainLine.LinePattern == was.MainLine.LinePattern, line);
        QVERIFY2(style.LineType == was.LineType, line);
        QVERIFY2(style.ShowSymbols == was.ShowSymbols && style.MainSymbol.Symbol == was.MainSymbol.Symbol,
                 line);
        QVERIFY2(lines[i].Legend == before[i].Legend, line);
        QVERIFY2(!lines[i].Show && !lines[i].InUse, line);
    }
}

void CalibrationWindowTest::withoutMeasuredDataTheButtonIsOff() {
    CalibrationViewer v;
    QVERIFY(v.session.ViewsEnabled());
    QVERIFY(!v.window.pictureButtons[Pictures::kCalibStats]->isEnabled());
}

void CalibrationWindowTest::fromTheMainWindow() {
    CalibrationViewer v;
    QVERIFY(v.LoadMeasured());
    QToolButton* button = v.window.pictureButtons[Pictures::kCalibStats];
    QVERIFY(button->isEnabled());
    v.session.Page.bShowBorder = true;
    bool ran = false;
    WhenShown<frmCalib_Sum>([&](frmCalib_Sum& w) {
        ran = true;
        QVERIFY(!button->isEnabled());  // while the window is up
        QCOMPARE(w.windowTitle(), QString("RI_Daza Calibration Summary"));
        QVERIFY(!v.session.Page.bShowBorder);
        QCOMPARE(w.lstParameters->count(), 2);
        QCOMPARE(w.lstParameters->item(0)->text(), QString("Temperature"));
        QVERIFY(!w.cmdGo->isEnabled() && !w.cmdSaveStats->isEnabled() && !w.cmdShowPlots[0]->isEnabled());
        QVERIFY(w.cmdCompareHeadwaters->isEnabled());
        w.lstParameters->selectAll();
        QVERIFY(w.cmdGo->isEnabled());
        w.AskYesNo = [](const QString&) { return true; };

        QTest::mouseClick(w.cmdGo, Qt::LeftButton);
        const Calibration::Summary& s = w.Result();
        QCOMPARE(s.plotList.size(), size_t{32});  // 16 profiles under each of two parameters
        QCOMPARE(s.pages, 4);
        const QString text = w.txtDebug->toPlainText();
        QVERIFY(text.startsWith("------------------------------ Temperature ------------------------------"));
        QVERIFY(!text.contains("NA"));
        QVERIFY(fs::file_size(v.dir.Path() / "QX_Comparison.dat") > 1000);
        // The comparison file is the last data file written, which the series export offers.
        QCOMPARE(v.session.Chart.LastDataFileName, (v.dir.Path() / "QX_Comparison.dat").string());
        QVERIFY(w.cmdSaveStats->isEnabled() && w.cmdShowPlots[0]->isEnabled());
        QVERIFY(v.services.messages.isEmpty());

        // The pages: shown, scrolled, the grid and the X axis. The elevation axis kept from before, in
        // single precision as the file's elevations are.
        ValueAxis& kept = v.session.Options.ProfileY;
        kept.MaxValue = 123.4f, kept.MinValue = 55.25f, kept.MajorInc = 7.2f;
        QTest::mouseClick(w.cmdShowPlots[0], Qt::LeftButton);
        QVERIFY(w.PagesShown());
        QCOMPARE(w.cmdSaveStats->text(), QString("Export Plots"));
        QVERIFY(w.cmdShowPlots[1]->isVisible() && w.framePages->isVisible());
        QCOMPARE(w.scrlPage->maximum(), 4);
        // The elevation boxes show the shortest texts that read back as the axis' values.
        QCOMPARE(w.txtZScale[0]->text(), QString("123.4"));
        QCOMPARE(w.txtZScale[2]->text(), QString("7.2"));
        const ValueAxis& elevation = v.session.Options.ProfileY;
        const double boxed[] = {elevation.MaxValue, elevation.MinValue, elevation.MajorInc};
        for (size_t i = 0; i < 3; ++i) {
            const std::string box = w.txtZScale[i]->text().toStdString();
            QCOMPARE(box, General_Utilities::ShortestText(static_cast<float>(boxed[i])));
            QCOMPARE(static_cast<float>(General_Utilities::Val(box)), static_cast<float>(boxed[i]));
        }
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("calibration_page.png")));
        // Page 3 holds the oxygen entries, drawn as oxygen.
        QCOMPARE(w.Result().plotColumn[16], 1);
        w.scrlPage->setValue(3);
        QTest::qWait(30);
        QVERIFY(w.grab().save(TestOutput("calibration_page3.png")));
        w.scrlPage->setValue(2);
        QCOMPARE(w.CurrentPage(), 2);
        QVERIFY(w.scrlPage->isEnabled());
        w.chkGrid->click();
        QVERIFY(v.session.Options.ProfileX.ShowGrid && v.session.Options.ProfileY.ShowGrid);
        QString caption;
        WhenShown<frmAxisOptions>([&caption](frmAxisOptions& d) {
            caption = d.windowTitle();
            if (d.Check3D1->isChecked()) d.Check3D1->click();
            d.txtScaling[0]->setText("24");
            d.txtScaling[1]->setText("8");
            d.cmdOKButton->click();
        });
        QVERIFY(w.EditXAxis());
        QCOMPARE(caption, QString("X Axis Labeling Options"));
        QCOMPARE(v.session.Parameters.Row(2).Max, 24.0f);
        QCOMPARE(v.session.Options.ProfileX.MaxValue, 24.0);
        // A bad elevation box is told and keeps the focus.
        w.txtZScale[0]->setText("abc");
        QVERIFY(!w.CheckElevationBox(0));
        QCOMPARE(v.services.messages.takeLast(), QString("Bad Elevation Scaling Parameter!  Try again."));
        w.txtZScale[0]->setText("100");

        // A page exported, then every page printed.
        const QString emf = QString::fromStdString((v.dir.Path() / "page2.emf").string());
        QString proposed;
        WhenShown<frmExportGraphicsFilename>([&](frmExportGraphicsFilename& d) {
            proposed = d.txtFile->text();
            d.txtFile->setText(emf);
            d.cmdOKButton->click();
        });
        QVERIFY(w.ExportPlots());
        QVERIFY2(proposed.endsWith("Calib_" + QString::fromStdString(v.session.Parameters.Row(2).ShortName) +
                                   "_Pg2.EMF"),
                 qPrintable(proposed));
        QVERIFY(fs::file_size(emf.toStdString()) > 1000);
        QVERIFY(!v.session.Page.bShowBorder);
        QVERIFY(w.PrintPlots());
        QVERIFY(fs::file_size(v.dir.Path() / "printed.pdf") > 4000);
        fs::copy_file(v.dir.Path() / "printed.pdf", TestOutput("calibration_printed.pdf").toStdString(),
                      fs::copy_options::overwrite_existing);

        // The headwater comparison in its chart window.
        WhenShown<frmHeadwaterChart>([&](frmHeadwaterChart& c) {
            QCOMPARE(v.session.Chart.SeriesChart.Series[6].Legend, std::string("Measured"));
            QVERIFY(v.session.Chart.SeriesChart.Series[7].nPoints == 50);
            QTest::qWait(30);
            QVERIFY(c.grab().save(TestOutput("calibration_headwater.png")));
            WhenShown<frmAxisDateOptions>([](frmAxisDateOptions& d) { d.cmdOKButton->click(); });
            QVERIFY(c.EditDateAxis());
            const QString series = QString::fromStdString((v.dir.Path() / "headwater.txt").string());
            v.services.paths.push_back(series);
            QVERIFY(c.ExportSeries());
            const std::string written = ReadText(series.toStdString());
            QVERIFY2(written.find("-20") != std::string::npos && written.find(":00") != std::string::npos,
                     written.substr(0, 200).c_str());
            c.accept();
        });
        QVERIFY(w.CompareElevations());
        QVERIFY2(v.services.messages.isEmpty(), qPrintable(v.services.messages.join("\n")));

        // Statistics saved: a folder in the file's place is told and the text stays; then saved.
        QTest::mouseClick(w.cmdShowPlots[0], Qt::LeftButton);
        QVERIFY(!w.PagesShown());
        QCOMPARE(w.cmdShowPlots[0]->text(), QString("Show Plots"));
        const fs::path taken = v.dir.Path() / "taken.dat";
        fs::create_directory(taken);
        v.services.paths.push_back(QString::fromStdString(taken.string()));
        QVERIFY(w.SaveStatistics().IsFailure());
        QVERIFY(v.services.messages.takeLast().contains(QString::fromStdString(taken.string())));
        const fs::path saved = v.dir.Path() / "stats.dat";
        v.services.paths.push_back(QString::fromStdString(saved.string()));
        QTest::mouseClick(w.cmdSaveStats, Qt::LeftButton);
        // The text as shown, with CR LF line ends throughout.
        const std::string written = ReadText(saved);
        QCOMPARE(QString::fromStdString(written), QString(text).replace("\n", "\r\n") + "\r\n");
        QCOMPARE(written, w.Result().statisticsText + "\r\n");

        // Nothing selected: Compute pairs, and there is no page to show.
        w.lstParameters->clearSelection();
        QVERIFY(w.cmdGo->isEnabled());
        QTest::mouseClick(w.cmdGo, Qt::LeftButton);
        QCOMPARE(w.Result().pages, 0);
        QVERIFY(w.cmdSaveStats->isEnabled() && !w.cmdShowPlots[0]->isEnabled());
        w.ShowPlots();
        QVERIFY(!w.PagesShown());
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(button->isEnabled());
    QVERIFY(v.session.Page.bShowBorder);  // back as it was before the window
}

std::vector<std::unique_ptr<QObject>> CalibrationWindowTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<CalibrationWindowTest>());
    return tests;
}

#include "CalibrationWindowTest.moc"
