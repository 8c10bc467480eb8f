/*
 * Edits the plot's two heading lines and four company title block lines in a modal dialog, and
 * shows eleven title lines that cannot be changed. Each heading keeps a full TextStyle in values_,
 * and its Font button opens the text options dialog on that style. The heading captions and
 * company lines are written into values_ only by cmdOK, with their blanks trimmed.
 */
#include "frmTitles_Options.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "frmText_Options.h"

namespace {
// Copies the box text, with its blanks trimmed, into a std::string the caller owns.
std::string Trimmed(const QLineEdit* box) {
    return std::string(General_Utilities::TrimBlanks(box->text().toStdString()));
}
}  // namespace

frmTitles_Options::frmTitles_Options(const Values& values, const std::array<std::string, 11>& titles,
                                     const std::string& defaultFont, DialogServices& services,
                                     QWidget* parent)
    : QDialog(parent), values_(values), defaultFont_(defaultFont), services_(services) {
    auto* layout = new QVBoxLayout(this);
    auto* headings = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        headings->addWidget(new QLabel(QString("Line%1:").arg(i + 1), this), i, 0);
        txtHeading[i] = new QLineEdit(QString::fromStdString(values_.headings[i].Caption), this);
        txtHeading[i]->setMinimumWidth(420);
        headings->addWidget(txtHeading[i], i, 1);
        cmdFontButton[i] = new QPushButton("Font", this);
        headings->addWidget(cmdFontButton[i], i, 2);
        // i is captured by value, so each Font button edits its own heading.
        connect(cmdFontButton[i], &QPushButton::clicked, this, [this, i] { cmdFont(i); });
    }
    layout->addLayout(headings);

    auto* titleGrid = new QGridLayout;
    for (int i = 0; i < 11; ++i) {
        titleGrid->addWidget(new QLabel(QString("Line%1:").arg(i + 1), this), i, 0);
        txtTitle[i] = new QLineEdit(QString::fromStdString(titles[static_cast<size_t>(i)]), this);
        // The title lines are display only: read-only, never focused and not read back by cmdOK.
        txtTitle[i]->setReadOnly(true);
        txtTitle[i]->setFocusPolicy(Qt::NoFocus);
        txtTitle[i]->setStyleSheet("color: #00ff00; background-color: black;");
        titleGrid->addWidget(txtTitle[i], i, 1);
    }
    layout->addLayout(titleGrid);

    auto* company = new QGroupBox("Company Title Block Text", this);
    auto* companyGrid = new QGridLayout(company);
    for (int i = 0; i < 4; ++i) {
        companyGrid->addWidget(new QLabel(QString("Line%1:").arg(i + 1), company), i, 0);
        txtCompany[i] =
            new QLineEdit(QString::fromStdString(values_.companyLines[static_cast<size_t>(i)]), company);
        // Only the company boxes get the event filter, so only they select all their text on
        // focus.
        txtCompany[i]->installEventFilter(this);
        companyGrid->addWidget(txtCompany[i], i, 1);
    }
    layout->addWidget(company);

    const OkCancel buttons = MakeOkCancel(*this, false);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "Plot Headings Options");
    connect(cmdOKButton, &QPushButton::clicked, this, &frmTitles_Options::cmdOK);
}

std::optional<frmTitles_Options::Values> frmTitles_Options::Edit(const Values& values,
                                                                 const std::array<std::string, 11>& titles,
                                                                 const std::string& defaultFont,
                                                                 DialogServices& services, QWidget* parent) {
    return EditModally<frmTitles_Options>(values, titles, defaultFont, services, parent);
}

void frmTitles_Options::cmdFont(int heading) {
    const size_t i = static_cast<size_t>(heading);
    // The text dialog gets the stored heading style, whose caption is the one loaded or last
    // accepted, not what is now typed in the heading box; a cancelled dialog leaves the style as
    // it was.
    if (std::optional<TextStyle> edited =
            frmText_Options::Edit(values_.headings[i], defaultFont_, services_, this))
        values_.headings[i] = *edited;
}

bool frmTitles_Options::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmTitles_Options::cmdOK() {
    // The boxes' captions win over a caption changed in the text dialog.
    for (size_t i = 0; i < 2; ++i) values_.headings[i].Caption = Trimmed(txtHeading[i]);
    // Company lines are stored trimmed; there is no check, so OK always closes the dialog.
    for (size_t i = 0; i < 4; ++i) values_.companyLines[i] = Trimmed(txtCompany[i]);
    accept();
}
