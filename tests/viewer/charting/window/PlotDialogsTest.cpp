// The plot dialogs: OK hands back the edited value, Cancel nothing, and the refusals keep the dialog
// open with their message. The platform's own dialogs are answered by ScriptedServices.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Chart.h"
#include "DialogParts.h"
#include "PrinterPage.h"
#include "ScriptedServices.h"
#include "frmCellColors.h"
#include "frmCompanyData.h"
#include "frmExportGraphicsFilename.h"
#include "frmPageSetup.h"
#include "frmSymbol.h"
#include "frmText_Options.h"
#include "frmTitles_Options.h"

namespace {

// Exercises the plot viewer's option dialogs and its printer target through their public controls.
// For each dialog it checks what Result holds after OK, that Cancel ends with Rejected, and which
// messages a refused entry leaves behind. Each test builds its own ScriptedServices and pushes the
// answers the platform dialogs should give (fonts, colours, paths, printer choices) before the
// call that opens them. Afterwards it reads what was recorded: messages, dialog kinds with titles
// and filters, and starting colours and fonts. A dialog that finds its queue empty is met as
// cancelled, so the order of pushes and clicks matters.
TextStyle Style(const std::string& caption) {
    TextStyle t;
    t.Caption = caption;
    t.TextFont = "Arial";
    t.TextSize = 10;
    t.Precision = 2;
    t.Prec_Type = 1;
    return t;
}

// Sets the given printer to PDF output on Letter paper with 0.25-inch margins and returns that
// same printer, so one call configures it; orientation defaults to portrait.
QPrinter& LetterPrinter(QPrinter& printer, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(orientation);
    printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    return printer;
}

}  // namespace

// Qt Test runs each private slot as a separate case, and each case makes its own ScriptedServices,
// so messages and queued answers never carry over between cases.
class PlotDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void textOptionsOkAndCancel();
    void textOptionsRefusesBadPrecision();
    void textOptionsFontAndColours();
    void titlesTrimAndCancel();
    void exportMetafileChoices();
    void cellColoursTakeBlack();
    void symbolSpinsSkipAndPreview();
    void pageSetupPreviewAndSpins();
    void pageSetupRefusesBadMargins();
    void pageSetupOkAndCancel();
    void generalSettingsSpinsAndOk();
    void generalSettingsCancelKeepsEverything();
    void printingThroughTheViewersPrinter();
    void aFailedStartLeavesThePrinterIdle();
};

