// "Graphic as Bitmap" and the export every view runs: the dialog's boxes, its refusals, and a chart
// of the engine written in all six formats. One file of each format stays in test-output/ of the
// build folder for other programs to open.
#include <uwmf.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "DialogParts.h"
#include "ExportPlotBitmap.h"
#include "FileText.h"
#include "ImageCodecs.h"
#include "SamplePlot.h"
#include "ScriptedServices.h"
#include "frmQX_ExportBitmap.h"

namespace fs = std::filesystem;
using namespace ExportBitmap;

namespace {

// 864 x 624 pixels at 96 dots per inch is a 9 x 6.5-inch page, the same page `SamplePage` gives.
ExportSettings TimeSeriesProposal() {
    ExportSettings s;
    s.ExportFileName = "/data/run1/TS_sample.png";
    s.ExportDpi = 96;
    s.ExportWidthPx = 864;
    s.ExportHeightPx = 624;
    return s;
}

// `Paint` stands in for a view: it draws the sample plot at whatever size it is asked for and
// always succeeds.
PlotExport SamplePage() {
    PlotExport plot;
    plot.DefaultName = TimeSeriesDefaultName("/data/run1/sample.qxl");
    plot.PageWidth = 9;
    plot.PageHeight = 6.5;
    plot.Paint = [](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture&, double w, double h) {
        SamplePlot::DrawPlot(chart, w, h);
        return Outcome::Ok();
    };
    return plot;
}

// Dark pixels of the image, on every other row and column.
int Dark(const QImage& image) {
    // Sampling a quarter of the pixels still measures how much ink the plot has. Lossy formats are
    // compared by this count instead of pixel by pixel.
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 96) ++n;
    return n;
}

}  // namespace

class ExportDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void dialogArithmetic();
    void dialogRefusalsBrowseAndCancel();
    void exportsSixFormats();
    void cancelledAndFailedExports();
};

// Sizes follow resolution times page: 300 dpi gives 9 x 300 = 2700 by 6.5 x 300 = 1950. Width 1000
// with the proportions locked gives 1000 x 624 / 864 ≈ 722.
void ExportDialogsTest::dialogArithmetic() {
    ScriptedServices services;
    frmQX_ExportBitmap dialog(TimeSeriesProposal(), services);
    QCOMPARE(dialog.windowTitle(), QString("Graphic as Bitmap"));
    QStringList frames;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) frames << box->title();
    QVERIFY2(frames.contains("Export Information"), qPrintable(frames.join(", ")));  // spelt right
    QCOMPARE(dialog.cmbResolution->count(), 7);
    QCOMPARE(dialog.cmbResolution->currentText(), QString("96"));
    QCOMPARE(dialog.txtScaleX->text(), QString("864"));
    QCOMPARE(dialog.optFormat->checkedId(), 0);
    QVERIFY(dialog.ChkCProp->isChecked());
    QVERIFY(!dialog.bracket->isHidden());
    dialog.cmbResolution->setCurrentText("300");
    QCOMPARE(dialog.txtScaleX->text(), QString("2700"));
    QCOMPARE(dialog.txtScaleY->text(), QString("1950"));
    dialog.cmbResolution->setCurrentText("96");
    dialog.txtScaleX->setText("1000");
    dialog.ScaleLostFocus(true);
    QCOMPARE(dialog.txtScaleY->text(), QString("722"));
    dialog.ChkCProp->setChecked(false);
    QVERIFY(dialog.bracket->isHidden());
    dialog.txtScaleX->setText("25");
    // With the proportions unlocked, the spin buttons move the width from 25 to 30 and the height
    // from 14 to 10, each without touching the other.
    dialog.spnXUp->click();
    QCOMPARE(dialog.txtScaleX->text(), QString("30"));
    QCOMPARE(dialog.txtScaleY->text(), QString("722"));  // unlocked
    dialog.txtScaleY->setText("14");
    dialog.spnYDown->click();
    QCOMPARE(dialog.txtScaleY->text(), QString("10"));
    dialog.optFormat->button(1)->click();
    QCOMPARE(dialog.txtFileName->text(), QString("/data/run1/TS_sample.jpg"));
    dialog.txtScaleY->setText("500");
    // The scripted colour answer is queued before the click, so the colour button reads it as the
    // user's choice.
    services.colours.push_back(QColor(0, 0, 64));
    dialog.picBackColor->click();
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ExportSettings& out = dialog.Result();
    QCOMPARE(out.ExportFileName, std::string("/data/run1/TS_sample.jpg"));
    QCOMPARE(out.ExportDpi, int16_t{96});
    QCOMPARE(out.ExportWidthPx, 30);
    QCOMPARE(out.ExportHeightPx, 500);
    QCOMPARE(out.BackgroundColor, General_Utilities::Rgb(0, 0, 64));
}

