// The control-file window "Control Main": the tree of the control file's sections on the left and, to
// its right, the parking area where one parameter form at a time is shown, made for the session's
// document.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class clsControlFile;
class EditorPrompts;
class EditorSession;
class ParameterForm;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;

class frmCFMain : public QWidget {
    Q_OBJECT

  public:
    // Makes the form of a leaf; nullptr when the leaf has no form.
    using FormFactory = std::function<std::unique_ptr<ParameterForm>(const std::string& leafKey)>;

    frmCFMain(EditorSession& session, SettingsStore& settings, EditorPrompts& prompts,
              QWidget* parent = nullptr);
    ~frmCFMain() override;

    // The session's open document.
    clsControlFile& Document();

    // The parked form, or the closed form last parked, or none.
    QPointer<ParameterForm> editForm;

    QTreeWidget* TreeView1 = nullptr;
    QWidget* Picture1 = nullptr;
    // Between the tree and the parking area: the user may widen the tree.
    QSplitter* splitter = nullptr;

    FormFactory formFactory;

    // The form last parked was made for a document that has gone: it goes without a question.
    void DropParkedForm();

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
    // Asks the parked form about its unsaved edits and leaves it open (ParameterForm::AskToKeep):
    // false on Cancel.
    bool AskAboutParkedForm();

    // The tree and the parked form's buttons shown whole.
    QSize minimumSizeHint() const override;

  private:
    void Load();
    // The width at which every caption of the tree shows whole, its groups expanded.
    int TreeWidthForCaptions() const;

    EditorSession& session_;
    SettingsStore& settings_;
    EditorPrompts& prompts_;
};
