// The directory chooser: the folder tree and the files of the chosen folder, with "Create New". The
// folder travels in and out through SelectedDir, the outcome through bAbort.
//
// There are no drives here: the tree starts at "/", and the line above it shows the folder that is
// open (the folder the chooser would return), which may differ from the one highlighted in the tree.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "NVL_Module.h"

// Before showing: the folder to open at. After OK: the chosen folder without a trailing "/" (the root
// stays "/").
extern std::string SelectedDir;
// After the chooser closes, NVL_Module's bAbort holds 0 after OK, -1 after Cancel or the close box.

class EditorPrompts;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

class frmSelect_Directory : public QDialog {
    Q_OBJECT

  public:
    // SelectedDir is read when the window is first shown (or by Load()).
    frmSelect_Directory(EditorPrompts& prompts, QWidget* parent = nullptr);

    // Opens at SelectedDir, trimmed of blanks and of a trailing "/", or at the program's current
    // folder when that cannot be shown (SelectedDir then becomes the current folder). Done once.
    void Load();

    // The open folder, absolute, without a trailing "/" (the root is "/").
    QString CurrentFolder() const { return current_; }
    QStringList FileNames() const;

    QTreeView* dirFolders() const { return tree_; }
    QListWidget* filFiles() const { return files_; }
    QPushButton* cmdCreateNew() const { return cmdCreateNew_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // Cancel and the close box both end here.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    // Enter belongs to the folder tree; Esc is not a way out (Cancel and the close box are).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Opens `folder` in the tree and lists its files. False, with nothing changed, when it is not a
    // folder; `quiet` keeps the file-list failure to itself (loading falls back instead).
    bool OpenFolder(const QString& folder, bool quiet);
    bool RefreshFiles(const QString& folder);
    void CreateNew();
    void OK();

    EditorPrompts& prompts_;
    bool loaded_ = false;
    QString current_;
    QFileSystemModel* model_ = nullptr;
    QLabel* lblPath_ = nullptr;
    QTreeView* tree_ = nullptr;
    QListWidget* files_ = nullptr;
    QPushButton* cmdCreateNew_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
