// "Segment and Layer Color": the six colours of the cell states (inactive, active, withdrawal, outflow,
// structure, tributary). Any colour can be chosen, black included.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "DialogServices.h"
#include "StyleRecords.h"

class QPushButton;
class ColourSwatch;

class frmCellColors : public QDialog {
    Q_OBJECT
  public:
    using Colours = std::array<Colour, 6>;

    frmCellColors(const Colours& colours, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Colours> Edit(const Colours& colours, DialogServices& services,
                                       QWidget* parent = nullptr);
    Colours Result() const;

    // "Change" i or a click on swatch i.
    void Change(int i);

    std::array<ColourSwatch*, 6> picColor{};
    std::array<QPushButton*, 6> cmdChange{};
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    DialogServices& services_;
};
