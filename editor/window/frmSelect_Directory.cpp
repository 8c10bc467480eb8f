/*
 * A folder chooser with the folders in a tree over the whole file system, read-only and rooted at
 * "/", and the open folder's files in a list filled separately with std::filesystem. current_ is
 * the open folder; it changes only through OpenFolder, which also updates the label, the tree's
 * highlight and the file list. Load runs once, on the first show, and reads SelectedDir. OK writes
 * current_ back to SelectedDir and sets bAbort to 0, while Cancel and the close box set it to -1.
 * Return in the tree opens the highlighted folder, or confirms when that folder is already open;
 * Esc is swallowed.
 */
#include "frmSelect_Directory.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "EditorPrompts.h"

// Written by Load, with the cleaned text or the fallback folder, and by OK; after Cancel it keeps
// what Load put there.
std::string SelectedDir;

namespace {

// Only spaces are trimmed, not tabs or line ends: "  /tmp/x  " gives "/tmp/x".
QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    return text.mid(first, last - first);
}

// The size check keeps the root whole: "/" stays "/", while "/home/a/" becomes "/home/a". Only one
// slash is removed.
QString WithoutTrailingSlash(QString folder) {
    if (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    return folder;
}

}  // namespace

frmSelect_Directory::frmSelect_Directory(EditorPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setWindowTitle("Select Directory");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(508, 296);  // 7620 x 4440 twips

    lblPath_ = new QLabel(this);
    lblPath_->setObjectName("lblPath");
    lblPath_->setFrameShape(QFrame::StyledPanel);
    lblPath_->setTextFormat(Qt::PlainText);
    lblPath_->setMinimumWidth(10);

    model_ = new QFileSystemModel(this);
    // Folders only, without "." and "..": files never appear in the tree and are listed by
    // RefreshFiles instead.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath("/");
    model_->setReadOnly(true);
    tree_ = new QTreeView(this);
    tree_->setObjectName("dirFolders");
    tree_->setModel(model_);
    tree_->setRootIndex(model_->index("/"));
    // Column 0 holds the name; hiding the others leaves a bare folder tree.
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click opens the folder through the doubleClicked connection below instead of only
    // expanding it.
    tree_->setExpandsOnDoubleClick(false);
    // Key presses in the tree reach eventFilter first, which takes Return and Enter.
    tree_->installEventFilter(this);

    files_ = new QListWidget(this);
    files_->setObjectName("filFiles");
    // The file list is for viewing only: no selection, no focus, a forbidden cursor and a grey
    // base.
    files_->setSelectionMode(QAbstractItemView::NoSelection);
    files_->setFocusPolicy(Qt::NoFocus);
    files_->viewport()->setCursor(Qt::ForbiddenCursor);
    QPalette grey = files_->palette();
    grey.setColor(QPalette::Base, QColor(212, 208, 200));
    files_->setPalette(grey);

    cmdCreateNew_ = new QPushButton("Create New", this);
    cmdCreateNew_->setToolTip("Create a new subdirectory at the current path.");
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdOK_ = new QPushButton("OK", this);
    for (QPushButton* button : {cmdCreateNew_, cmdCancel_, cmdOK_}) {
        // No button is default, so Return presses none of them and stays with the tree's filter.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(lblPath_);
    left->addWidget(tree_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCreateNew_);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdOK_);
    auto* right = new QVBoxLayout;
    right->addWidget(files_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(tree_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenFolder(model_->filePath(index), false); });
    connect(cmdCreateNew_, &QPushButton::clicked, this, &frmSelect_Directory::CreateNew);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSelect_Directory::reject);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSelect_Directory::OK);
}

void frmSelect_Directory::Load() {
    // Because this runs once, showing the dialog again keeps the folder the user reached.
    if (loaded_) return;
    loaded_ = true;

    QString wanted = TrimBlanks(QString::fromStdString(SelectedDir));
    if (!wanted.isEmpty()) wanted = WithoutTrailingSlash(wanted);
    // SelectedDir gets the cleaned text before it is known whether the folder opens.
    SelectedDir = wanted.toStdString();
    if (wanted.isEmpty() || !OpenFolder(wanted, true)) {
        // The given folder cannot be shown: open at the program's current folder instead, and at the
        // root when even that cannot be listed (a current folder removed from under the program).
        const QString here = QDir::currentPath();
        SelectedDir = here.toStdString();
        if (!OpenFolder(here, true)) OpenFolder("/", true);
    }
    setWindowTitle("Select Directory: Write Operation");
}

