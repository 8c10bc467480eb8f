// "Symbol Options": a marker's kind (with a preview drawn by the chart engine), size, colour and skip.
//
// The size changes by the spin buttons only, 0.01 inch a step; a typed size is not taken. The preview
// always shows the kind in black at three quarters of its width, whatever size and colour are chosen.
// A skip that is not a whole number from 0 to 32767 is refused and the dialog stays open.
#pragma once

#include <QDialog>
#include <optional>

#include "Chart.h"
#include "DialogServices.h"
#include "StyleRecords.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmSymbol : public QDialog {
    Q_OBJECT
  public:
    frmSymbol(const SymbolStyle& symbol, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<SymbolStyle> Edit(const SymbolStyle& symbol, DialogServices& services,
                                           QWidget* parent = nullptr);
    const SymbolStyle& Result() const { return symbol_; }

    // Draws the selected kind into the preview and makes it the edited kind.
    void DrawPreview();
    void SpinSize(bool up);
    void cmdSymbolColor();
    void cmdOK();

    QComboBox* cboSymbol = nullptr;
    QLabel* picPreview = nullptr;
    QLineEdit* txtSize = nullptr;
    QToolButton* spnSizeUp = nullptr;
    QToolButton* spnSizeDown = nullptr;
    QPushButton* cmdColorButton = nullptr;
    QLineEdit* txtSkip = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

    // The preview's pixels, as last drawn.
    const QImage& PreviewImage() const { return picture_.Image(); }

  private:
    SymbolStyle symbol_;
    DialogServices& services_;
    General_Utilities::PageSetup page_;
    Plotting_Module::Chart chart_{page_};
    Plotting_Module::PlotPicture picture_;
};
