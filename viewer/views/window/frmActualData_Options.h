// "Measured Data Posting Options": whether measured profiles are used, the time tolerance of their
// match with a snapshot, clipping at the grid's bottom, how measured points are posted on the
// longitudinal profile (symbols and values, with their styles) and which error statistics are shown
// with how many decimals; below, the list of the measured profiles loaded.
//
// Shown with the values it edits; the edited values after OK, nothing after Cancel (the symbol and
// text styles edited meanwhile are dropped with it). The precision box takes a whole number from 0 to
// 10 (rounded, halves to even) and refuses anything else when it is left.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ContourSettings.h"
#include "DialogServices.h"
#include "MeasuredData.h"

class BoxChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmActualData_Options : public QDialog {
    Q_OBJECT
  public:
    struct Statistic {
        bool Use = true;
        int16_t Precision = 2;
    };
    struct Values {
        bool bUseMeasured = false;
        float CompareTolerance = 12;  // hours
        bool bClipBottom = false;
        PostStyle MeasuredPostStyle;
        bool bShowErrors = true;
        std::array<Statistic, 4> ErrStats{};
    };

    frmActualData_Options(const Values& values, const std::vector<std::string>& locations,
                          const std::string& defaultFont, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, const std::vector<std::string>& locations,
                                      const std::string& defaultFont, DialogServices& services,
                                      QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    // A line of the location list: branch, segment, day from the base date, the station (river mile)
    // and the date and time, tab-separated.
    static std::string LocationLine(const MeasuredProfile& profile, double baseDate);
    static std::vector<std::string> LocationLines(const CompareData& data);
    // The column titles over the list, tab-separated as its lines are, each right-aligned over its field.
    static constexpr const char* kLocationHeading = " Br\t    Seg\t  JDate\t     RM\t Date/Time";
    // A line as the list and its heading show it: tabs expanded to stops every 8 characters, so that in
    // one fixed-pitch font the titles stand over their fields whatever tab stops the widgets use.
    static std::string ShownLine(std::string_view tabbed);

    void cmdSymbol();
    void cmdText();
    void cmdOK();

    QCheckBox* chkUse = nullptr;
    QLineEdit* txtTolerance = nullptr;
    QCheckBox* chkClip = nullptr;
    QCheckBox* chkPostSymbols = nullptr;
    QPushButton* cmdSymbolButton = nullptr;
    QCheckBox* chkShowValues = nullptr;
    QPushButton* cmdTextButton = nullptr;
    QCheckBox* chkShow = nullptr;
    std::array<QCheckBox*, 4> chkStats{};
    QLineEdit* txtPrecision = nullptr;
    QLabel* lblLocationHeads = nullptr;
    QListWidget* lstLocations = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    Values values_;
    PostStyle working_;  // the styles being edited, stored by OK
    std::string defaultFont_;
    DialogServices& services_;
    BoxChecks* checks_ = nullptr;
};