// The text options round trip: the dialog opens from a style, controls are edited, cmdOK copies
// them into Result, and bShow, which has no control, comes back as given.
void PlotDialogsTest::textOptionsOkAndCancel() {
    ScriptedServices services;
    TextStyle style = Style("12.5");
    style.TextAlignment = 0;  // opens as "Center Center"
    style.bShow = true;       // a field without a control passes through
    frmText_Options dialog(style, "Arial", services);
    // Alignment 0 is not one of the nine codes in the table below, so the dialog opens on button
    // 5, the code that table gives Center Center.
    QCOMPARE(dialog.optAlignment->checkedId(), 5);
    QVERIFY(!dialog.framePrecision->isHidden());  // a numeric caption shows the precision
    QCOMPARE(dialog.txtPrecision->text(), QString("2"));
    dialog.txtSample->setText("Depth");
    // Button ids equal the stored alignment codes, so checking button 9 should store TextAlignment
    // 9.
    dialog.optAlignment->button(9)->setChecked(true);
    dialog.txtAngle->setText("45");
    dialog.txtPrecision->setText("3");
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const TextStyle& out = dialog.Result();
    QCOMPARE(out.Caption, std::string("Depth"));
    QCOMPARE(out.TextAlignment, int16_t{9});
    QCOMPARE(out.TextAngle, 45.0f);
    QCOMPARE(out.Precision, int16_t{3});
    // No control for Prec_Type is touched, so it returns as the 1 that Style set.
    QCOMPARE(out.Prec_Type, int16_t{1});
    QVERIFY(out.bShow);

    // A word hides the precision; OK still stores the box's value; a bad angle is 0.
    frmText_Options word(Style("Depth"), "Arial", services);
    // The non-numeric caption hides the precision frame, yet OK still reads txtPrecision, which
    // holds Style's 2.
    QVERIFY(word.framePrecision->isHidden());
    word.txtAngle->setText("steep");
    word.cmdOK();
    QCOMPARE(word.Result().Precision, int16_t{2});
    QCOMPARE(word.Result().TextAngle, 0.0f);
    QCOMPARE(word.Result().TextAlignment, int16_t{5});

    // Each alignment the user sees stores its own code: chosen by caption, as a user chooses it.
    const std::pair<const char*, int> positions[] = {
        {"Bottom Left", 1},   {"Center Left", 2},   {"Top Left", 3},
        {"Bottom Center", 4}, {"Center Center", 5}, {"Top Center", 6},
        {"Bottom Right", 7},  {"Center Right", 8},  {"Top Right", 9}};
    // Buttons are found by visible text rather than id, so a caption wired to the wrong id shows
    // up as a wrong stored code.
    for (const auto& [caption, code] : positions) {
        frmText_Options chosen(Style("Depth"), "Arial", services);
        QAbstractButton* option = nullptr;
        for (QAbstractButton* b : chosen.optAlignment->buttons())
            if (b->text() == caption) option = b;
        QVERIFY2(option, caption);
        option->click();
        chosen.cmdOK();
        QCOMPARE(chosen.Result().TextAlignment, static_cast<int16_t>(code));
    }

    // Cancel is clicked as a button, so the button's connection to rejection is checked as well as
    // the result.
    frmText_Options cancelled(style, "Arial", services);
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    // An empty font and a size of 0 open as the default font at 8 points.
    TextStyle blank;
    // A default TextStyle has an empty font and size 0; the second constructor argument supplies
    // the font shown, and the size label keeps its two trailing spaces.
    frmText_Options defaults(blank, "DejaVu Sans", services);
    QCOMPARE(defaults.lblFontName->text(), QString("DejaVu Sans"));
    QCOMPARE(defaults.lblFontSize->text(), QString("8 pt  "));
    QCOMPARE(defaults.txtSample->text(), QString("Sample Text"));
}

