// "Plot Headings Options": the two plot heading lines of a file slot (captions, and fonts through the
// text dialog), the slot's linkage-file title lines to read, and the four lines of the company title
// block.
//
// Shown with the values it edits; hands back the edited ones, or nothing when cancelled (font changes
// made meanwhile through the text dialog are dropped with the rest).
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "DialogServices.h"
#include "StyleRecords.h"

class QLineEdit;
class QPushButton;

class frmTitles_Options : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        std::array<TextStyle, 2> headings;  // heading lines 0 and 1 of the slot
        std::array<std::string, 4> companyLines;
    };

    // titles: the slot's eleven linkage-file title lines (shown, not edited).
    frmTitles_Options(const Values& values, const std::array<std::string, 11>& titles,
                      const std::string& defaultFont, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, const std::array<std::string, 11>& titles,
                                      const std::string& defaultFont, DialogServices& services,
                                      QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    void cmdFont(int heading);
    void cmdOK();

    std::array<QLineEdit*, 2> txtHeading{};
    std::array<QPushButton*, 2> cmdFontButton{};
    std::array<QLineEdit*, 11> txtTitle{};
    std::array<QLineEdit*, 4> txtCompany{};
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Values values_;
    std::string defaultFont_;
    DialogServices& services_;
};
