/*
 * Builds the bitmap export dialog as a thin view over the ExportBitmap form record form_. Each
 * edit handler runs the same cycle: Pull copies every control into form_, the matching
 * ExportBitmap rule runs on form_, and Push writes back only the file name and the two size texts.
 * The resolution, the lock, the background and the format buttons are set once from OpenForm and
 * afterwards only read. cmdOK pulls, lets AcceptForm fill a copy of the settings, and keeps that
 * copy only when it is accepted.
 */
#include "frmQX_ExportBitmap.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "PathUtilities.h"

using namespace ExportBitmap;

frmQX_ExportBitmap::frmQX_ExportBitmap(const ExportSettings& settings, DialogServices& services,
                                       QWidget* parent, std::string outputFolder)
    : QDialog(parent), settings_(settings), services_(services), outputFolder_(std::move(outputFolder)) {
    auto* layout = new QVBoxLayout(this);

    auto* info = new QGroupBox("Export Information", this);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->addWidget(new QLabel("Filename:", info));
    txtFileName = new QLineEdit(info);
    txtFileName->setMinimumWidth(380);
    txtFileName->setToolTip(
        "Filename of bitmap to export.  The file extension will determine format (i.e. JPG, BMP, PNG, TIF)");
    infoRow->addWidget(txtFileName, 1);
    cmdBrowseButton = new QPushButton("Browse", info);
    infoRow->addWidget(cmdBrowseButton);
    layout->addWidget(info);

    auto* middle = new QHBoxLayout;
    auto* bitmap = new QGroupBox("Bitmap Settings", this);
    auto* grid = new QGridLayout(bitmap);
    grid->addWidget(new QLabel("Bitmap Resolution(dpi):", bitmap), 0, 0);
    cmbResolution = new QComboBox(bitmap);
    // Any resolution may be typed in, but typed values are never added to the list.
    cmbResolution->setEditable(true);
    cmbResolution->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view r : kResolutions) cmbResolution->addItem(QText(r));
    grid->addWidget(cmbResolution, 0, 1, 1, 2);
    // Builds one size row: caption, text box and spin arrows placed in grid columns 0 to 2.
    const auto sizeBox = [&](int row, const char* caption, QLineEdit*& box, QToolButton*& up,
                             QToolButton*& down) {
        grid->addWidget(new QLabel(caption, bitmap), row, 0);
        box = new QLineEdit(bitmap);
        box->setMaximumWidth(80);
        grid->addWidget(box, row, 1);
        const SpinArrows arrows = MakeSpinArrows(bitmap);
        up = arrows.up;
        down = arrows.down;
        grid->addLayout(arrows.layout, row, 2);
    };
    sizeBox(1, "Size X:", txtScaleX, spnXUp, spnXDown);
    sizeBox(2, "Size Y:", txtScaleY, spnYUp, spnYDown);
    // The bracket that joins the two boxes while their proportions are locked.
    auto* line = new QFrame(bitmap);
    line->setFrameShape(QFrame::Box);
    line->setFixedWidth(8);
    line->setStyleSheet("border: 1px solid #404040; border-left: none;");
    bracket = line;
    // Spans both size rows to the right of the arrows; its visibility follows the lock checkbox.
    grid->addWidget(bracket, 1, 3, 2, 1);
    ChkCProp = new QCheckBox("Lock aspect ratio", bitmap);
    grid->addWidget(ChkCProp, 3, 0, 1, 4);
    middle->addWidget(bitmap);

    auto* right = new QVBoxLayout;
    auto* background = new QGroupBox("Background", this);
    auto* bg = new QHBoxLayout(background);
    chkBackground = new QCheckBox("Fill", background);
    picBackColor = new ColourSwatch(background);
    bg->addWidget(chkBackground);
    bg->addWidget(picBackColor);
    right->addWidget(background);
    auto* types = new QGroupBox("Image Types", this);
    auto* typeGrid = new QGridLayout(types);
    optFormat = new QButtonGroup(this);
    const char* names[6] = {"PNG", "JPG", "GIF", "BMP", "TIF", "WMF"};
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(names[i], types);
        optFormat->addButton(option, i);
        typeGrid->addWidget(option, i / 3, i % 3);
    }
    right->addWidget(types);
    middle->addLayout(right);
    layout->addLayout(middle);

    const OkCancel buttons = MakeOkCancel(*this, true, false, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "Graphic as Bitmap");

    form_ = OpenForm(settings_);
    cmbResolution->setCurrentIndex(form_.ResolutionIndex);
    ChkCProp->setChecked(form_.ChkCProp);
    bracket->setVisible(form_.ChkCProp);
    chkBackground->setChecked(form_.chkBackground);
    picBackColor->SetColour(ToQColor(form_.picBackColor));
    // A negative FormatIndex from OpenForm leaves every format button unchecked.
    if (form_.FormatIndex >= 0) optFormat->button(form_.FormatIndex)->setChecked(true);
    // Fills the file name and size boxes from the opened form.
    Push();

    connect(optFormat, &QButtonGroup::idClicked, this, &frmQX_ExportBitmap::FormatClicked);
    connect(cmbResolution, &QComboBox::activated, this, [this] { ResolutionChanged(); });
    // Each typed character reruns the resolution rule, in addition to picks from the list.
    connect(cmbResolution, &QComboBox::editTextChanged, this, [this] { ResolutionChanged(); });
    cmbResolution->installEventFilter(this);
    // Focus loss is watched on both the combo and its editor, since typing focuses the editor.
    if (cmbResolution->lineEdit()) cmbResolution->lineEdit()->installEventFilter(this);
    txtScaleX->installEventFilter(this);
    txtScaleY->installEventFilter(this);
    connect(spnXUp, &QToolButton::clicked, this, [this] { Spin(true, true); });
    connect(spnXDown, &QToolButton::clicked, this, [this] { Spin(true, false); });
    connect(spnYUp, &QToolButton::clicked, this, [this] { Spin(false, true); });
    connect(spnYDown, &QToolButton::clicked, this, [this] { Spin(false, false); });
    connect(ChkCProp, &QCheckBox::toggled, bracket, &QWidget::setVisible);
    connect(picBackColor, &QPushButton::clicked, this, [this] {
        // A cancelled picker leaves the colour as it was.
        if (const std::optional<QColor> c = services_.PickColour(this, picBackColor->Colour()))
            picBackColor->SetColour(*c);
    });
    connect(cmdBrowseButton, &QPushButton::clicked, this, &frmQX_ExportBitmap::cmdBrowse);
    connect(cmdOKButton, &QPushButton::clicked, this, &frmQX_ExportBitmap::cmdOK);
}

