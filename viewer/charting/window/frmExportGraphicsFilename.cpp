/*
 * Edits a copy of the export settings: the target file, whether the page border is shown, and the
 * background fill, its frame and its colour. The constructor fills the widgets from values_. The
 * background swatch opens the colour picker directly, and Browse opens a save dialog through
 * DialogServices. cmdOK copies every widget back into values_ and accepts, and pressing Enter in
 * the file box runs the same method.
 */
#include "frmExportGraphicsFilename.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogParts.h"

frmExportGraphicsFilename::frmExportGraphicsFilename(const Values& values, DialogServices& services,
                                                     QWidget* parent)
    : QDialog(parent), values_(values), services_(services) {
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("Export File:", this));
    txtFile = new QLineEdit(QString::fromStdString(values_.ExportFileName), this);
    txtFile->setMinimumWidth(360);
    // The file box is filtered so that gaining focus selects the whole name and Enter confirms the
    // dialog.
    txtFile->installEventFilter(this);
    fileRow->addWidget(txtFile, 1);
    cmdBrowseButton = new QPushButton("Browse", this);
    fileRow->addWidget(cmdBrowseButton);
    layout->addLayout(fileRow);

    auto* options = new QHBoxLayout;
    chkShowBorder = new QCheckBox("Show Border", this);
    chkShowBorder->setChecked(values_.bShowBorder);
    options->addWidget(chkShowBorder);
    auto* background = new QGroupBox("Background", this);
    auto* bg = new QHBoxLayout(background);
    chkBackground = new QCheckBox("Use", background);
    chkBackground->setChecked(values_.bFillBackground);
    chkBGBorder = new QCheckBox("Border", background);
    chkBGBorder->setChecked(values_.bBackgroundFrame);
    picBackColor = new ColourSwatch(background);
    picBackColor->SetColour(ToQColor(values_.PlotBackColor));
    bg->addWidget(chkBackground);
    bg->addWidget(chkBGBorder);
    bg->addWidget(picBackColor);
    options->addWidget(background);
    layout->addLayout(options);

    const OkCancel buttons = MakeOkCancel(*this, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "Export Metafile Dialog");

    connect(cmdBrowseButton, &QPushButton::clicked, this, &frmExportGraphicsFilename::cmdBrowse);
    // A cancelled colour picker leaves the swatch as it was.
    connect(picBackColor, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> c = services_.PickColour(this, picBackColor->Colour()))
            picBackColor->SetColour(*c);
    });
    connect(cmdOKButton, &QPushButton::clicked, this, &frmExportGraphicsFilename::cmdOK);
}

std::optional<frmExportGraphicsFilename::Values> frmExportGraphicsFilename::Edit(const Values& values,
                                                                                 DialogServices& services,
                                                                                 QWidget* parent) {
    return EditModally<frmExportGraphicsFilename>(values, services, parent);
}

void frmExportGraphicsFilename::cmdBrowse() {
    const QString path = services_.SaveFile(this, "Save plot as", txtFile->text(),
                                            "Windows Metafiles (*.EMF)|*.EMF|All Files (*.*)|*.*");
    // An empty path from the save dialog keeps the name already in the box.
    if (!path.isEmpty()) txtFile->setText(path);
}

bool frmExportGraphicsFilename::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFile) {
        // The zero-delay timer runs selectAll after the focus event is finished, so the focus
        // handling itself does not clear the selection.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, txtFile, &QLineEdit::selectAll);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter stores the values and accepts at once. The key is consumed, so the dialog
                // does not handle it a second time.
                cmdOK();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmExportGraphicsFilename::cmdOK() {
    // The file name is stored as typed, without any check or trimming here.
    values_.ExportFileName = txtFile->text().toStdString();
    values_.bShowBorder = chkShowBorder->isChecked();
    values_.bFillBackground = chkBackground->isChecked();
    values_.bBackgroundFrame = chkBGBorder->isChecked();
    values_.PlotBackColor = FromQt(picBackColor->Colour());
    if (values_.bShowBorder && values_.bBackgroundFrame) values_.bUseLogo = true;
    accept();
}
