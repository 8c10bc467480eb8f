// "Export Metafile Dialog": the file an exported metafile goes to, the page border switch, and the
// page background (fill, its frame and its colour).
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "DialogServices.h"
#include "StyleRecords.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class ColourSwatch;

class frmExportGraphicsFilename : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        std::string ExportFileName;
        bool bShowBorder = true;
        bool bFillBackground = true;
        bool bBackgroundFrame = true;
        Colour PlotBackColor = General_Utilities::ColorWhite;
        bool bUseLogo = false;  // turned on by OK with both borders ticked; never turned off here
    };

    frmExportGraphicsFilename(const Values& values, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, DialogServices& services,
                                      QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    // A save dialog that asks before replacing an existing file.
    void cmdBrowse();
    void cmdOK();

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowseButton = nullptr;
    QCheckBox* chkShowBorder = nullptr;
    QCheckBox* chkBackground = nullptr;    // "Use"
    QCheckBox* chkBGBorder = nullptr;      // "Border"
    ColourSwatch* picBackColor = nullptr;  // click: the colour dialog
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Values values_;
    DialogServices& services_;
};