void ExportDialogsTest::dialogRefusalsBrowseAndCancel() {
    ScriptedServices services;
    ExportSettings proposal = TimeSeriesProposal();
    proposal.ExportFileName = "/no/such/folder/plot.jpeg";
    frmQX_ExportBitmap dialog(proposal, services, nullptr, "/data/run1/output/");
    // Browse is expected to start in the output folder because the proposal's folder does not
    // exist, with the JPEG filter listed first.
    QCOMPARE(dialog.optFormat->checkedId(), 1);  // ".jpeg" is JPEG
    // The name's folder does not exist: Browse starts in the output folder, the name's format first.
    services.paths.push_back(QString("/data/run1/plot.GIF"));
    dialog.cmdBrowseButton->click();
    QCOMPARE(services.dialogs.last().left(40), QString("save: Export Bitmap @ /data/run1/output/"));
    QVERIFY(services.dialogs.last().contains("| JPEG (*.jpg)|*.jpg|PNG"));
    // The chosen extension comes back in lower case, yet the format buttons stay on JPEG.
    QCOMPARE(dialog.txtFileName->text(), QString("/data/run1/plot.gif"));
    QCOMPARE(dialog.optFormat->checkedId(), 1);  // the option buttons stay

    dialog.txtFileName->setText("  ");
    dialog.cmdOK();
    // The dialog refuses three inputs in turn: a blank name, a width of 5 as too small, and 25000
    // as larger than an image may be. It stays open throughout, so `result()` is still 0.
    QCOMPARE(services.messages.last(), QString("Please select a filename."));
    dialog.txtFileName->setText("/data/run1/plot.png");
    dialog.txtScaleX->setText("5");
    dialog.cmdOK();
    QCOMPARE(services.messages.last(), QString("Bad Image Size.  Try Again."));
    dialog.txtScaleX->setText("25000");
    dialog.cmdOK();
    QVERIFY(services.messages.last().contains("25000"));  // larger than an image may be
    QCOMPARE(dialog.result(), 0);
    dialog.cmdCancelButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void ExportDialogsTest::exportsSixFormats() {
    const fs::path out = fs::path(QX_TEST_OUTPUT);
    fs::create_directories(out);
    ScriptedServices services;
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    ExportSettings settings;  // as at program start
    // A resolution of 0 matches unset settings, so the export must propose its own.
    settings.ExportDpi = 0;
    const PlotExport plot = SamplePage();
    ExportSettings known;
    known.ExportDpi = 150;
    known.ExportWidthPx = 1350;
    known.ExportHeightPx = 975;
    QImage reference;
    // The reference is rendered once at the same 150 dpi and 1350 x 975 (9 x 150 by 6.5 x 150)
    // that every export chooses. The dark-pixel floor makes sure the plot actually drew something.
    QVERIFY(RenderChartImage(chart, plot.Paint, 9, 6.5, known, reference).IsOk());
    reference = reference.convertToFormat(QImage::Format_RGB32);
    const int referenceDark = Dark(reference);
    QVERIFY(referenceDark > 2000);
    for (const char* extension : {"png", "jpg", "gif", "bmp", "tif", "wmf"}) {
        std::string proposed;
        const fs::path target = out / (std::string("export-plot.") + extension);
        // The callback stands in for the dialog: it records the proposed name and answers with the
        // target file at fixed size and resolution.
        const Outcome o = ExportPlotBitmap(
            chart, settings, plot, services, nullptr,
            [&](const ExportSettings& p, const std::string&) -> std::optional<ExportSettings> {
                proposed = p.ExportFileName;
                ExportSettings chosen = p;
                chosen.ExportFileName = target.string();
                chosen.ExportDpi = 150;
                chosen.ExportWidthPx = 1350;
                chosen.ExportHeightPx = 975;
                return chosen;
            });
        QVERIFY2(o.IsOk(), o.Message().c_str());
        // Every export proposes PNG; the first the screen's resolution for the view's page.
        QVERIFY2(proposed.size() > 4 && proposed.substr(proposed.size() - 4) == ".png", proposed.c_str());
        QVERIFY(fs::exists(target));
        // The Qt image readers do not open WMF, so that file is checked only by parsing its
        // header.
        if (std::string(extension) == "wmf") {
            const std::string bytes = ReadAll(target);
            U_WMRPLACEABLE placeable{};
            U_WMRHEADER header{};
            QCOMPARE(wmfheader_get(bytes.data(), bytes.data() + bytes.size(), &placeable, &header),
                     int(U_SIZE_WMRHEADER));
            continue;
        }
        QImageReader reader(QString::fromStdString(target.string()));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), extension);
        QCOMPARE(image.size(), QSize(1350, 975));
        // JPEG keeps whole dots per inch, which read back as whole dots per metre.
        if (std::string(extension) != "gif")
            QVERIFY2(std::abs(image.dotsPerMeterX() - Imaging::DotsPerMeter(150)) <= 1, extension);
        // The known plot: the same pixels where the format keeps them, about as much ink otherwise.
        const std::string ext = extension;
        if (ext == "png" || ext == "bmp" || ext == "tif")
            QVERIFY2(image.convertToFormat(QImage::Format_RGB32) == reference, extension);
        else
            QVERIFY2(std::abs(Dark(image) - referenceDark) < referenceDark / 10, extension);
    }
    // The chosen settings are written back, so after the loop they hold the last target, the WMF
    // file.
    QCOMPARE(settings.ExportFileName, (out / "export-plot.wmf").string());
    QVERIFY(services.messages.isEmpty());
}

