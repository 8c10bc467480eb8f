// "Page & Printer Setup": the printer, the paper, the orientation and the four page margins of every
// printed or exported page, and the two switches of the page's background, with a scaled preview of
// the page and its margins and the printable width and height.
//
// "Show Printers" sets up the viewer's own printer; the system's default printer is never changed.
// OK keeps the choices only when the margins are numbers, none is negative and they leave room on the
// page; Cancel keeps nothing and gives the printer back as it was when the dialog opened.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <array>
#include <optional>

#include "DialogRules.h"
#include "DialogServices.h"
#include "PageSetup.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolButton;

// The preview: a white page box on a dark grey shadow with the four margins as dotted light grey lines.
class PagePreviewBox : public QWidget {
    Q_OBJECT
  public:
    explicit PagePreviewBox(QWidget* parent = nullptr);
    void Show(const DialogRules::PagePreview& preview);
    const DialogRules::PagePreview& Preview() const { return preview_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double Pixels(double twips) const;
    DialogRules::PagePreview preview_;
};

class frmPageSetup : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        General_Utilities::PageSetup page;  // margins, orientation, paper, page size, printer metrics, border
        bool bBackgroundFrame = true;
    };

    // printer: the viewer's own printer, which "Show Printers" sets up.
    frmPageSetup(const Values& values, QPrinter& printer, DialogServices& services,
                 QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, QPrinter& printer, DialogServices& services,
                                      QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    void SelectOrientation(int orientation);  // 1 portrait, 2 landscape
    void SelectPaper(int row);                // 1-based
    void SpinMargin(int box, bool up);        // 0 left, 1 right, 2 top, 3 bottom
    void cmdShowPrinters();
    void cmdOK();
    // Cancel, the Escape key included: the printer as it was when the dialog opened.
    void reject() override;
    // Redraws the preview and the printable area from the controls.
    void DrawPage();

    QLabel* lblCurrentPrinter = nullptr;
    QComboBox* cmbPapers = nullptr;
    QPushButton* cmdShowPrintersButton = nullptr;
    QButtonGroup* pgOrientation = nullptr;  // ids 1 portrait, 2 landscape
    std::array<QLineEdit*, 4> meMargins{};
    std::array<QToolButton*, 4> spnUp{}, spnDown{};
    QLabel* lblActiveWidth = nullptr;
    QLabel* lblActiveHeight = nullptr;
    QCheckBox* chkFrame = nullptr;
    QCheckBox* chkShowBorder = nullptr;
    PagePreviewBox* preview = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Matches the printer's paper against the paper table; false when the printer cannot be asked.
    bool SelectPrinterPaper();
    std::array<std::string, 4> MarginTexts() const;

    Values values_;
    QPrinter& printer_;
    DialogServices& services_;
    int paper_ = 1;
    int orientation_ = 1;
    QString openingPrinter_;
    QPageLayout openingLayout_;
};
