/*
 * Builds a splitter with the section tree on the left and the parking widget Picture1 on the
 * right, then runs Load, which may show the tips dialog. UpdateTree fills the tree from
 * SectionTree's groups and leaves and stores each node's key in Qt::UserRole; Node and
 * TreeDoubleClick read that key back. A double-click on a leaf makes a form through formFactory
 * only when the parked form is of another kind. It then points the form at the session's document
 * and embeds it in Picture1. editForm is a QPointer, so it turns null once the form it holds is
 * destroyed.
 */
#include "frmCFMain.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "EditorSession.h"
#include "ParameterForm.h"
#include "PathUtilities.h"
#include "SectionTree.h"
#include "SettingsStore.h"
#include "frmTips.h"

namespace {

constexpr int kTreeWidthPx = 201;  // 3015 twips, the least the tree takes
constexpr int kKeyRole = Qt::UserRole;

QString Qs(std::string_view s) {
    // The explicit length means the string_view need not end in a null character.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

frmCFMain::frmCFMain(EditorSession& session, SettingsStore& settings, EditorPrompts& prompts, QWidget* parent)
    : QWidget(parent), session_(session), settings_(settings), prompts_(prompts) {
    setWindowTitle("Control Main");
    setObjectName("frmCFMain");
    resize(612, 429);  // 9180 by 6435 twips, replaced by the stored placement

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(60);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setFrameShape(QFrame::Box);
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    auto* parking = new QVBoxLayout(Picture1);
    parking->setContentsMargins(0, 0, 0, 0);

    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);
    splitter->addWidget(TreeView1);
    splitter->addWidget(Picture1);
    // Stretch factors 0 and 1 give all the extra width of a resize to the parking area; the tree
    // keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTreeWidthPx, 400});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 0);  // 50 twips above both
    layout->addWidget(splitter);

    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeDoubleClick(); });

    // The form is made without a parent; ParkForm reparents it into Picture1.
    formFactory = [this](const std::string& key) { return ParameterForm::Create(key, prompts_, nullptr); };
    Load();
}

frmCFMain::~frmCFMain() = default;

clsControlFile& frmCFMain::Document() {
    return session_.Document();
}

void frmCFMain::Load() {
    // The main window set AppFolder at its own load; the template is looked for there.
    const std::string templ = AppFolder + "Default.npt";
    // When Default.npt is not in the editor's folder, the bare file name is used instead.
    TemplatePath = Utilities::FileExists(templ) ? templ : "qx_control.npt";
    // The default "1" means tips are shown when the setting has never been stored.
    if (settings_.GetSetting("Settings", "Show Tips at Startup", "1") == "1") {
        frmTips tips(settings_, this);
        tips.exec();
    }
}

void frmCFMain::DropParkedForm() {
    if (!editForm) return;
    // Clearing the dirty flag first lets Unload go through without a question about edits.
    editForm->setbDirty(false);
    if (editForm->IsLoaded()) editForm->Unload();
    editForm->hide();
    // deleteLater defers the deletion, but editForm is cleared at once, so nothing here touches
    // the form again.
    editForm->deleteLater();
    editForm = nullptr;
}

void frmCFMain::UpdateTree() {
    TreeView1->clear();
    const std::string scenario(Utilities::TrimBlanks(Document().ScenarioName));
    auto* root = new QTreeWidgetItem(TreeView1, QStringList(Qs(scenario.empty() ? kAppTitle : scenario)));
    root->setData(0, kKeyRole, Qs(SectionTree::kRootKey));
    QTreeWidgetItem* last = nullptr;
    // Each group scans every leaf and keeps those whose group matches its key. A leaf whose group
    // key matches no group never appears.
    for (const SectionGroup& g : SectionTree::Groups()) {
        auto* group = new QTreeWidgetItem(root, QStringList(Qs(g.caption)));
        group->setData(0, kKeyRole, Qs(g.key));
        group->setToolTip(0, group->text(0));  // whole, also where the user narrowed the tree
        for (const SectionLeaf& leaf : SectionTree::Leaves()) {
            if (leaf.group != g.key) continue;
            last = new QTreeWidgetItem(group, QStringList(Qs(leaf.caption)));
            last->setData(0, kKeyRole, Qs(leaf.key));
            last->setToolTip(0, last->text(0));
        }
    }
    // last is the final leaf added, so scrolling to it also expands every group above it.
    if (last != nullptr) TreeView1->scrollToItem(last);  // expands its group and the root
    root->setExpanded(true);
    // The tree is as wide as its longest caption, so that no leaf is cut; the user may change that.
    QList<int> sizes = splitter->sizes();
    const int wanted = std::max(kTreeWidthPx, TreeWidthForCaptions());
    // The tree is only widened, never narrowed, and the total width is kept. For example, sizes
    // {201, 411} with wanted 260 become {260, 352}. The right pane keeps at least 1 px.
    if (sizes.size() == 2 && sizes[0] < wanted) {
        const int total = sizes[0] + sizes[1];
        sizes[0] = wanted;
        sizes[1] = std::max(total - wanted, 1);
        splitter->setSizes(sizes);
    }
}

