// "TecPlot Export Options": which time steps of a linkage file and which parameter go into a Tecplot
// file, the file asked for, and the export run by the caller's exporter (the Tecplot writer).
//
// The time list shows every snapshot's day ("###,##0.000"), several selectable; "# Zones" counts the
// steps that will be written: every selected one, or with "Skip Every" n the first and every n-th
// (n = 3: the 1st, 3rd, 6th, 9th ... selected). The count is made again on Enter in the skip box, on
// "Skip Every", on the list and on "All"/"None". The parameter list holds the velocities, temperature
// and the constituents switched on, each standing for its own block of the file; the previous
// export's parameter is selected when the dialog opens.
//
// Export refuses, with a message and the dialog open, a selection without a parameter or without a
// time step; asks for the file (a new name, or a file it asks before replacing); and closes only when
// the exporter succeeded. A failure is told ("An error occurred during this operation!") and the
// dialog stays open. A double click on a time step closes the dialog without writing anything.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogServices.h"
#include "LinkageFile.h"
#include "Outcome.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmTecplot_Options : public QDialog {
    Q_OBJECT
  public:
    // Writes the file at path: one flag per snapshot (true: export it), the parameter list position.
    using Exporter = std::function<Outcome(const std::string& path, const std::vector<bool>& flags, int position)>;
    // A Yes/No question; true for Yes.
    using Confirm = std::function<bool(QWidget* parent, const QString& question)>;

    // parameter: the position the previous export used (selected when the file has it).
    frmTecplot_Options(const LinkageFile& file, int parameter, Exporter exporter, DialogServices& services,
                       Confirm confirm = {}, QWidget* parent = nullptr);

    // The flags of the selected steps: all when skip is at most 1, else the first and every skip-th.
    static std::vector<bool> ExportFlags(const std::vector<bool>& selected, int64_t skip);

    // What the last recount flagged, and the position of the written file's parameter.
    const std::vector<bool>& Flags() const { return flags_; }
    int Parameter() const { return parameter_; }
    bool Exported() const { return exported_; }

    bool Recount();  // false when the skip box was refused (the flags stay)
    void cmdAllNone();
    void cmdExport();
    void TimeListDoubleClick(QListWidgetItem* item);

    QListWidget* TimeList = nullptr;
    QPushButton* cmdAllNoneButton = nullptr;
    QLabel* lblZones = nullptr;
    QCheckBox* chkSkip = nullptr;
    QLineEdit* txtSkip = nullptr;
    QListWidget* lstParameter = nullptr;
    QPushButton* cmdClearParamSelections = nullptr;
    QPushButton* cmdExportButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Exporter exporter_;
    DialogServices& services_;
    Confirm confirm_;
    std::vector<bool> flags_;
    int parameter_ = 0;
    bool exported_ = false;
};