std::optional<ExportSettings> frmQX_ExportBitmap::Edit(const ExportSettings& settings,
                                                       DialogServices& services, QWidget* parent,
                                                       std::string outputFolder) {
    return EditModally<frmQX_ExportBitmap>(settings, services, parent, std::move(outputFolder));
}

// The format choice is not read from the buttons; form_.FormatIndex keeps whatever the rules last
// set.
void frmQX_ExportBitmap::Pull() {
    form_.txtFileName = txtFileName->text().toStdString();
    form_.cmbResolution = cmbResolution->currentText().toStdString();
    form_.txtScaleX = txtScaleX->text().toStdString();
    form_.txtScaleY = txtScaleY->text().toStdString();
    form_.ChkCProp = ChkCProp->isChecked();
    form_.chkBackground = chkBackground->isChecked();
    form_.picBackColor = FromQt(picBackColor->Colour());
}

void frmQX_ExportBitmap::Push() {
    txtFileName->setText(QText(form_.txtFileName));
    txtScaleX->setText(QText(form_.txtScaleX));
    txtScaleY->setText(QText(form_.txtScaleY));
}

// Each handler from here to Spin follows the same cycle: Pull, the ExportBitmap rule, then Push.
void frmQX_ExportBitmap::FormatClicked(int index) {
    Pull();
    ExportBitmap::FormatClicked(form_, index);
    Push();
}

