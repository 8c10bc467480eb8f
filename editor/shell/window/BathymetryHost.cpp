/*
 * Connects the bathymetry views to the main window. The host answers the views' requests for the
 * document, its bathymetry object, the merge buttons and prompts by going through the control
 * window and the main window. It places each newly made view into its own MDI child window as
 * BthViews announces it. Open runs the sequence: confirm dropping unsaved changes, close the old
 * views, attach a new bathymetry object, size it from the control file, read its files, load the
 * views, enable their buttons and arrange them. Toolbar buttons follow each view's visibility
 * through Toggle, Arrange and the destroyed handler set up in Adopt.
 */
#include "BathymetryHost.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "EditorPrompts.h"
#include "MenuOperation.h"
#include "clsBthFile.h"
#include "frmCFMain.h"
#include "frmQXMain.h"

BathymetryHost::BathymetryHost(frmQXMain& main)
    : QObject(&main), main_(main), views_(new BthViews(*this, this)) {
    // Every view announced by ViewCreated is adopted into a child window of the MDI area.
    connect(views_, &BthViews::ViewCreated, this, &BathymetryHost::Adopt);
}

clsControlFile* BathymetryHost::Document() {
    frmCFMain* cf = main_.ControlWindow();
    // Null while there is no control window, so callers must handle having no document.
    return cf != nullptr ? cf->CF.get() : nullptr;
}

clsBthFile* BathymetryHost::Bathymetry() {
    frmCFMain* cf = main_.ControlWindow();
    return cf != nullptr ? cf->BF.get() : nullptr;
}

void BathymetryHost::EnableMergeSegButton(bool enabled) {
    MenuOperation::EnableMergeSegButton(main_, enabled);
}

void BathymetryHost::EnableMergeLayerButton(bool enabled) {
    MenuOperation::EnableMergeLayerButton(main_, enabled);
}

void BathymetryHost::Tell(QWidget* parent, const QString& text, Icon icon) {
    // Any icon other than Critical and Exclamation is shown as Information.
    const EditorPrompts::Icon shown = icon == Icon::Critical      ? EditorPrompts::Icon::Critical
                                      : icon == Icon::Exclamation ? EditorPrompts::Icon::Exclamation
                                                                  : EditorPrompts::Icon::Information;
    main_.prompts.Tell(parent, text, shown);
}

bool BathymetryHost::AskYesNo(QWidget* parent, const QString& text) {
    return main_.prompts.Ask(parent, text, EditorPrompts::Buttons::YesNo, EditorPrompts::Icon::Exclamation) ==
           EditorPrompts::Answer::Yes;
}

QMdiSubWindow* BathymetryHost::SubWindowOf(BthViews::Kind kind) const {
    QWidget* view = views_->ExistingView(kind);
    // A view's child window is its parent widget, as set by Adopt; the result is null when the
    // view does not exist or sits in no child window.
    return view != nullptr ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
}

void BathymetryHost::Adopt(BthViews::Kind kind, QWidget* view) {
    QMdiSubWindow* sub = main_.mdi->addSubWindow(view);
    // Closing the child window deletes it and the view inside, which fires the destroyed handler
    // below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(view->windowTitle());
    // A view closed by its close box leaves its button up (unless a new view of its kind took its place).
    // The lambda may run while the main window itself goes, so it touches only the button and the views.
    QPointer<QAction> button = main_.Button(BthViews::Key(kind));
    // The QPointers guard against the button or the views being gone first. The ExistingView check
    // keeps the button down when a new view of the same kind already took this one's place.
    connect(view, &QObject::destroyed, this, [button, views = QPointer<BthViews>(views_), kind] {
        if (button && views && views->ExistingView(kind) == nullptr) button->setChecked(false);
    });
}

void BathymetryHost::Arrange() {
    // A maximised window would take every view it activates along into its state.
    for (QMdiSubWindow* sub : main_.mdi->subWindowList())
        if (sub->isMaximized()) sub->showNormal();
    const QSize area = main_.mdi->viewport()->size();
    const int w = area.width(), h = area.height();
    struct Place {
        BthViews::Kind kind;
        QRect rect;
    };
    // An 800 by 600 area puts Top at (0, 0, 200, 300), End at (200, 0, 200, 300), Side at (400, 0,
    // 400, 300) and Data at (0, 300, 800, 300).
    const Place places[] = {{BthViews::Kind::Top, {0, 0, w / 4, h / 2}},
                            {BthViews::Kind::End, {w / 4, 0, w / 4, h / 2}},
                            {BthViews::Kind::Side, {w / 2, 0, w / 2, h / 2}},
                            {BthViews::Kind::Data, {0, h / 2, w, h / 2}}};
    for (const Place& place : places) {
        // View makes a missing view, which passes through Adopt; a kind that still has no child
        // window is skipped.
        views_->View(place.kind);
        QMdiSubWindow* sub = SubWindowOf(place.kind);
        if (sub == nullptr) continue;
        sub->show();
        sub->setGeometry(place.rect);
        main_.Button(BthViews::Key(place.kind))->setChecked(true);
    }
}

void BathymetryHost::Toggle(BthViews::Kind kind) {
    QAction* button = main_.Button(BthViews::Key(kind));
    // A missing view is made and shown; an existing one flips between hidden and shown, and its
    // button follows.
    if (views_->ExistingView(kind) == nullptr) {
        views_->View(kind);
        if (QMdiSubWindow* sub = SubWindowOf(kind)) sub->show();
        button->setChecked(true);
        return;
    }
    QMdiSubWindow* sub = SubWindowOf(kind);
    if (sub == nullptr) return;
    const bool show = sub->isHidden();
    sub->setVisible(show);
    if (show) main_.mdi->setActiveSubWindow(sub);
    button->setChecked(show);
}

bool BathymetryHost::Close(bool ask) {
    if (!views_->CloseAll(ask)) return false;
    MenuOperation::EnableViewButtons(main_, false);
    EnableMergeSegButton(false);
    EnableMergeLayerButton(false);
    return true;
}

void BathymetryHost::Open() {
    frmCFMain* cf = main_.ControlWindow();
    if (cf == nullptr) return;
    // Asks only when a bathymetry was already read and the control file is dirty.
    if (cf->BF && cf->BF->IsRead() && cf->CF->bDirty() &&
        !AskYesNo(&main_,
                  "The bathymetry holds changes that are not saved yet. Reading the bathymetry files again "
                  "drops them.\nRead them again?"))
        return;
    // Closing with asking lets the data view keep unstored edits, and then nothing is read.
    if (!Close(true)) return;
    cf->AttachNewBathymetry();
    // A sizing failure stops here, with the views closed and the new, unread bathymetry already
    // attached.
    if (const Outcome sized = cf->BF->InitByCF(*cf->CF); !sized) {
        Tell(&main_, QString::fromStdString(sized.Message()), Icon::Critical);
        return;
    }
    // Every read outcome is reported, ok ones as information; a failed read does not stop the
    // views from loading.
    for (const Outcome& o : cf->BF->ReadFromFiles())
        Tell(&main_, QString::fromStdString(o.Message()), o.IsOk() ? Icon::Information : Icon::Critical);
    if (const Outcome loaded = views_->Load(); !loaded) {
        Tell(&main_, QString::fromStdString(loaded.Message()), Icon::Critical);
        return;
    }
    MenuOperation::EnableViewButtons(main_, true);
    Arrange();
}