void ExportDialogsTest::cancelledAndFailedExports() {
    ScriptedServices services;
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    ExportSettings settings;
    settings.ExportFileName = "/data/run1/plot.jpg";
    // 30 dpi stands for an out-of-range resolution; the export must replace it before the dialog
    // opens.
    settings.ExportDpi = 30;  // below 50: the screen's resolution again
    // The real dialog, cancelled by its user.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<frmQX_ExportBitmap*>(QApplication::activeModalWidget())) {
            QCOMPARE(dialog->txtFileName->text(), QString("/data/run1/plot.png"));
            dialog->cmdCancelButton->click();
        }
    });
    const Outcome cancelled = ExportPlotBitmap(chart, settings, SamplePage(), services);
    QVERIFY(cancelled.IsCancelled());
    QVERIFY(settings.ExportDpi >= 50);
    // The proposed width is the 9-inch page at whatever screen resolution replaced 30.
    QCOMPARE(settings.ExportWidthPx, int32_t(std::lround(settings.ExportDpi * 9.0)));
    QVERIFY(services.messages.isEmpty());

    const Outcome failed =
        ExportPlotBitmap(chart, settings, SamplePage(), services, nullptr,
                         [](const ExportSettings& p, const std::string&) -> std::optional<ExportSettings> {
                             ExportSettings chosen = p;
                             chosen.ExportFileName = "/no/such/folder/plot.png";
                             return chosen;
                         });
    // Writing into a missing folder must fail with exactly one message, and that message names the
    // path.
    QVERIFY(failed.IsFailure());
    QCOMPARE(services.messages.size(), 1);
    QVERIFY(services.messages[0].startsWith("Error generating BITMAP.  Aborting\n"));
    QVERIFY(services.messages[0].contains("/no/such/folder/plot.png"));
}

// Returns a new test object whose private slots QtTest runs as the test functions.
std::unique_ptr<QObject> ExportDialogTests() {
    return std::make_unique<ExportDialogsTest>();
}

#include "ExportDialogsTest.moc"
