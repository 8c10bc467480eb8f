// The control-file window "Control Main": the tree of the control file's sections on the left and, to
// its right, the parking area where one parameter form at a time is shown. The window owns the open
// document and the bathymetry object; the document commands replace them through it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "clsBthFile.h"
#include "clsControlFile.h"

class EditorPrompts;
class ParameterForm;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;

class frmCFMain : public QWidget {
    Q_OBJECT

  public:
    // Makes the form of a leaf; nullptr when the leaf has no form.
    using FormFactory = std::function<std::unique_ptr<ParameterForm>(const std::string& leafKey)>;

    frmCFMain(SettingsStore& settings, EditorPrompts& prompts, QWidget* parent = nullptr);
    ~frmCFMain() override;

    // The open document; never null.
    std::unique_ptr<clsControlFile> CF;
    // The bathymetry of the document.
    std::unique_ptr<clsBthFile> BF;
    // The parked form, or the closed form last parked, or none.
    QPointer<ParameterForm> editForm;

    QTreeWidget* TreeView1 = nullptr;
    QWidget* Picture1 = nullptr;

    // Called with the document's dirty flag whenever it is raised or cleared.
    std::function<void(bool)> onDirtyChange;
    FormFactory formFactory;

    // Makes `document` the open one (the window handles its dirty-flag changes from now on). The form
    // last parked was made for the old document, so it goes.
    void ReplaceDocument(std::unique_ptr<clsControlFile> document);
    // A new bathymetry object bound to the open document.
    void AttachNewBathymetry();

    // Rebuilds the tree from the document; the parked form is left alone.
    void UpdateTree();
    // The node of a key ("R", a group or a leaf), or nullptr.
    QTreeWidgetItem* Node(const QString& key) const;

    // What a double-click on the tree does to the selected node: parks the form of a leaf.
    void TreeDoubleClick();
    // Embeds the form in the parking area, filling it, and shows it.
    void ParkForm(ParameterForm* frm);

    // Closes the parked form. With `ask` the form asks about its unsaved edits and may refuse (false);
    // without it, its edits are dropped. True when no form is open any more.
    bool CloseParkedForm(bool ask);

  private:
    void Load();

    SettingsStore& settings_;
    EditorPrompts& prompts_;
};