// Precision is checked in two places, Enter in its box and cmdOK, each with its own message;
// neither refusal closes the dialog, and 20 is still accepted.
void PlotDialogsTest::textOptionsRefusesBadPrecision() {
    ScriptedServices services;
    frmText_Options dialog(Style("12.5"), "Arial", services);
    // The dialog must be shown and exposed so the key click reaches the focused line edit.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.txtPrecision->setFocus();
    dialog.txtPrecision->setText("21");
    QTest::keyClick(dialog.txtPrecision, Qt::Key_Return);  // Enter checks and is swallowed
    QCOMPARE(services.messages, QStringList{"Bad precision!  Try again."});
    QVERIFY(dialog.isVisible());
    dialog.txtPrecision->setText("");
    dialog.cmdOK();
    QCOMPARE(services.messages.last(), QString("Bad Label Precision!  Try Again"));
    QVERIFY(dialog.isVisible());
    // While the dialog stays open after a refusal, result() remains 0, neither Accepted nor
    // Rejected.
    QCOMPARE(dialog.result(), 0);
    dialog.txtPrecision->setText("20");
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Each cmd call here pops one queued answer from ScriptedServices, and the recorded starts show
// what the platform dialog was opened with.
void PlotDialogsTest::textOptionsFontAndColours() {
    ScriptedServices services;
    TextStyle style = Style("Title");
    style.TextColor = General_Utilities::ColorRed;
    style.TextBackColor = -1;
    frmText_Options dialog(style, "Arial", services);
    QFont chosen("DejaVu Serif");
    chosen.setPointSize(14);
    chosen.setBold(true);
    // The font is queued before cmdFont so the font dialog answers with it.
    services.fonts.push_back(chosen);
    dialog.cmdFont();
    // fontStarts records the font the dialog was opened with: the style's 10-point size.
    QCOMPARE(services.fontStarts.front().pointSizeF(), 10.0);
    QCOMPARE(dialog.lblFontSize->text(), QString("14 pt  "));
    // Cancelled colour dialogs change nothing; a chosen one is taken.
    dialog.cmdForeColor();
    services.colours.push_back(QColor(0, 0, 255));
    dialog.cmdForeColor();
    // starts.front() is the starting colour of the first, cancelled dialog, so it comes from the
    // style's TextColor rather than from the blue chosen second.
    QCOMPARE(services.starts.front(), QString("#800000"));
    // "Use Background" turns a negative back colour into white and enables its button.
    QVERIFY(!dialog.cmdBackColorButton->isEnabled());
    dialog.chkBackground->click();
    QVERIFY(dialog.cmdBackColorButton->isEnabled());
    services.colours.push_back(QColor(255, 255, 0));
    dialog.cmdBackColor();
    dialog.cmdOK();
    const TextStyle& out = dialog.Result();
    QCOMPARE(out.TextFont, std::string("DejaVu Serif"));
    QCOMPARE(out.TextSize, 14.0f);
    QVERIFY(out.TextBold);
    QCOMPARE(out.TextColor, General_Utilities::Rgb(0, 0, 255));
    QCOMPARE(out.TextBackColor, General_Utilities::Rgb(255, 255, 0));
    // bBox comes back set because Use Background was ticked.
    QVERIFY(out.bBox);
}

// The title box only displays titles[0] read-only, while heading and company boxes are trimmed at
// OK.
void PlotDialogsTest::titlesTrimAndCancel() {
    ScriptedServices services;
    frmTitles_Options::Values values{{Style("Heading one"), Style("Heading two")},
                                     {"Company", "Street", "Town", "Web"}};
    std::array<std::string, 11> titles{};
    titles[0] = "Synthetic run";
    frmTitles_Options dialog(values, titles, "Arial", services);
    QStringList frames;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) frames << box->title();
    // The group box titles are collected so a failing check prints every title that was found.
    QVERIFY2(frames.contains("Company Title Block Text"), qPrintable(frames.join(", ")));  // spelt right
    QCOMPARE(dialog.txtTitle[0]->text(), QString("Synthetic run"));
    QVERIFY(dialog.txtTitle[0]->isReadOnly());
    dialog.txtHeading[1]->setText("  Second line  ");
    dialog.txtCompany[3]->setText(" www.example.org ");
    dialog.cmdOK();
    QCOMPARE(dialog.Result().headings[1].Caption, std::string("Second line"));
    // An untouched heading keeps the caption it was given in values.
    QCOMPARE(dialog.Result().headings[0].Caption, std::string("Heading one"));
    QCOMPARE(dialog.Result().companyLines[3], std::string("www.example.org"));
    frmTitles_Options cancelled(values, titles, "Arial", services);
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

// Browse goes through the save-file service, Enter in the file box accepts, and the two border
// boxes can switch bUseLogo on but not off.
void PlotDialogsTest::exportMetafileChoices() {
    ScriptedServices services;
    frmExportGraphicsFilename::Values values;
    values.ExportFileName = "/data/plot.emf";
    values.bShowBorder = false;
    values.bBackgroundFrame = false;
    frmExportGraphicsFilename dialog(values, services);
    // Browse offers a save dialog (which asks before replacing a file), not an open one.
    services.paths.push_back(QString("/data/other.emf"));
    dialog.cmdBrowse();
    // dialogs records kind, title, start path and filter in one string, so the pipe-separated
    // filter is compared exactly as passed.
    QCOMPARE(services.dialogs,
             QStringList{"save: Save plot as @ /data/plot.emf | Windows Metafiles (*.EMF)|*.EMF|All "
                         "Files (*.*)|*.*"});
    QCOMPARE(dialog.txtFile->text(), QString("/data/other.emf"));
    dialog.chkShowBorder->setChecked(true);
    dialog.chkBGBorder->setChecked(true);
    // Black is queued for picBackColor; PlotBackColor of 0 after OK shows black was taken.
    services.colours.push_back(QColor(0, 0, 0));
    dialog.picBackColor->click();
    // Enter in the file box acts as OK.
    QTest::keyClick(dialog.txtFile, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto& out = dialog.Result();
    QCOMPARE(out.ExportFileName, std::string("/data/other.emf"));
    QVERIFY(out.bUseLogo);  // both borders ticked
    QCOMPARE(out.PlotBackColor, 0);
    // One border alone leaves the logo off.
    for (const bool border : {true, false}) {
        frmExportGraphicsFilename one(values, services);
        one.chkShowBorder->setChecked(border);
        one.chkBGBorder->setChecked(!border);
        one.cmdOK();
        QVERIFY(!one.Result().bUseLogo);
    }
    // Clearing them later does not turn the logo off.
    values.bUseLogo = true;
    // Both boxes open unticked from values here, so OK checks only that the earlier true is kept.
    frmExportGraphicsFilename again(values, services);
    again.cmdOK();
    QVERIFY(again.Result().bUseLogo);
    frmExportGraphicsFilename cancelled(values, services);
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

// Each Change button and colour picture opens a colour dialog for its own slot, and black, value
// 0, must be stored like any other colour.
void PlotDialogsTest::cellColoursTakeBlack() {
    ScriptedServices services;
    const frmCellColors::Colours colours = {8421504, 16777215, 128, 65280, 32768, 8421376};
    frmCellColors dialog(colours, services);
    services.colours.push_back(QColor(0, 0, 0));  // pure black is a colour like any other
    // cmdChange[1] pops the queued black; the queue is then empty, so picColor[2] meets a
    // cancelled dialog.
    dialog.cmdChange[1]->click();
    dialog.picColor[2]->click();  // cancelled: unchanged
    // Result is read before OK, so it already reflects each slot's edit.
    QCOMPARE(dialog.Result()[1], 0);
    QCOMPARE(dialog.Result()[2], 128);
    dialog.cmdOKButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    frmCellColors cancelled(colours, services);
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

// The size spin steps by 0.01 within 0.01 to 0.99, the preview is redrawn for the chosen symbol,
// and typed size and skip are checked only at OK.
void PlotDialogsTest::symbolSpinsSkipAndPreview() {
    ScriptedServices services;
    SymbolStyle symbol;
    symbol.Symbol = 5;
    symbol.SymSize = 0.98f;
    symbol.SymSkip = 2;
    frmSymbol dialog(symbol, services);
    QCOMPARE(dialog.windowTitle(), QString("Symbol Options"));
    // There are 25 entries and the combo index equals the stored Symbol code, so symbol 5 opens on
    // index 5.
    QCOMPARE(dialog.cboSymbol->count(), 25);
    QCOMPARE(dialog.cboSymbol->currentIndex(), 5);
    // The preview shows the filled square in black.
    const QImage& preview = dialog.PreviewImage();
    QCOMPARE(preview.pixel(preview.width() / 2, preview.height() / 2), qRgb(0, 0, 0));
    dialog.spnSizeUp->click();
    QCOMPARE(dialog.txtSize->text(), QString("0.99"));
    // At 0.99 another step up is clamped, so both the text and Result stay at 0.99.
    dialog.spnSizeUp->click();
    QCOMPARE(dialog.txtSize->text(), QString("0.99"));
    QCOMPARE(dialog.Result().SymSize, 0.99f);
    dialog.txtSize->setText("0.01");
    dialog.spnSizeDown->click();
    QCOMPARE(dialog.txtSize->text(), QString("0.01"));
    dialog.cboSymbol->setCurrentIndex(0);
    // DrawPreview is called directly after changing the combo, and with symbol 0 the centre pixel
    // is white.
    dialog.DrawPreview();
    QCOMPARE(preview.pixel(preview.width() / 2, preview.height() / 2), qRgb(255, 255, 255));
    // A typed size outside the spin button's range, or a skip that is not a whole number, is refused
    // naming what it must be, and the dialog stays; a typed size within it is taken at OK.
    dialog.show();
    for (const char* size : {"1.5", "0", "big"}) {
        dialog.txtSize->setText(size);
        dialog.cmdOK();
        QCOMPARE(services.messages, QStringList{"The size must be a number of inches from 0.01 to 0.99."});
        QVERIFY(dialog.isVisible());
        // The messages are cleared on each pass so every bad size is shown to give exactly one
        // message.
        services.messages.clear();
    }
    dialog.txtSize->setText("0.5");
    dialog.txtSkip->setText("2.5");
    dialog.cmdOK();
    // A skip of 2.5 alone is refused with one message even though the size 0.5 is valid.
    QCOMPARE(services.messages.size(), 1);
    QVERIFY(dialog.isVisible());
    dialog.txtSkip->setText("3");
    services.colours.push_back(QColor(255, 0, 0));
    dialog.cmdColorButton->click();
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Skip 3, symbol 0 from the combo, size 0.5 and the queued red all reach Result together.
    QCOMPARE(dialog.Result().SymSkip, int16_t{3});
    QCOMPARE(dialog.Result().Symbol, int16_t{0});
    QCOMPARE(dialog.Result().SymSize, 0.5f);
    QCOMPARE(dialog.Result().SymColor, General_Utilities::Rgb(255, 0, 0));
}

// The printer's paper is looked up in the dialog's table, the active area is the page less its
// margins, and margin spins step by 0.05 without going below 0.
void PlotDialogsTest::pageSetupPreviewAndSpins() {
    ScriptedServices services;
    QPrinter printer;
    LetterPrinter(printer);
    frmPageSetup::Values values;
    frmPageSetup dialog(values, printer, services);
    QVERIFY(services.messages.isEmpty());  // the printer's Letter paper is in the table
    QVERIFY(!dialog.cmbPapers->isEnabled());
    // Portrait Letter is 8.5 by 11 inches; the opening margins take 2 inches each way, leaving 6.5
    // by 9.
    QCOMPARE(dialog.lblActiveWidth->text(), QString("6.5"));
    QCOMPARE(dialog.lblActiveHeight->text(), QString("9"));
    QCOMPARE(dialog.preview->Preview().height, 2600);
    // Orientation 2 is landscape, as PageOrientation 2 shows later, so width and height swap.
    dialog.SelectOrientation(2);
    QCOMPARE(dialog.lblActiveWidth->text(), QString("9"));
    QCOMPARE(dialog.lblActiveHeight->text(), QString("6.5"));
    QCOMPARE(dialog.preview->Preview().width, 2600);
    dialog.meMargins[0]->setText("0.02");
    // 0.02 less one 0.05 step would be negative, so the margin clamps to 0.
    dialog.spnDown[0]->click();
    QCOMPARE(dialog.meMargins[0]->text(), QString("0"));
    dialog.meMargins[0]->setText("1");
    dialog.spnUp[0]->click();
    QCOMPARE(dialog.meMargins[0]->text(), QString("1.05"));
    // Landscape width is 11, so 11 − 1.05 − the 1-inch right margin leaves 8.95.
    QCOMPARE(dialog.lblActiveWidth->text(), QString("8.95"));

    // A printer whose paper is not in the table leaves the list to the user.
    QPrinter odd;
    odd.setOutputFormat(QPrinter::PdfFormat);
    odd.setPageSize(QPageSize(QPageSize::A5));
    frmPageSetup manual(values, odd, services);
    QCOMPARE(services.messages, QStringList{"Paper size reported by printer not found.  Select manually."});
    QVERIFY(manual.cmbPapers->isEnabled());
}

void PlotDialogsTest::pageSetupRefusesBadMargins() {
    ScriptedServices services;
    QPrinter printer;
    LetterPrinter(printer);
    frmPageSetup dialog(frmPageSetup::Values{}, printer, services);
    dialog.show();
    // Box 0 is the left margin and box 1 the right, as the messages show; each bad value is reset
    // to 1 before the next case.
    const std::pair<int, QString> cases[] = {{0, "-0.5"}, {1, "wide"}};
    for (const auto& [box, text] : cases) {
        dialog.meMargins[static_cast<size_t>(box)]->setText(text);
        dialog.cmdOK();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        dialog.meMargins[static_cast<size_t>(box)]->setText("1");
    }
    QCOMPARE(services.messages.size(), 2);
    // Top 5 plus bottom 6 is 11 inches, the full height of portrait Letter, so nothing is left.
    dialog.meMargins[2]->setText("5");
    dialog.meMargins[3]->setText("6");
    dialog.cmdOK();
    QVERIFY(dialog.isVisible());
    QCOMPARE(services.messages.last(),
             QString("The top and bottom margins leave no room on the page, which is 11 inches high."));
    QCOMPARE(services.messages[0], QString("The left margin must not be negative."));
    QCOMPARE(services.messages[1], QString("The right margin is not a number of inches."));
}

// OK writes the choices both into Result and onto the viewer's printer.
void PlotDialogsTest::pageSetupOkAndCancel() {
    ScriptedServices services;
    QPrinter printer;
    LetterPrinter(printer);
    frmPageSetup::Values values;
    values.bBackgroundFrame = true;
    frmPageSetup dialog(values, printer, services);
    dialog.SelectOrientation(2);
    dialog.meMargins[0]->setText("0.75");
    dialog.chkFrame->setChecked(false);
    dialog.chkShowBorder->setChecked(false);
    dialog.cmdOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const frmPageSetup::Values& out = dialog.Result();
    QCOMPARE(out.page.LeftMargin, 0.75f);
    QCOMPARE(out.page.PageOrientation, int16_t{2});
    // Letter is paper index 1, and in landscape the page is 11 by 8.5 inches.
    QCOMPARE(out.page.PaperIndex, int16_t{1});
    QCOMPARE(out.page.PageWidth, 11.0f);
    QCOMPARE(out.page.PageHeight, 8.5f);
    QVERIFY(!out.bBackgroundFrame);
    QVERIFY(!out.page.bShowBorder);
    // The printer, passed by reference, is now landscape.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(out.page.PrinterWidthIn > out.page.PrinterHeightIn);

    // Show Printers changes the viewer's printer; Cancel gives it back as it was.
    frmPageSetup cancelled(values, printer, services);
    // The queued callback is what the printer dialog opened by Show Printers does to the printer:
    // Legal paper, portrait.
    services.printerChoices.push_back([](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::Legal));
        p.setPageOrientation(QPageLayout::Portrait);
    });
    cancelled.cmdShowPrintersButton->click();
    // Legal is index 2 in the paper list; its 14-inch height less 2 inches of top and bottom
    // margins gives 12.
    QCOMPARE(cancelled.cmbPapers->currentIndex(), 2);  // Legal
    QCOMPARE(cancelled.lblActiveHeight->text(), QString("12"));
    cancelled.cmdCancelButton->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    // Letter landscape is the state the first dialog's OK left, so Cancel restored exactly that.
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

// The thickness box shows values with a leading space and no leading zero, and its spin buttons
// wrap between .01 and 1.
void PlotDialogsTest::generalSettingsSpinsAndOk() {
    ScriptedServices services;
    frmCompanyData::Values values;
    values.CompanyLines = {"A", "B", "C", "D"};
    values.PlotBorderLine.LineThickness = 0.03f;
    values.DefaultFont = "Arial";
    values.FixedFont = "Courier New";
    frmCompanyData dialog(values, 96, services);
    QCOMPARE(dialog.txtLineThickness->text(), QString(" .03"));
    QCOMPARE(dialog.exampleLine->LineWidth(), 3);
    // Down: .01 wraps to .99, 0.5 steps to .49, and text that is not a number gives .99.
    const std::pair<QString, QString> downs[] = {{" .01", " .99"}, {"0.5", " .49"}, {"wide", " .99"}};
    for (const auto& [from, to] : downs) {
        dialog.txtLineThickness->setText(from);
        dialog.spnThicknessDown->click();
        QCOMPARE(dialog.txtLineThickness->text(), to);
    }
    // Up: 1 wraps to .01, .99 steps to 1, and an empty box gives .01.
    const std::pair<QString, QString> ups[] = {{" 1", " .01"}, {" .99", " 1"}, {"", " .01"}};
    for (const auto& [from, to] : ups) {
        dialog.txtLineThickness->setText(from);
        dialog.spnThicknessUp->click();
        QCOMPARE(dialog.txtLineThickness->text(), to);
    }
    // The example line follows the last value, .01, drawing 1 wide where .03 drew 3.
    QCOMPARE(dialog.exampleLine->LineWidth(), 1);
    // Enter in "Line 4:" goes back to "Line 1:".
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Focus is set in the fourth company line so Enter reaches it; QTRY_VERIFY waits for focus to
    // move.
    dialog.tbxLine1[3]->setFocus();
    QTest::keyClick(dialog.tbxLine1[3], Qt::Key_Return);
    QTRY_VERIFY(dialog.tbxLine1[0]->hasFocus());
    dialog.tbxLine1[0]->setText("  Company  ");
    // The queued path, spaces included, answers the open-file dialog from Browse, which also ticks
    // the logo box.
    services.paths.push_back(QString(" /logos/logo.bmp "));
    dialog.cmdBrowseButton->click();
    QVERIFY(dialog.chkLogo->isChecked());
    QVERIFY(services.dialogs.first().startsWith("open: Select File to Open"));
    QFont chosen("DejaVu Sans Mono");
    services.fonts.push_back(chosen);
    // The second font button sets FixedFont, as Result shows; the font dialog opened at 10 points.
    dialog.cmdFontButtons[1]->click();
    QCOMPARE(services.fontStarts.front().pointSize(), 10);
    services.colours.push_back(QColor(0, 0, 0));
    dialog.ColorButtons[1]->click();
    dialog.txtLineThickness->setText(" .02");
    dialog.cmdOKButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const frmCompanyData::Values& out = dialog.Result();
    // Company lines are trimmed at OK, while the logo path is not.
    QCOMPARE(out.CompanyLines[0], std::string("Company"));
    QCOMPARE(out.LogoFile, std::string(" /logos/logo.bmp "));  // kept as typed
    QVERIFY(out.bUseLogo);
    QCOMPARE(out.FixedFont, std::string("DejaVu Sans Mono"));
    QCOMPARE(out.PlotBorderLine.LineThickness, 0.02f);
    QCOMPARE(out.DefaultColor, 0);
}

void PlotDialogsTest::generalSettingsCancelKeepsEverything() {
    ScriptedServices services;
    frmCompanyData::Values values;
    values.bUseLogo = false;
    frmCompanyData dialog(values, 96, services);
    // Browse with a queued path ticks the logo box before Cancel is clicked.
    services.paths.push_back(QString("/logos/logo.bmp"));
    dialog.cmdBrowseButton->click();
    dialog.cmdCancelButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));  // nothing comes back, the logo switch included
    // The three tabs and the window title.
    QCOMPARE(dialog.windowTitle(), QString("General Settings"));
    QCOMPARE(dialog.tabs->count(), 3);
    // The tab text is compared with its leading space.
    QCOMPARE(dialog.tabs->tabText(2), QString(" General Defaults"));
}

// Prints three pages through PrinterPrintTarget to a PDF file and checks the file itself.
void PlotDialogsTest::printingThroughTheViewersPrinter() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(QX_BINARY_DIR) / "test-output";
    fs::create_directories(folder);
    const fs::path path = folder / "viewer-printer.pdf";
    QPrinter printer(QPrinter::HighResolution);
    LetterPrinter(printer, QPageLayout::Landscape);
    printer.setOutputFileName(QString::fromStdString(path.string()));
    Plotting_Module::PrinterPrintTarget target(printer);
    // InitPrinterSetup reads the printer: Letter gives PaperIndex 1 and landscape gives
    // orientation 2, the same codes the page setup dialog uses.
    General_Utilities::PageSetup page = General_Utilities::InitPrinterSetup(printer);
    QCOMPARE(page.PaperIndex, int16_t{1});
    QCOMPARE(page.PageOrientation, int16_t{2});
    Plotting_Module::Chart chart(page);
    chart.SetPrinter(&target);
    Plotting_Module::PlotPicture picture(QSize(400, 300), 96, 96);
    // The output state is set to Printer before BeginPlot so the chart draws through the target
    // given to SetPrinter.
    chart.State.OutputState = Plotting_Module::PlotOutputState::Printer;
    QVERIFY(chart.BeginPlot(picture, 11, 8.5).IsOk());
    chart.SetPrinterScale(0, page.PrinterHeightIn, page.PrinterWidthIn, 0);
    for (int pageNo = 1; pageNo <= 3; ++pageNo) {
        chart.PlotText(5, 4, "Page " + std::to_string(pageNo), 24, "Arial", 0, true, false, 5);
        // NewPlotPage is told on the third pass that it is the last page, so exactly three pages
        // result.
        QVERIFY(chart.NewPlotPage(pageNo == 3).IsOk());
    }
    QVERIFY(chart.EndPlot().IsOk());
    QCOMPARE(printer.outputFileName(), QString::fromStdString(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string pdf = s.str();
    int pages = 0;
    // "/Type /Page" also matches the start of "/Type /Pages"; comparing 12 characters, the length
    // of "/Type /Pages", leaves those uncounted.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    QCOMPARE(pages, 3);
    // 792 by 612 points is 11 by 8.5 inches at 72 points per inch: landscape Letter.
    QVERIFY(pdf.find("/MediaBox [0 0 792.000000 612.000000]") != std::string::npos);
    // No file in the folder may contain the temporary name, so the job left only the finished PDF.
    for (const auto& entry : fs::directory_iterator(folder))
        QVERIFY(entry.path().filename().string().find(".viewer-printer.pdf.tmp") == std::string::npos);
}

// A job whose start failed on the printer (a file printer without a file leaves the printer's engine
// active) is ended by the job's end: the printer takes changes again and the next job prints.
void PlotDialogsTest::aFailedStartLeavesThePrinterIdle() {
    namespace fs = std::filesystem;
    // With PDF output and no file name, QPainter::begin fails; that failed start is what FinishJob
    // must clean up.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName({});
    {
        QPainter painter;
        QVERIFY(!painter.begin(&printer));  // what a job without a file meets
    }
    Plotting_Module::PrinterPrintTarget target(printer);
    // FinishJob(false) reports failure yet must still leave the printer not Active.
    QVERIFY(target.FinishJob(false).IsFailure());
    QVERIFY(printer.printerState() != QPrinter::Active);
    const fs::path folder = fs::path(QX_BINARY_DIR) / "test-output";
    fs::create_directories(folder);
    const QString path = QString::fromStdString((folder / "after-a-failed-start.pdf").string());
    printer.setOutputFileName(path);
    // Reading the new name back shows the printer accepts settings again.
    QCOMPARE(printer.outputFileName(), path);
    // Without a way to ask for a file, a file printer without one is refused before it starts.
    printer.setOutputFileName({});
    Outcome started;
    // StartJob refuses a file printer with no file name: it returns nullptr and sets the outcome
    // to failure without activating the printer.
    QVERIFY(target.StartJob(started) == nullptr);
    QVERIFY(started.IsFailure());
    QVERIFY(printer.printerState() != QPrinter::Active);
    printer.setOutputFileName(path);
    // With a file name set, StartJob returns non-null and a painter can begin on the printer.
    QVERIFY(target.StartJob(started) != nullptr);
    {
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        painter.drawLine(0, 0, 100, 100);
    }
    QVERIFY(target.FinishJob(true).IsOk());
    // More than 500 bytes shows the job wrote a real PDF rather than an empty file.
    QVERIFY(fs::file_size(path.toStdString()) > 500);
}

std::unique_ptr<QObject> StyleDialogTests();
std::unique_ptr<QObject> ExportDialogTests();

// Collects this test object, then the style and export dialog test objects, for a runner;
// ownership passes to the caller through unique_ptr.
std::vector<std::unique_ptr<QObject>> PlotDialogTests() {
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(std::make_unique<PlotDialogsTest>());
    tests.push_back(StyleDialogTests());
    tests.push_back(ExportDialogTests());
    return tests;
}

#include "PlotDialogsTest.moc"
