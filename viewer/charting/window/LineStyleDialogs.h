// The two dialogs that edit one line style: "Line Properties" (`frmLineProp`: colour, pattern and
// thickness) and `frmOptions_PolyProp` ("PolyLine Properties", or "Polygon Properties" for a style
// with a fill: the same plus the fill colour or none, from two palettes of 16 colours).
//
// Each is shown with the style it edits and hands back the edited style after OK, nothing after
// Cancel; fields without a control pass through. The samples are drawn by the chart engine in
// inches: the pattern with its number, and the whole style. A thickness that is not a number is
// refused (when the box is left, Enter is pressed or OK clicked); a typed thickness is clamped to 0 to
// 0.5 inch, the range of the spin button. The polygon dialog also hands back the two remembered
// colours (line and fill) that its "Last Color" boxes show.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "Chart.h"
#include "DialogServices.h"
#include "StyleRecords.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QGroupBox;
class ColourSwatch;

// What both dialogs share: the example, the thickness box with its spin, the pattern sample with its
// spin, OK and Cancel.
class LineStyleDialog : public QDialog {
    Q_OBJECT
  public:
    const LineStyle& Result() const { return style_; }

    void SpinThickness(bool up);
    void SpinPattern(bool up);
    void cmdOK();

    QLabel* picExample = nullptr;
    QLineEdit* txtThickness = nullptr;
    QToolButton* spnThicknessUp = nullptr;
    QToolButton* spnThicknessDown = nullptr;
    QLabel* picPattern = nullptr;
    QToolButton* spnPatternUp = nullptr;
    QToolButton* spnPatternDown = nullptr;
    QPushButton* cmdColorButton = nullptr;  // "Color" of the line
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

    const QImage& ExampleImage() const { return example_.Image(); }

  protected:
    LineStyleDialog(const LineStyle& style, DialogServices& services, QWidget* parent);
    // Builds the shared controls into `lineFrame`; the caller adds the rest.
    void BuildLineControls(QWidget* lineFrame, class QGridLayout* grid);
    void DrawPattern();
    virtual void DrawExample();
    // The thickness box when it is left or Enter is pressed: false after the message.
    bool CheckThickness();
    // OK's share of the subclass: false keeps the dialog open.
    virtual bool Store() { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    LineStyle style_;
    DialogServices& services_;
    General_Utilities::PageSetup page_;
    Plotting_Module::Chart chart_{page_};
    Plotting_Module::PlotPicture example_;
    Plotting_Module::PlotPicture pattern_;
};

class frmLineProp : public LineStyleDialog {
    Q_OBJECT
  public:
    frmLineProp(const LineStyle& style, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<LineStyle> Edit(const LineStyle& style, DialogServices& services,
                                         QWidget* parent = nullptr);
    void cmdColor();
};

class frmOptions_PolyProp : public LineStyleDialog {
    Q_OBJECT
  public:
    struct Values {
        LineStyle style;
        std::array<Colour, 2>
            lastColors{};  // the remembered line and fill colours ("LastColor0", "LastColor1")
    };
    // The polygon form when the style's FillType is not 0.
    frmOptions_PolyProp(const Values& values, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, DialogServices& services,
                                      QWidget* parent = nullptr);
    // Edits the style with the remembered colours; after OK both take the result and it answers true.
    static bool EditStyle(LineStyle& style, std::array<Colour, 2>& lastColors, DialogServices& services,
                          QWidget* parent = nullptr);
    Values Result() const { return {style_, lastColors_}; }

    void PaletteClicked(int box);  // 0 .. 15 line, 16 .. 31 fill
    void cmdLineColor();
    void cmdFillColor();
    void cmdTransparent();

    std::array<ColourSwatch*, 32> picColor{};
    QGroupBox* framePolygon = nullptr;
    QPushButton* cmdFillColorButton = nullptr;
    QPushButton* cmdTransparentButton = nullptr;

  protected:
    void DrawExample() override;
    bool Store() override;

  private:
    std::array<Colour, 2> lastColors_;
};
