// The contour options dialog, "Contour Control": the contour levels, the legend, the lines and their
// labels, the posting of the data points, the colour bands, the gridding (smoothing) and the water
// surface and bottom lines of the longitudinal profile.
//
// The dialog is built once and shown with the options it edits; it hands back the edited options
// after OK, or nothing after Cancel, and stores nothing anywhere itself. The style dialogs it opens
// (line, text, symbol), the message boxes and the re-gridding after a changed smoothing option are
// services of its opener, so that it reaches into no session and a test can stand in for them. A
// style button without its service is disabled.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "ContourOptions.h"
#include "ContourSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class LineSample;

class frmContour_Control : public QDialog {
    Q_OBJECT
  public:
    struct Services {
        // A message box with OK; an empty title is the program's.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> Tell;
        // The style dialogs: the edited style, or nothing when cancelled.
        std::function<std::optional<LineStyle>(QWidget* parent, const LineStyle& style)> EditLine;
        std::function<std::optional<TextStyle>(QWidget* parent, const TextStyle& style)> EditText;
        // The symbol dialog, whose symbol marks the data points.
        std::function<void(QWidget* parent)> EditSymbol;
        // Called by OK when a smoothing option changed, with the options stored: the nodes are to be
        // made again (gridded or raw) before the dialog closes.
        std::function<void(const Contour_Module::ContourSettings& settings)> Regrid;
    };

    explicit frmContour_Control(Services services, QWidget* parent = nullptr);

    // Shows the options modally, with the range of the data values; the options after OK, nothing
    // after Cancel.
    std::optional<Contour_Module::ContourSettings> Edit(const Contour_Module::ContourSettings& settings,
                                                        float zMin, float zMax);

    // Fills the dialog (what Edit does before showing it).
    void Load(const Contour_Module::ContourSettings& settings, float zMin, float zMax);
    // What OK and Cancel left: the options stored by OK.
    const std::optional<Contour_Module::ContourSettings>& Result() const { return result_; }

    QTabWidget* tabs = nullptr;
    QLabel* lblZMin = nullptr;
    QLabel* lblZMax = nullptr;
    QLineEdit* txtMaxContour = nullptr;
    QLineEdit* txtMinContour = nullptr;
    QLineEdit* txtMajor = nullptr;
    QLineEdit* txtMinor = nullptr;
    QCheckBox* chkClipRange = nullptr;
    QCheckBox* chkShowLegend = nullptr;
    QCheckBox* chkLabelMinor = nullptr;
    QRadioButton* optFloat = nullptr;
    QRadioButton* optFixed = nullptr;
    QSpinBox* spnPrec = nullptr;
    QCheckBox* chkShowLabels = nullptr;
    QLineEdit* txtLabelSpacing = nullptr;
    QPushButton* cmdTextProperties = nullptr;
    QLabel* lblFontSize = nullptr;
    QLabel* lblFontName = nullptr;
    QCheckBox* chkShowLines = nullptr;
    QCheckBox* chkContourColor = nullptr;
    // 0 labelled lines, 1 unlabelled lines, 2 water surface, 3 bottom.
    std::array<LineSample*, 4> picLine{};
    std::array<QPushButton*, 4> cmdLineProperties{};
    QCheckBox* chkPostSymbols = nullptr;
    QPushButton* cmdSymbolProperties = nullptr;
    QCheckBox* chkShowValues = nullptr;
    QPushButton* cmdPostTextProperties = nullptr;
    QCheckBox* chkFloodFill = nullptr;
    QCheckBox* chkReverseColors = nullptr;
    QCheckBox* chkUseSmoothing = nullptr;
    QLineEdit* txtSectors = nullptr;
    QLineEdit* txtPower = nullptr;
    QLineEdit* txtXGrid = nullptr;
    QLineEdit* txtYGrid = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // OK: every box checked, then the options stored and the dialog closed; a refusal leaves it open.
    void Ok();
    void Cancel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildLimits();
    QWidget* BuildFormatting();
    QWidget* BuildSmoothing();
    QWidget* BuildPool();
    Contour_Module::ContourBoxes Boxes() const;
    QLineEdit* BoxWidget(Contour_Module::ContourBox box) const;
    std::optional<Contour_Module::ContourBox> BoxOf(QObject* widget) const;
    void Refuse(const Contour_Module::ContourRefusal& refusal);
    void CheckLeftBox();
    void ShowLabelSamples();
    void EditLineStyle(int index);
    LineStyle& WorkingLine(int index);
    void TabChosen(int index);

    Services services_;
    Contour_Module::ContourSettings working_;  // the styles being edited, stored by OK
    bool smoothChange_ = false;
    QLineEdit* leftBox_ = nullptr;  // a box just left, checked once the focus has moved
    std::optional<Contour_Module::ContourSettings> result_;
};
