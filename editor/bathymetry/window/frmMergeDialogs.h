// The two modal dialogs that ask how many segments ("Merge/Split Segments") or layers ("Merge/Split
// Layers") replace the selected range, and by which interpolation style. They differ only in their
// words and in the layer dialog's water body, so one class builds both.
#pragma once

#include <QDialog>

#include "BthViews.h"

class BthHost;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class MergeCountDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows `request` (range, count, total) and, on OK, puts the count and style into it; Cancel and
    // closing leave its count 0.
    MergeCountDialog(BthHost& host, MergeRequest& request, QWidget* parent = nullptr);

    QLabel* lblWaterBody = nullptr;  // layers only
    QLabel* lblStart;
    QLabel* lblEnd;
    QLabel* lblNumber;
    QLabel* lblTotal;
    QLineEdit* txtNumber;
    QRadioButton* optAverage;
    QRadioButton* optLinear;
    QRadioButton* optPiecewiseLinear;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    void OK();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    BthHost& host_;
    MergeRequest& request_;
};

// The dialog of segments and that of layers.
class frmMergeSegments : public MergeCountDialog {
    Q_OBJECT
  public:
    using MergeCountDialog::MergeCountDialog;
};
class frmMergeLayers : public MergeCountDialog {
    Q_OBJECT
  public:
    using MergeCountDialog::MergeCountDialog;
};
