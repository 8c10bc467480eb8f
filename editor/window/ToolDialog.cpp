#include "ToolDialog.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "PathUtilities.h"
#include "ProcessLauncher.h"
#include "Utilities.h"

ToolDialog::ToolDialog(ToolLaunch::Tool tool, const std::string& controlPath, std::string& exePath,
                       EditorPrompts& prompts, ProcessLauncher& launcher, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      controlPath_(controlPath),
      control_(ToolLaunch::SplitControlPath(controlPath)),
      prompts_(prompts),
      tool_(tool),
      exePath_(exePath),
      launcher_(launcher) {
    fraExe_ = new QGroupBox(this);
    txtExe_ = new QLineEdit(fraExe_);
    cmdBrowse_ = new QPushButton(QStringLiteral("&Browse..."), fraExe_);
    auto* pathRow = new QHBoxLayout(fraExe_);
    pathRow->addWidget(txtExe_, 1);
    pathRow->addWidget(cmdBrowse_);

    auto* lblHeading = new QLabel(QStringLiteral("Warning:"), this);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblWarning_ = new QLabel(this);
    lblWarning_->setTextFormat(Qt::PlainText);
    // A warning longer than the room beside the buttons goes on to a second line rather than lose its
    // end (the file's name) under them.
    lblWarning_->setWordWrap(true);
    cmdRun_ = new QPushButton(this);
    cmdRun_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHeading);
    bottom->addWidget(lblWarning_, 1);
    bottom->addWidget(cmdRun_);
    bottom->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraExe_);
    layout->addLayout(bottom);

    // 11625 by 2535 twips at 15 twips a pixel; the height grows if the fonts need it.
    setFixedWidth(775);
    setMinimumHeight(169);

    connect(cmdBrowse_, &QPushButton::clicked, this, &ToolDialog::Browse);
    // A path typed, pasted or dropped into the box is judged as a browsed one is.
    connect(txtExe_, &QLineEdit::textEdited, this, [this](const QString& text) { ShowWarning(text, true); });
    connect(cmdRun_, &QPushButton::clicked, this, &ToolDialog::Run);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ToolDialog::ShowPath(const std::string& defaultPath) {
    if (Utilities::TrimBlanks(exePath_).empty()) exePath_ = ToolLaunch::UsableDefault(defaultPath);
    txtExe_->setText(QString::fromStdString(exePath_));
    ShowWarning(txtExe_->text(), false);
}

void ToolDialog::ShowWarning(const QString& path, bool afterBrowse) {
    lblWarning_->setText(QString::fromStdString(
        ToolLaunch::WarningText(tool_, control_.folder, path.toStdString(), afterBrowse)));
}

void ToolDialog::Browse() {
    const std::string current = txtExe_->text().toStdString();
    // An empty path starts where the tools' defaults are looked for: the editor's own folder.
    const QString start = QString::fromStdString(
        ToolLaunch::ResolveAgainst(control_.folder,
                                   Utilities::TrimBlanks(current).empty() ? AppFolder : current)
            .parent_path()
            .string());
    const QString chosen = prompts_.OpenFile(
        this, fraExe_->title(), start, QFileInfo(QString::fromStdString(current)).fileName(),
        // Programs here carry no ".exe"; the Windows names stay second for files copied from there.
        QStringLiteral("All Files (*)|*|Executable Files (*.exe)|*.exe"));
    if (chosen.isEmpty()) return;
    txtExe_->setText(chosen);
    ShowWarning(chosen, true);
}

void ToolDialog::Run() {
    // A typed path is kept even when it names nothing, so that it is what the settings file gets.
    exePath_ = txtExe_->text().toStdString();
    const Outcome started = ToolLaunch::RunTool(tool_, control_, exePath_, launcher_);
    if (!started) {
        prompts_.Tell(this, QString::fromStdString(started.Message()), EditorPrompts::Icon::Exclamation);
        return;
    }
    accept();
}