QStringList frmSelect_Directory::FileNames() const {
    QStringList names;
    for (int i = 0; i < files_->count(); ++i) names << files_->item(i)->text();
    return names;
}

void frmSelect_Directory::reject() {
    bAbort = -1;
    QDialog::reject();
}

void frmSelect_Directory::showEvent(QShowEvent* event) {
    Load();
    QDialog::showEvent(event);
}

void frmSelect_Directory::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmSelect_Directory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no highlighted row, the open folder counts, so Return confirms. For example,
            // with /home open and /home/a highlighted, the first Return opens /home/a and the
            // second returns it through OK.
            const QModelIndex highlighted = tree_->currentIndex();
            const QString folder = highlighted.isValid() ? model_->filePath(highlighted) : current_;
            if (WithoutTrailingSlash(folder) == current_) {
                OK();
            } else {
                OpenFolder(folder, false);
            }
            // True keeps the key from going on to the tree and the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmSelect_Directory::OpenFolder(const QString& folder, bool quiet) {
    const QFileInfo info(folder);
    // A path that is not a folder returns false before anything changes.
    if (!info.isDir()) return false;
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    const bool listed = RefreshFiles(absolute);
    // When the listing fails and `quiet` is false, the folder still becomes the open one after the
    // message.
    if (!listed) {
        if (quiet) return false;
        prompts_.Tell(this, "Error accessing files!");
    }
    // cleanPath leaves no trailing slash except on the root "/".
    current_ = absolute;
    lblPath_->setText(current_);
    lblPath_->setToolTip(current_);
    // The tree's highlight moves only when the model has a row for the folder.
    const QModelIndex index = model_->index(current_);
    if (index.isValid()) {
        tree_->setCurrentIndex(index);
        tree_->expand(index);
        tree_->scrollTo(index);
    }
    return true;
}

bool frmSelect_Directory::RefreshFiles(const QString& folder) {
    namespace fs = std::filesystem;
    // Every file, as the pattern "*.*" means; hidden files stay hidden as they do in the tree.
    QStringList names;
    std::error_code ec;
    // The error_code overloads report an unreadable folder instead of throwing; an error on any
    // step ends the loop and fails the whole listing.
    fs::directory_iterator it(fs::path(folder.toStdString()), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // Only regular files are listed; an entry whose type cannot be read is skipped.
        if (!it->is_regular_file(typeError)) continue;
        const QString name = QString::fromStdString(it->path().filename().string());
        if (!name.startsWith('.')) names << name;
    }
    // On failure the box keeps the previous folder's files.
    if (ec) return false;
    // Case-insensitive order, so "readme.txt" comes before "Setup.ini".
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    files_->clear();
    files_->addItems(names);
    return true;
}

void frmSelect_Directory::CreateNew() {
    const std::optional<QString> answer = prompts_.Input(this, "Enter new directory name:");
    // A cancelled or empty answer does nothing.
    if (!answer || answer->isEmpty()) return;
    QString path = current_;
    // Only the root ends in "/", so "/home" plus "data" gives "/home/data" and "/" plus "data"
    // gives "/data".
    if (!path.endsWith('/')) path += '/';
    path += *answer;

    // One level only, and a name is a name: a "/" in it would reach into other folders.
    bool made = false;
    if (!answer->contains('/') && !answer->contains(QChar(0))) {
        std::error_code ec;
        // create_directory returns false when the folder already exists, so an existing name is
        // reported as a failure too.
        made = std::filesystem::create_directory(std::filesystem::path(path.toStdString()), ec) && !ec;
    }
    if (!made) {
        prompts_.Tell(this, "Can't make directory!  Please Check Name and Access Privileges.");
        return;
    }
    // The new folder is opened, with an empty file list.
    OpenFolder(path, false);
}

void frmSelect_Directory::OK() {
    SelectedDir = WithoutTrailingSlash(current_).toStdString();
    bAbort = 0;
    accept();
}
