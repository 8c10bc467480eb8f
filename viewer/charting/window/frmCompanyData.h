// "General Settings": the company lines and logo of the page title block, the page border line, the
// default and fixed-pitch fonts and the default text colour.
//
// Shown with the values it edits; hands back the edited ones, or nothing when cancelled. Nothing is
// written to disk here: the settings file takes the values at exit.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "DialogServices.h"
#include "StyleRecords.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class ColourSwatch;

// A horizontal line of a given width and colour: the example of the border line.
class ExampleLine : public QWidget {
    Q_OBJECT
  public:
    explicit ExampleLine(QWidget* parent = nullptr);
    void SetLine(int width, const QColor& colour);
    int LineWidth() const { return width_; }
    QColor Colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int width_ = 1;
    QColor colour_ = Qt::black;
};

class frmCompanyData : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        std::array<std::string, 4> CompanyLines;
        bool bUseLogo = false;
        std::string LogoFile;
        LineStyle PlotBorderLine;  // its thickness and colour are edited
        std::string DefaultFont;
        std::string FixedFont;
        Colour DefaultColor = General_Utilities::ColorBlack;
    };

    // lineDpi: pixels per inch of the example line (the chart engine's line resolution).
    frmCompanyData(const Values& values, int lineDpi, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, int lineDpi, DialogServices& services,
                                      QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    void cmdBrowse();
    void cmdFont(int which);      // 0 default, 1 fixed pitch
    void ColorButton(int which);  // 0 border, 1 default text colour
    void SpinThickness(bool up);
    void cmdOK();

    QTabWidget* tabs = nullptr;
    std::array<QLineEdit*, 4> tbxLine1{};
    QCheckBox* chkLogo = nullptr;
    QLineEdit* txtLogo = nullptr;
    QPushButton* cmdBrowseButton = nullptr;
    QLineEdit* txtLineThickness = nullptr;
    QToolButton* spnThicknessUp = nullptr;
    QToolButton* spnThicknessDown = nullptr;
    std::array<QPushButton*, 2> ColorButtons{};
    ExampleLine* exampleLine = nullptr;
    std::array<QLabel*, 2> lblDefaultFont{};
    std::array<QPushButton*, 2> cmdFontButtons{};
    ColourSwatch* picColor = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Values values_;
    int lineDpi_;
    DialogServices& services_;
};
