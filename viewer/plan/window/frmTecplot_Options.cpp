/*
 * Builds and runs the "TecPlot Export Options" dialog: a multi-select list of a linkage file's
 * snapshots, a skip setting, and a single-select list of parameters. Recount turns the selected
 * rows and the skip value into flags_ through ExportFlags and shows their count. Selection
 * changes, the skip checkbox, Enter in the skip box and All/None all trigger it. cmdExport
 * recounts, asks for a path and passes flags_ and the chosen parameter position to the caller's
 * Exporter. The dialog is accepted only after a successful export or a double click on a time
 * step.
 */
#include "frmTecplot_Options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "DialogParts.h"
#include "Formatting.h"
#include "ModelArrays.h"

namespace {

// Each parameter item stores its position in the file's full list, because skipped constituents
// make row numbers differ from positions.
constexpr int kPositionRole = Qt::UserRole;

// This is the fallback Confirm when the caller gives none; only a Yes answer returns true.
bool AskYesNo(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, "ZE_Vuzo3", question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace

frmTecplot_Options::frmTecplot_Options(const LinkageFile& file, int parameter, Exporter exporter,
                                       DialogServices& services, Confirm confirm, QWidget* parent)
    : QDialog(parent),
      exporter_(std::move(exporter)),
      services_(services),
      confirm_(confirm ? std::move(confirm) : Confirm(AskYesNo)),
      parameter_(parameter) {
    auto* layout = new QHBoxLayout(this);

    auto* times = new QGroupBox("Time Steps to Export", this);
    auto* timesLayout = new QGridLayout(times);
    timesLayout->addWidget(new QLabel("File1 Time Steps", times), 0, 0, 1, 2);
    TimeList = new QListWidget(times);
    TimeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row t holds snapshot t, so flag index t refers to the same snapshot the exporter gets.
    for (int64_t t = 0; t < file.SnapshotCount(); ++t)
        TimeList->addItem(QText(General_Utilities::FormatGrouped(file.SnapshotJday(t), 3)));
    timesLayout->addWidget(TimeList, 1, 0, 1, 2);
    cmdAllNoneButton = new QPushButton("All", times);
    timesLayout->addWidget(cmdAllNoneButton, 2, 0);
    auto* zones = new QHBoxLayout;
    zones->addWidget(new QLabel("# Zones", times));
    lblZones = new QLabel("0", times);
    lblZones->setAutoFillBackground(true);
    lblZones->setStyleSheet("QLabel { color: #00FF00; background-color: black; padding: 1px 4px; }");
    zones->addWidget(lblZones);
    timesLayout->addLayout(zones, 2, 1);
    chkSkip = new QCheckBox("Skip Every", times);
    timesLayout->addWidget(chkSkip, 3, 0);
    txtSkip = new QLineEdit("1", times);
    timesLayout->addWidget(txtSkip, 3, 1);
    layout->addWidget(times);

    auto* params = new QGroupBox("List of Parameters", this);
    auto* paramsLayout = new QVBoxLayout(params);
    paramsLayout->addWidget(new QLabel("File1 Parameters", params));
    lstParameter = new QListWidget(params);
    lstParameter->setSelectionMode(QAbstractItemView::SingleSelection);
    const std::vector<std::string> names = file.ParameterList();
    for (int p = 0; p < static_cast<int>(names.size()); ++p) {
        // Constituents switched off keep their blocks but are not offered.
        if (p >= 3 && !file.ConstituentOn(p - 2)) continue;
        auto* item = new QListWidgetItem(QText(names[static_cast<size_t>(p)]), lstParameter);
        item->setData(kPositionRole, p);
        // The previous parameter is preselected only if it is offered; otherwise no parameter
        // starts selected.
        if (p == parameter) item->setSelected(true);
    }
    paramsLayout->addWidget(lstParameter);
    cmdClearParamSelections = new QPushButton("Clear Selections", params);
    paramsLayout->addWidget(cmdClearParamSelections);
    auto* buttons = new QHBoxLayout;
    cmdExportButton = new QPushButton("Export", params);
    cmdCancelButton = new QPushButton("Cancel", params);
    buttons->addWidget(cmdExportButton);
    buttons->addWidget(cmdCancelButton);
    paramsLayout->addLayout(buttons);
    layout->addWidget(params);

    MakeFixedDialog(*this, "TecPlot Export Options", true);
    // flags_ has the same size ExportFlags returns (one per row plus one), all false until the
    // first recount.
    flags_.assign(static_cast<size_t>(TimeList->count()) + 1, false);

    txtSkip->installEventFilter(this);
    connect(chkSkip, &QCheckBox::clicked, this, [this] { Recount(); });
    connect(TimeList, &QListWidget::itemSelectionChanged, this, [this] {
        // Gives the list a current item without changing its selection.
        if (!TimeList->currentItem() && TimeList->count() > 0) TimeList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        Recount();
    });
    connect(TimeList, &QListWidget::itemDoubleClicked, this, &frmTecplot_Options::TimeListDoubleClick);
    connect(cmdAllNoneButton, &QPushButton::clicked, this, &frmTecplot_Options::cmdAllNone);
    // Clearing the parameters goes straight to the list; it does not affect flags_, so no recount
    // is needed.
    connect(cmdClearParamSelections, &QPushButton::clicked, lstParameter, &QListWidget::clearSelection);
    connect(cmdExportButton, &QPushButton::clicked, this, &frmTecplot_Options::cmdExport);
    connect(cmdCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The selected steps are numbered from 1. A step is kept when skip is at most 1, when it is the
// first, or when its number is a multiple of skip. Example: skip 3 with rows 0,2,4,5,7,9 selected
// numbers them 1..6 and keeps 1, 3 and 6, which are rows 0, 4 and 9.
std::vector<bool> frmTecplot_Options::ExportFlags(const std::vector<bool>& selected, int64_t skip) {
    // The extra final slot is never set by the loop, so it stays false.
    std::vector<bool> flags(selected.size() + 1, false);
    int64_t number = 0;
    for (size_t t = 0; t < selected.size(); ++t) {
        if (!selected[t]) continue;
        ++number;
        flags[t] = skip <= 1 || number == 1 || number % skip == 0;
    }
    return flags;
}

bool frmTecplot_Options::Recount() {
    // With "Skip Every" unchecked, skip stays 1 and every selected step is flagged.
    int64_t skip = 1;
    if (chkSkip->isChecked()) {
        const ModelArrays::NumberCheck check = ModelArrays::ValidateNumber(txtSkip->text().toStdString(), 0, 1000);
        if (check.kind == ModelArrays::NumberCheck::Kind::NotNumeric) {
            services_.Message(this, QText(check.message));
            // A non-numeric value is refused after a message, with flags_ left as they were. Focus
            // returns to the box only when it holds some text.
            if (!txtSkip->text().isEmpty()) txtSkip->setFocus();
            return false;
        }
        // An out-of-range value is used only if the user confirms it; a No answer refuses it like
        // a non-numeric value.
        if (check.kind == ModelArrays::NumberCheck::Kind::OutOfRange && !confirm_(this, QText(check.message))) {
            txtSkip->setFocus();
            return false;
        }
        // The value is rounded half to even and clamped before the cast, so the cast cannot
        // overflow; "2.5" gives 2. A result of 0 behaves like 1 in ExportFlags.
        skip = static_cast<int64_t>(std::clamp<double>(General_Utilities::RoundHalfEven(check.value), 0, 1e9));
    }
    std::vector<bool> selected(static_cast<size_t>(TimeList->count()), false);
    for (int t = 0; t < TimeList->count(); ++t) selected[static_cast<size_t>(t)] = TimeList->item(t)->isSelected();
    flags_ = ExportFlags(selected, skip);
    lblZones->setText(QString::number(std::count(flags_.begin(), flags_.end(), true)));
    return true;
}

void frmTecplot_Options::cmdAllNone() {
    // The button's caption holds the toggle state: "All" selects every step and the caption turns
    // to "None", and the reverse.
    if (cmdAllNoneButton->text() == "All") {
        TimeList->selectAll();
        cmdAllNoneButton->setText("None");
    } else {
        TimeList->clearSelection();
        cmdAllNoneButton->setText("All");
    }
    Recount();
}

void frmTecplot_Options::TimeListDoubleClick(QListWidgetItem*) {
    // The recount updates flags_, but no exporter runs and exported_ stays false.
    Recount();
    accept();
}

void frmTecplot_Options::cmdExport() {
    // The result of Recount is not checked; if the skip box is refused, the flags from the last
    // accepted recount are used.
    Recount();
    const QList<QListWidgetItem*> chosen = lstParameter->selectedItems();
    if (chosen.isEmpty()) {
        services_.Message(this, "Choose the parameter to export from the list of parameters.");
        return;
    }
    // This also refuses an export when the skip has left no step flagged.
    if (std::find(flags_.begin(), flags_.end(), true) == flags_.end()) {
        services_.Message(this, "Choose at least one time step to export.");
        return;
    }
    const QString path =
        services_.SaveFile(this, "Export Tecplot", QString(), "Tecplot Files (*.plt)|*.plt|All Files (*.*)|*.*");
    // An empty path means the file dialog was cancelled; nothing is written and parameter_ keeps
    // its previous value.
    if (path.isEmpty()) return;
    // The position is read from the item's role data, not its row. It is stored before the
    // exporter runs, so Parameter() reports it even if the export fails.
    parameter_ = chosen.front()->data(kPositionRole).toInt();
    const Outcome outcome = exporter_(path.toStdString(), flags_, parameter_);
    if (!outcome.IsOk()) {
        services_.Message(this, "An error occurred during this operation!\n" + QText(outcome.Message()));
        return;
    }
    // A warning still counts as success: it is shown, then the dialog closes.
    if (outcome.HasWarning()) services_.Message(this, QText(outcome.Message()));  // written in place
    exported_ = true;
    accept();
}

bool frmTecplot_Options::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the skip box recounts and is consumed, so it reaches neither the box nor the
    // dialog.
    if (watched == txtSkip && event->type() == QEvent::KeyPress && IsEnterKey(event)) {
        Recount();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
