// The line, polygon, series-format and axis dialogs: OK hands back the edited style, Cancel nothing,
// and refusals keep the dialog open with a message that names the box.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "DialogParts.h"
#include "Formatting.h"
#include "LineStyleDialogs.h"
#include "ScriptedServices.h"
#include "frmAxisDateOptions.h"
#include "frmAxisOptions.h"
#include "frmAxisOptionsScale.h"
#include "frmLineFormat.h"

namespace {

// A line style with the given thickness and pattern and a fixed colour, Rgb(0, 0, 200), so each
// dialog opens on known values.
LineStyle Line(float thickness, int pattern = 0) {
    LineStyle s;
    s.LineThickness = thickness;
    s.LinePattern = pattern;
    s.LineColor = General_Utilities::Rgb(0, 0, 200);
    return s;
}

// Pixels of the image that are not white.
int Inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

// An axis record with known bounds, steps, title and label fonts; ConvSlope 1 makes the shown
// values equal the stored ones, and the main line is 0.015 thick.
ValueAxis Axis(double min, double max, double major, double minor) {
    ValueAxis a;
    a.MinValue = min;
    a.MaxValue = max;
    a.MajorInc = major;
    a.MinorInc = minor;
    a.LabelDecimals = -999;
    a.ConvSlope = 1;
    a.Title.Caption = "Temperature (C)";
    a.Title.TextFont = "Arial";
    a.Title.TextSize = 10;
    a.Label.TextFont = "Arial";
    a.Label.TextSize = 8;
    a.MainLine = Line(0.015f);
    return a;
}

}  // namespace

// Each slot builds a dialog on a ScriptedServices, drives its controls or handlers directly, and
// checks the texts, the result code and the record that Result() returns.
class StyleDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void linePropOkCancelAndRefusal();
    void polyPropPalettesAndLastColours();
    void lineFormatSpinsBandsAndOk();
    void axisOptionsOkRefusalAndDefault();
    void axisScaleConvertsAndRefuses();
    void dateAxisTypedDatesAndOk();
};

