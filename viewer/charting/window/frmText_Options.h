// "Text Display & Formatting Options": the font, colours, angle, background box, number precision and
// alignment of one text style, shown on an editable sample of its caption.
//
// The dialog is shown with the style it edits and hands back the edited style, or nothing when it is
// cancelled; fields it shows no control for pass through unchanged.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "DialogServices.h"
#include "StyleRecords.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmText_Options : public QDialog {
    Q_OBJECT
  public:
    frmText_Options(const TextStyle& style, const std::string& defaultFont, DialogServices& services,
                    QWidget* parent = nullptr);

    // Shows the dialog modally: the edited style, or nothing when cancelled.
    static std::optional<TextStyle> Edit(const TextStyle& style, const std::string& defaultFont,
                                         DialogServices& services, QWidget* parent = nullptr);
    // After OK: the edited style.
    const TextStyle& Result() const { return style_; }

    // OK: takes the controls into the style and closes, unless the precision is not a number.
    void cmdOK();
    // The font dialog; the chosen font is taken into the style at once.
    void cmdFont();
    void cmdForeColor();
    void cmdBackColor();

    // Controls, by the names of the form.
    QLineEdit* txtSample = nullptr;
    QPushButton* cmdFontButton = nullptr;
    QLabel* lblFontSize = nullptr;
    QLabel* lblFontName = nullptr;
    QPushButton* cmdForeColorButton = nullptr;
    QLineEdit* txtAngle = nullptr;
    QCheckBox* chkBackground = nullptr;
    QPushButton* cmdBackColorButton = nullptr;
    QGroupBox* framePrecision = nullptr;
    QButtonGroup* optPrecision = nullptr;  // ids 0 General, 1 Significant Digits, 2 Fixed
    QLineEdit* txtPrecision = nullptr;
    QButtonGroup* optAlignment = nullptr;  // ids are the alignment codes 1 .. 9
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowSampleColours();
    void ShowFont();
    void BackgroundClicked();
    // The precision box's check when it is left or Enter is pressed: false after the message.
    bool CheckPrecisionBox();

    TextStyle style_;
    DialogServices& services_;
    QColor fore_, back_;
    QFont sampleFont_;
};
