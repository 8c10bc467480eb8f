// "Control Line Plotting Options": how one plotted series is drawn (line colour, thickness and
// pattern; marker kind, size, colour and skip), and on a second tab the band of a minimum and a
// maximum line around it.
//
// The dialog is shown with the series' style and hands it back edited after OK, nothing after
// Cancel. The band belongs to the program run, not to the series: the dialog edits the band it is
// given in place (its line styles at once, its mode and label switch on OK), so Cancel keeps band
// styles already changed. A thickness or size that is not a number is refused naming the box; a
// typed thickness is clamped to 0 to 1 inch, a size must lie between 0.01 and 1 inch.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "Chart.h"
#include "DialogServices.h"
#include "LineDialogRules.h"
#include "StyleRecords.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class ColourSwatch;

class frmLineFormat : public QDialog {
    Q_OBJECT
  public:
    frmLineFormat(const SeriesStyle& style, LineDialogs::SeriesBands& bands, DialogServices& services,
                  QWidget* parent = nullptr);
    static std::optional<SeriesStyle> Edit(const SeriesStyle& style, LineDialogs::SeriesBands& bands,
                                           DialogServices& services, QWidget* parent = nullptr);
    // The band of the program run, for callers that keep none of their own.
    static LineDialogs::SeriesBands& ProgramBands();
    const SeriesStyle& Result() const { return style_; }

    void cmdColor();
    void SpinThickness(bool up);
    void SpinPattern(bool up);
    void SymbolChosen();
    // which: 0 the main size, 1 the minimum's, 2 the maximum's.
    void SpinSize(int which, bool up);
    void cmdSymbolColor(int which);
    void SetSymbolToLineColour(int which);
    void cmdBandLine(bool maximum);
    void DrawBand();
    void cmdOK();

    QTabWidget* tabs = nullptr;
    ColourSwatch* picColor = nullptr;
    QPushButton* cmdColorButton = nullptr;  // "C"
    QLineEdit* txtThickness = nullptr;
    QToolButton* spnThicknessUp = nullptr;
    QToolButton* spnThicknessDown = nullptr;
    QLabel* picPattern = nullptr;
    QToolButton* spnPatternUp = nullptr;
    QToolButton* spnPatternDown = nullptr;
    std::array<QComboBox*, 3> cboSymbol{};  // main, minimum, maximum
    std::array<QLineEdit*, 3> txtSize{};
    std::array<QToolButton*, 3> spnSizeUp{};
    std::array<QToolButton*, 3> spnSizeDown{};
    std::array<QPushButton*, 3> cmdSymbolColorButton{};  // "Change"
    std::array<QPushButton*, 3> cmdSetToLineButton{};    // "Set to Line Color", "Set to Line"
    QLabel* picSymbol = nullptr;
    QLineEdit* txtSkip = nullptr;
    QLabel* picExample = nullptr;
    QButtonGroup* optMMType = nullptr;
    QLabel* picBand = nullptr;
    QGroupBox* frameMin = nullptr;
    QGroupBox* frameMax = nullptr;
    std::array<QPushButton*, 2> cmdLine{};  // minimum, maximum
    QCheckBox* chkIdentical = nullptr;
    QCheckBox* chkLabelN = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

    const QImage& ExampleImage() const { return example_.Image(); }
    const QImage& BandImage() const { return band_.Image(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SeriesStyle& Styled(int which);
    void DrawPattern();
    void DrawExample();
    void DrawSymbol();
    bool CheckThickness();
    bool CheckSize(int which);

    SeriesStyle style_;
    LineDialogs::SeriesBands& bands_;
    DialogServices& services_;
    General_Utilities::PageSetup page_;
    Plotting_Module::Chart chart_{page_};
    Plotting_Module::PlotPicture example_, pattern_, symbol_, band_;
    bool loading_ = true;
};