int frmCFMain::TreeWidthForCaptions() const {
    const QFontMetrics fm = TreeView1->fontMetrics();
    int widest = 0;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        int depth = 0;
        // The depth is 0 for the root, 1 for a group and 2 for a leaf. Each level adds one
        // indentation.
        for (const QTreeWidgetItem* p = (*it)->parent(); p != nullptr; p = p->parent()) ++depth;
        widest = std::max(widest, depth * TreeView1->indentation() + fm.horizontalAdvance((*it)->text(0)));
    }
    // The item's margins, the frame and a vertical scroll bar.
    return widest + 12 + 2 * TreeView1->frameWidth() + TreeView1->verticalScrollBar()->sizeHint().width();
}

QSize frmCFMain::minimumSizeHint() const {
    QSize form(0, 0);
    // A hidden or missing form adds nothing, so the hint is then the tree and the handle with the
    // 150 px floor.
    if (editForm && editForm->isVisible()) form = editForm->minimumSizeHint();
    const int tree = splitter->sizes().value(0, kTreeWidthPx);
    // The +3 is the layout's top margin. For example, a 300 × 200 form beside a 201 px tree and a
    // 3 px handle gives 504 × 203.
    return {tree + splitter->handleWidth() + std::max(form.width(), 0), std::max(form.height() + 3, 150)};
}

QTreeWidgetItem* frmCFMain::Node(const QString& key) const {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        // A linear search over every node; the first node carrying the key wins.
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    }
    return nullptr;
}

void frmCFMain::TreeDoubleClick() {
    // The current item is used, so a double-click on the root or a group finds no leaf and does
    // nothing.
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (node == nullptr || TreeView1->topLevelItemCount() == 0) return;
    const std::string key = node->data(0, kKeyRole).toString().toStdString();
    const SectionLeaf* leaf = SectionTree::FindLeaf(key);
    if (leaf == nullptr) return;
    // A form of the same kind is reused as it is; only its document pointer is set again and it is
    // parked again.
    if (!editForm || editForm->Kind() != leaf->formClass) {
        // The new form is made before the old one goes, so a leaf without a form leaves the parked one.
        std::unique_ptr<ParameterForm> fresh = formFactory(key);
        if (!fresh) return;
        if (editForm) {
            // If the old form refuses, fresh is destroyed on return and the old form stays parked.
            if (editForm->IsLoaded() && !editForm->Unload()) return;  // Cancel keeps the old form
            editForm->hide();
            editForm->deleteLater();
        }
        editForm = fresh.release();
        // The connection has this window as its context and the form as its sender, so Qt drops it
        // when either is destroyed.
        connect(editForm, &ParameterForm::ValuesStored, this, [this, form = editForm] {
            if (const auto warning = session_.GridChangeWarning(form->StoredFields()))
                prompts_.Tell(this, QString::fromStdString(*warning), EditorPrompts::Icon::Exclamation);
        });
    }
    editForm->CF = &Document();
    ParkForm(editForm);
}

void frmCFMain::ParkForm(ParameterForm* frm) {
    if (frm == nullptr) return;
    // Load runs only for a form that is not yet loaded. A closed but still-held form is loaded
    // again here.
    if (!frm->IsLoaded() && !frm->Load()) return;  // the form said why it cannot show the document
    // The form is reparented and added to the layout only the first time, so repeated parking does
    // not add it twice.
    if (frm->parentWidget() != Picture1) {
        frm->setParent(Picture1, Qt::Widget);
        Picture1->layout()->addWidget(frm);
    }
    frm->show();
    // The widget that holds this window is brought to the front along with the form.
    if (QWidget* sub = parentWidget()) sub->raise();
}

bool frmCFMain::AskAboutParkedForm() {
    // Without a loaded form there are no edits to ask about.
    if (!editForm || !editForm->IsLoaded()) return true;
    return editForm->AskToKeep();
}

bool frmCFMain::CloseParkedForm(bool ask) {
    if (!editForm || !editForm->IsLoaded()) return true;
    if (!ask) editForm->setbDirty(false);
    if (!editForm->Unload()) return false;
    // The form is only hidden, not deleted; editForm keeps it for reuse by a later double-click.
    editForm->hide();
    return true;
}