void frmQX_ExportBitmap::ResolutionChanged() {
    Pull();
    ExportBitmap::ResolutionChanged(form_);
    Push();
}

void frmQX_ExportBitmap::ScaleLostFocus(bool xBox) {
    Pull();
    if (xBox)
        ScaleXLostFocus(form_);
    else
        ScaleYLostFocus(form_);
    Push();
}

void frmQX_ExportBitmap::Spin(bool xBox, bool up) {
    Pull();
    ExportBitmap::Spin(form_, xBox, up);
    Push();
}

void frmQX_ExportBitmap::cmdBrowse() {
    const std::string name = txtFileName->text().toStdString();
    const auto parts = General_Utilities::SplitPathExt(name);
    // The save dialog offers the name's own format first.
    static constexpr const char* kFilters[6] = {"PNG (*.png)|*.png",  "JPEG (*.jpg)|*.jpg",
                                                "GIF (*.gif)|*.gif",  "Bitmap (*.bmp)|*.bmp",
                                                "TIFF (*.tif)|*.tif", "WMF (*.wmf)|*.wmf"};
    // The filter is a '|'-separated list of caption and pattern pairs, with the name's own format
    // first. For "a.jpg" the order is JPEG, PNG, GIF, Bitmap, TIFF, WMF, then All Files; an
    // unknown extension keeps the table order.
    std::string filter;
    const int first = FormatIndexForName(name);
    if (first >= 0) filter = kFilters[first];
    for (int i = 0; i < 6; ++i)
        if (i != first) filter += (filter.empty() ? "" : "|") + std::string(kFilters[i]);
    filter += "|All Files (*.*)|*.*";
    std::string start;
    // The dialog starts at the typed name when that file or its folder exists; otherwise it starts
    // at the output folder.
    if (General_Utilities::FileExists(name) || General_Utilities::FolderExists(parts.folder))
        start = name;
    else
        start = outputFolder_;
    const QString chosen = services_.SaveFile(this, "Export Bitmap", QText(start), QText(filter));
    // An empty result means the save dialog was cancelled.
    if (chosen.isEmpty()) return;
    txtFileName->setText(chosen);
    const auto picked = General_Utilities::SplitPathExt(chosen.toStdString());
    for (size_t i = 0; i < kFormatExtensions.size(); ++i) {
        // The extension is compared case-insensitively; an extension matching no format leaves the
        // form as the chosen name set it.
        if (General_Utilities::EqualsIgnoreCase(picked.extension, kFormatExtensions[i])) {
            // The name takes the format's extension; the option buttons stay as they are.
            Pull();
            ExportBitmap::FormatClicked(form_, static_cast<int>(i));
            Push();
            break;
        }
    }
}

bool frmQX_ExportBitmap::eventFilter(QObject* watched, QEvent* event) {
    const bool xBox = watched == txtScaleX, yBox = watched == txtScaleY;
    if (xBox || yBox) {
        // Focus loss is ignored while the dialog is hidden, so closing it does not rerun the size
        // rules.
        if (event->type() == QEvent::FocusOut && isVisible()) ScaleLostFocus(xBox);
        if (IsEnterKey(event)) {
            // Enter applies the box's rule and is consumed, so it does not also trigger OK.
            ScaleLostFocus(xBox);
            return true;
        }
    } else if ((watched == cmbResolution || watched == cmbResolution->lineEdit()) &&
               event->type() == QEvent::FocusOut && isVisible()) {
        ResolutionChanged();
    }
    return QDialog::eventFilter(watched, event);
}

void frmQX_ExportBitmap::cmdOK() {
    Pull();
    // The rules fill a copy, so a refused form leaves settings_ untouched and the dialog open.
    ExportSettings chosen = settings_;
    const Outcome accepted = AcceptForm(form_, chosen);
    if (!accepted) {
        services_.Message(this, QText(accepted.Message()));
        return;
    }
    settings_ = chosen;
    accept();
}