void StyleDialogsTest::linePropOkCancelAndRefusal() {
    ScriptedServices services;
    frmLineProp dialog(Line(0), services);
    QCOMPARE(dialog.windowTitle(), QString("Line Properties"));
    QCOMPARE(dialog.txtThickness->text(), QString("0.01"));  // a thickness of 0 opens as 0.01
    // Spun text carries three decimals, unlike the two of the opening text, and five steps down
    // from 0.01 reach zero.
    for (int i = 0; i < 5; ++i) dialog.SpinThickness(false);
    QCOMPARE(dialog.txtThickness->text(), QString("0.000"));
    dialog.SpinThickness(false);
    QCOMPARE(dialog.txtThickness->text(), QString("0.500"));  // wraps below 0
    // The pattern wraps as well: one step down from 0 gives 11, and one step up returns to 0,
    // which the accepted result keeps.
    dialog.SpinPattern(false);
    QCOMPARE(dialog.Result().LinePattern, 11);
    QCOMPARE(Inked(dialog.ExampleImage()), 0);  // pattern 11 draws no line
    dialog.SpinPattern(true);
    QVERIFY(Inked(dialog.ExampleImage()) > 50);
    // The answer must be queued before the click; with an empty queue the picker reports a cancel.
    services.colours.push_back(QColor(10, 20, 30));
    dialog.cmdColorButton->click();
    QCOMPARE(dialog.Result().LineColor, General_Utilities::Rgb(10, 20, 30));

    dialog.txtThickness->setText("wide");
    // A refusal posts a message that names the box after a newline and leaves result() at 0,
    // neither accepted nor rejected.
    dialog.cmdOK();
    QCOMPARE(services.messages.last(), QString("Bad line thickness!  Try again.\n(Thickness)"));
    QCOMPARE(dialog.result(), 0);
    dialog.txtThickness->setText("0.9");  // clamped to what the spin reaches
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The 0.9 typed is stored as 0.5, the top value the thickness spin wraps to.
    QCOMPARE(dialog.Result().LineThickness, 0.5f);
    QCOMPARE(dialog.Result().LinePattern, 0);

    // The same services serve a second dialog; Cancel alone, with no box edited, gives Rejected.
    frmLineProp cancelled(Line(0.02f), services);
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

void StyleDialogsTest::polyPropPalettesAndLastColours() {
    ScriptedServices services;
    frmOptions_PolyProp::Values values{Line(0.02f),
                                       {General_Utilities::Rgb(1, 2, 3), General_Utilities::Rgb(4, 5, 6)}};
    // FillType is left at its default here, and the dialog opens as a polyline with the polygon
    // frame hidden; after FillType is set to -99 it opens as a polygon.
    frmOptions_PolyProp polyline(values, services);
    QCOMPARE(polyline.windowTitle(), QString("PolyLine Properties"));
    QVERIFY(polyline.framePolygon->isHidden());
    // Palette slot 15 shows the first of the last colours passed in, and slot 11 is a named
    // palette entry.
    QCOMPARE(polyline.picColor[15]->toolTip(), QString("Last Color"));
    QCOMPARE(polyline.picColor[15]->Colour(), QColor(1, 2, 3));
    QCOMPARE(polyline.picColor[11]->toolTip(), QString("Brown"));
    // Index 13 sets the line colour; an index of 16 plus n, as used further down, sets the fill
    // colour instead.
    polyline.PaletteClicked(13);
    QCOMPARE(polyline.Result().style.LineColor, General_Utilities::Rgb(128, 0, 0));
    polyline.cmdCancelButton->click();
    QCOMPARE(polyline.result(), int(QDialog::Rejected));

    values.style.FillType = -99;
    values.style.FillColor = General_Utilities::Rgb(0, 128, 0);
    frmOptions_PolyProp polygon(values, services);
    QCOMPARE(polygon.windowTitle(), QString("Polygon Properties"));
    QVERIFY(!polygon.framePolygon->isHidden());
    // "Transparent", then a cancelled fill colour dialog: a solid fill of the old colour.
    polygon.cmdTransparent();
    QCOMPARE(polygon.Result().style.FillType, int16_t{-99});
    // No colour is queued, so the fill picker cancels.
    polygon.cmdFillColor();
    QCOMPARE(polygon.Result().style.FillType, int16_t{-1});
    QCOMPARE(polygon.Result().style.FillColor, General_Utilities::Rgb(0, 128, 0));
    services.colours.push_back(QColor(200, 100, 0));
    polygon.cmdLineColor();  // the chosen colour becomes the line's and "Last Color"'s
    // Index 16 + 10 sets FillColor to Rgb(255, 255, 0).
    polygon.PaletteClicked(16 + 10);
    QCOMPARE(polygon.Result().style.FillColor, General_Utilities::Rgb(255, 255, 0));
    polygon.txtThickness->setText("junk");
    polygon.cmdOK();
    QCOMPARE(services.messages.last(), QString("Bad line thickness!  Try again.\n(Thickness)"));
    polygon.txtThickness->setText("0.03");
    polygon.cmdOK();
    QCOMPARE(polygon.result(), int(QDialog::Accepted));
    const frmOptions_PolyProp::Values out = polygon.Result();
    QCOMPARE(out.style.LineThickness, 0.03f);
    // The picked colour replaces slot 0 while slot 1 keeps Rgb(4, 5, 6), so the list is
    // overwritten at the front, not shifted.
    QCOMPARE(out.lastColors[0], General_Utilities::Rgb(200, 100, 0));
    QCOMPARE(out.lastColors[1], General_Utilities::Rgb(4, 5, 6));
}

void StyleDialogsTest::lineFormatSpinsBandsAndOk() {
    ScriptedServices services;
    SeriesStyle style;
    style.MainLine = Line(0.998f, 3);
    style.MainSymbol.Symbol = 6;
    style.MainSymbol.SymSize = 0.01f;
    style.MainSymbol.SymSkip = 2;
    LineDialogs::SeriesBands bands;
    bands.MaxLineStyle.MainLine = Line(0.01f);
    bands.MaxLineStyle.MainSymbol.Symbol = 3;
    bands.MaxLineStyle.MainSymbol.SymSize = 0.05f;
    bands.MinMaxType = 2;

    // bands is edited in place: its styles and MinMaxType are checked after the dialog has closed.
    frmLineFormat dialog(style, bands, services);
    QCOMPARE(dialog.windowTitle(), QString("Control Line Plotting Options"));
    // Twenty-five symbol names, the last at index 24; the selected index equals the Symbol value,
    // 6 here.
    QCOMPARE(dialog.cboSymbol[0]->count(), 25);
    QCOMPARE(dialog.cboSymbol[0]->itemText(24), QString("Star 5pt"));
    QCOMPARE(dialog.cboSymbol[0]->currentIndex(), 6);
    // Opening with "Make Styles Identical" makes the minimum style the maximum one.
    QCOMPARE(bands.MinLineStyle.MainSymbol.Symbol, int16_t{3});
    QVERIFY(!dialog.frameMin->isEnabled());
    // Up from 0.998 the thickness shows 1.000, while the symbol size of 0.01 spun down stays at
    // 0.01.
    dialog.SpinThickness(true);
    QCOMPARE(dialog.txtThickness->text(), QString("1.000"));
    dialog.SpinSize(0, false);
    QCOMPARE(dialog.txtSize[0]->text(), QString("0.01"));
    QVERIFY(Inked(dialog.ExampleImage()) > 50);

    // Band styles change at once and stay after Cancel; the mode does not.
    services.colours.push_back(QColor(0, 0, 255));
    // Index 2 addresses the maximum band's symbol colour, as the check after Cancel shows.
    dialog.cmdSymbolColor(2);
    dialog.optMMType->button(1)->setChecked(true);
    dialog.cmdCancelButton->click();
    QCOMPARE(bands.MaxLineStyle.MainSymbol.SymColor, General_Utilities::Rgb(0, 0, 255));
    // MinMaxType keeps 2 even though button 1 was checked before Cancel.
    QCOMPARE(bands.MinMaxType, int16_t{2});

    frmLineFormat edit(style, bands, services);
    // A fractional skip is refused with the message for the "Skip:" box; 4 is then accepted.
    edit.txtSkip->setText("2.5");
    edit.cmdOK();
    QCOMPARE(services.messages.last(),
             QString("The skip must be a whole number from 0 to 32767 (0 for no skip).\n(Skip:)"));
    QCOMPARE(edit.result(), 0);
    edit.txtSkip->setText("4");
    edit.chkIdentical->setChecked(false);
    edit.txtSize[1]->setText("0.2");
    edit.DrawBand();
    edit.optMMType->button(1)->setChecked(true);  // "Hi/Lo"
    edit.cmdOK();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    QCOMPARE(edit.Result().MainSymbol.SymSkip, int16_t{4});
    // Hi/Lo, button 1, is stored as MinMaxType 1 once OK is pressed.
    QCOMPARE(bands.MinMaxType, int16_t{1});
    QCOMPARE(bands.MaxLineStyle.MainSymbol.SymSize, 0.2f);  // the maximum is the minimum
    // The main skip of 4 also appears in the minimum band's style.
    QCOMPARE(bands.MinLineStyle.MainSymbol.SymSkip, int16_t{4});
}

void StyleDialogsTest::axisOptionsOkRefusalAndDefault() {
    ScriptedServices services;
    PlotDefaults defaults;
    ValueAxis axis = Axis(0, 30, 5, 2.5);
    // Axis index 7 gives the generic title; index 2 below names the main Y axis.
    frmAxisOptions other(axis, 7, defaults, "Arial", services);
    QCOMPARE(other.windowTitle(), QString("Axis Labeling Options"));

    frmAxisOptions dialog(axis, 2, defaults, "Arial", services);
    // The dialog is shown and exposed, so the isVisible checks after a refusal show that it stayed
    // open.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QString("Main Y Axis Labeling Options"));
    QCOMPARE(dialog.chkLog->text(), QString("Logarithmic Axis"));  // spelt right
    // txtScaling[0] is the maximum box, showing 30; txtScaling[2] is the major interval box named
    // in the later message.
    QCOMPARE(dialog.txtScaling[0]->text(), QString("30"));
    QCOMPARE(dialog.pnlFont[0]->text(), QString("Temperature (C)"));
    dialog.txtScaling[0]->setText("high");
    dialog.cmdOK();
    QCOMPARE(services.messages.last(), QString("Invalid entry.  Please enter a number.\n(Max:)"));
    // A refusal switches to the tab holding the bad box, index 1 here.
    QCOMPARE(dialog.tabs->currentIndex(), 1);
    QVERIFY(dialog.isVisible());
    // "Set Default" after a refusal still makes the record the defaults.
    dialog.txtLabel->setText("Water temperature");
    dialog.txtScaling[0]->setText("40");
    dialog.txtScaling[2]->setText("80");
    dialog.cmdSetDefault();
    // A major interval of 80 is refused, while 10 is accepted further down.
    QCOMPARE(services.messages.last(), QString("Invalid Interval value.  Please re-enter value.\n(Major:)"));
    QCOMPARE(defaults.ValueAxisDefaults.MaxValue, 40.0);
    QVERIFY(dialog.isVisible());

    dialog.txtScaling[2]->setText("10");
    // Precision option 1 shows 0 decimals; one spin up makes it 1, which is stored as
    // LabelDecimals.
    dialog.optPrecision->button(1)->click();
    QCOMPARE(dialog.txtPrecision->text(), QString("0"));
    dialog.SpinPrecision(true);
    // Switching to a log scale hides the major box and widens the maximum to 1000, which is kept
    // as LogMax.
    dialog.chkLog->click();
    QCOMPARE(dialog.txtScaling[0]->text(), QString("1000"));  // out to the decade above 40
    QVERIFY(dialog.txtScaling[2]->isHidden());
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ValueAxis& out = dialog.Result();
    QVERIFY(out.LogAxis);
    QCOMPARE(out.LogMax, 1000.0f);
    QCOMPARE(out.MaxValue, 40.0);  // the linear bounds stored when switching
    QCOMPARE(out.LabelDecimals, int16_t{1});
    QCOMPARE(out.Title.Caption, std::string("Water temperature"));

    frmAxisOptions cancelled(axis, 1, defaults, "Arial", services);
    // Cancel on an untouched dialog gives Rejected.
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

void StyleDialogsTest::axisScaleConvertsAndRefuses() {
    ScriptedServices services;
    ValueAxis axis = Axis(0, 100, 20, 10);
    // The converted maximum shows as 100 × 3.28084 = 328.084, while Label10 shows the stored 100.
    axis.ConvSlope = 3.28084f;
    frmAxisOptionsScale dialog(axis, 1, services);
    QCOMPARE(dialog.windowTitle(), QString("X Axis Labeling Options"));
    QCOMPARE(dialog.lblScaling[0]->text(), QString("328.084"));
    QCOMPARE(dialog.Label10->text(), QString("100"));
    QFont chosen("Arial");
    chosen.setPointSize(10);
    chosen.setBold(true);
    // A bold 10-point font is queued for the font dialog; the result still has the label at 8
    // points and not bold.
    services.fonts.push_back(chosen);
    dialog.cmdFont();
    // A slope of 0.0000005 is refused as a zero.
    dialog.txtSlope->setText("0.0000005");
    dialog.cmdOK();
    QCOMPARE(services.messages.last(), QString("Can't enter a zero.  Try again.\n(Slope:)"));
    QCOMPARE(dialog.result(), 0);
    dialog.txtSlope->setText("2");
    // Reversed, the result's MaxValue is the old minimum, 0, and the major step is negated to -20;
    // the slope of 2 is stored.
    dialog.chkReverse->setChecked(true);
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ValueAxis& out = dialog.Result();
    QCOMPARE(out.ConvSlope, 2.0f);
    QCOMPARE(out.MaxValue, 0.0);
    QCOMPARE(out.MajorInc, -20.0);
    QCOMPARE(out.Title.TextSize, 10.0f);
    QCOMPARE(out.Label.TextSize, 8.0f);
    QVERIFY(!out.Label.TextBold);
}

void StyleDialogsTest::dateAxisTypedDatesAndOk() {
    ScriptedServices services;
    PlotDefaults defaults;
    DateAxis axis;
    axis.MinValue = General_Utilities::DateSerial(2005, 1, 1);
    axis.MaxValue = General_Utilities::DateSerial(2005, 3, 1);
    axis.LabelFormat = "d-mmm-yy";
    axis.TickFlag = "d";
    axis.Frequency = 2;
    axis.Title.Caption = "Date";
    axis.Title.TextSize = 10.5f;
    // The last argument supplies the current date, fixed here, so nothing depends on the day of
    // the run.
    frmAxisDateOptions dialog(axis, defaults, "Arial", services, nullptr,
                              [] { return General_Utilities::DateSerial(2026, 6, 15); });
    QCOMPARE(dialog.windowTitle(), QString("Date Axis Control"));
    // "&&" is Qt's escape for a literal ampersand in a tab title.
    QCOMPARE(dialog.tabs->tabText(0), QString("Title && Axis"));
    // Forty-six formats are offered, and the axis's own format is selected.
    QCOMPARE(dialog.FormatList->count(), 46);
    QCOMPARE(dialog.FormatList->currentText(), QString("d-mmm-yy"));
    // The date boxes show a four-digit year even though the label format has two.
    QCOMPARE(dialog.txtDateMin->text(), QString("1-Jan-2005"));
    dialog.MaxDateScroll->setValue(1);  // an arrow with the bounds two months apart: a day
    QCOMPARE(dialog.txtDateMax->text(), QString("2-Mar-2005"));
    // The leading + is read here as days after the minimum: 1-Jan-2005 + 30 is 31-Jan-2005.
    dialog.txtDateMax->setText("+30");
    dialog.DateBoxLeft(true);
    QCOMPARE(dialog.txtDateMax->text(), QString("31-Jan-2005"));
    QCOMPARE(dialog.optTick->checkedId(), 0 + 1);  // 30 days: daily ticks
    // A frequency of 31 is refused and the dialog turns to tab 1; Set Default still copies the
    // record afterwards.
    dialog.txtFreq->setText("31");
    dialog.cmdOK();
    QCOMPARE(services.messages.last(), QString("Bad label frequency value!  Try again.\n(Label Every:)"));
    QCOMPARE(dialog.tabs->currentIndex(), 1);
    dialog.cmdSetDefault();
    QCOMPARE(defaults.DateAxisDefaults.Title.Caption, std::string("Date"));
    // The text 1.6 is accepted and stored as 2.
    dialog.txtFreq->setText("1.6");
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Result().Frequency, int16_t{2});
    QCOMPARE(dialog.Result().MaxValue, General_Utilities::DateSerial(2005, 1, 31));
    // The title size of 10.5 comes back as 10.
    QCOMPARE(dialog.Result().Title.TextSize, 10.0f);
}

// Hands a new test object to the runner's list.
std::unique_ptr<QObject> StyleDialogTests() {
    return std::make_unique<StyleDialogsTest>();
}

#include "StyleDialogsTest.moc"
