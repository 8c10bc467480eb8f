// "Graphic as Bitmap": the file, format, resolution, pixel size and background of an image export.
//
// The arithmetic lives in ExportBitmapSettings.h; the window keeps its boxes in an ExportBitmapForm
// and runs those rules on every change. The dialog works on a copy of the export settings and hands
// back the chosen ones after OK, nothing after Cancel; a refused OK leaves it open with its message.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "DialogServices.h"
#include "ExportBitmapSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class ColourSwatch;

class frmQX_ExportBitmap : public QDialog {
    Q_OBJECT
  public:
    // outputFolder: where Browse starts when the name's folder does not exist.
    frmQX_ExportBitmap(const ExportBitmap::ExportSettings& settings, DialogServices& services,
                       QWidget* parent = nullptr, std::string outputFolder = {});
    static std::optional<ExportBitmap::ExportSettings> Edit(const ExportBitmap::ExportSettings& settings,
                                                            DialogServices& services,
                                                            QWidget* parent = nullptr,
                                                            std::string outputFolder = {});
    const ExportBitmap::ExportSettings& Result() const { return settings_; }

    void FormatClicked(int index);
    void ResolutionChanged();
    void ScaleLostFocus(bool xBox);
    void Spin(bool xBox, bool up);
    void cmdBrowse();
    void cmdOK();

    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdBrowseButton = nullptr;
    QComboBox* cmbResolution = nullptr;
    QLineEdit* txtScaleX = nullptr;
    QLineEdit* txtScaleY = nullptr;
    QToolButton* spnXUp = nullptr;
    QToolButton* spnXDown = nullptr;
    QToolButton* spnYUp = nullptr;
    QToolButton* spnYDown = nullptr;
    QCheckBox* ChkCProp = nullptr;
    QWidget* bracket = nullptr;  // between the size boxes, shown while the lock is on
    QCheckBox* chkBackground = nullptr;
    ColourSwatch* picBackColor = nullptr;
    QButtonGroup* optFormat = nullptr;  // ids 0 PNG, 1 JPG, 2 GIF, 3 BMP, 4 TIF, 5 WMF
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The boxes into the form, and the form's texts back into the boxes.
    void Pull();
    void Push();

    ExportBitmap::ExportSettings settings_;
    ExportBitmap::ExportBitmapForm form_;
    DialogServices& services_;
    std::string outputFolder_;
};
