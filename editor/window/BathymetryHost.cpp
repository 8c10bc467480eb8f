/*
 * Implements BthHost for the bathymetry views by forwarding to the session, the toolbar buttons
 * and the editor's prompts. Every view the views object makes reaches Adopt through ViewCreated
 * and is wrapped there in a sub-window of the MDI area. Two maps are kept per kind: the address of
 * the view adopted last, and the normal geometry its sub-window had when it last closed.
 * ShowOpened and Toggle make views through views_->View and then find their sub-windows with
 * SubWindowOf. Close only forgets the session's working copy once every view has agreed to close.
 */
#include "BathymetryHost.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "ChildWindows.h"
#include "EditorPrompts.h"
#include "EditorSession.h"

BathymetryHost::BathymetryHost(EditorSession& session, EditorPrompts& prompts, QMdiArea& mdi, ButtonOf button,
                               QObject* parent)
    : QObject(parent),
      session_(session),
      prompts_(prompts),
      mdi_(mdi),
      button_(std::move(button)),
      views_(new BthViews(*this, this)) {
    // Without this connection a view's parent would not be a QMdiSubWindow, so SubWindowOf would
    // return nullptr for it and no view would ever be shown.
    connect(views_, &BthViews::ViewCreated, this, &BathymetryHost::Adopt);
}

clsControlFile* BathymetryHost::Document() {
    return &session_.Document();
}

clsBthFile* BathymetryHost::Bathymetry() {
    return session_.Bathymetry();
}

bthCommon& BathymetryHost::Work() {
    return session_.BathymetryWork();
}

void BathymetryHost::EnableMergeSegButton(bool enabled) {
    // The ButtonOf function must give a button for "mergeseg", because its result is used without
    // a check.
    button_("mergeseg")->setEnabled(enabled);
}

void BathymetryHost::EnableMergeLayerButton(bool enabled) {
    button_("mergelayer")->setEnabled(enabled);
}

void BathymetryHost::EnableViewButtons(bool enabled) {
    // Sets one button per kind in kKinds, found by the key that BthViews::Key gives that kind.
    for (BthViews::Kind kind : BthViews::kKinds) button_(BthViews::Key(kind))->setEnabled(enabled);
}

void BathymetryHost::Tell(QWidget* parent, const QString& text, Icon icon) {
    // Critical and Exclamation keep their meaning, and every other icon is shown as Information.
    const EditorPrompts::Icon shown = icon == Icon::Critical      ? EditorPrompts::Icon::Critical
                                      : icon == Icon::Exclamation ? EditorPrompts::Icon::Exclamation
                                                                  : EditorPrompts::Icon::Information;
    prompts_.Tell(parent, text, shown);
}

bool BathymetryHost::AskYesNo(QWidget* parent, const QString& text) {
    // Any answer other than Yes, including a box closed without a choice, counts as no.
    return prompts_.Ask(parent, text, EditorPrompts::Buttons::YesNo, EditorPrompts::Icon::Exclamation) ==
           EditorPrompts::Answer::Yes;
}

QMdiSubWindow* BathymetryHost::SubWindowOf(BthViews::Kind kind) const {
    QWidget* view = views_->ExistingView(kind);
    // A view gets a sub-window as its parent only in Adopt, so this is nullptr both for a missing
    // view and for one not yet adopted.
    return view != nullptr ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
}

void BathymetryHost::Adopt(BthViews::Kind kind, QWidget* view) {
    QMdiSubWindow* sub = mdi_.addSubWindow(view);
    // Closing the sub-window deletes it together with the view, which fires the destroyed handler
    // connected below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(view->windowTitle());
    // eventFilter reads the kind back from this property to know which entry of lastPlace_ to
    // record.
    sub->setProperty("qxBthView", static_cast<int>(kind));
    // Lets eventFilter see the Close event before the window goes, while its geometry can still be
    // read.
    sub->installEventFilter(this);
    RememberStateBeforeMinimized(*sub);
    // A view closed by its close box or its own Cancel leaves its button up (unless a new view of its
    // kind took its place), and the merges, which act on the data view's selection, go with it. The
    // view is half destroyed when this runs (the views' pointer to it still set), so it is known by
    // its address alone. The lambda may run while the main window itself goes, so it touches only the
    // buttons and what this object holds.
    adopted_[kind] = view;
    QPointer<QAction> button = button_(BthViews::Key(kind));
    QPointer<QAction> mergeSeg = button_("mergeseg"), mergeLayer = button_("mergelayer");
    connect(view, &QObject::destroyed, this, [this, button, mergeSeg, mergeLayer, kind](QObject* gone) {
        // If a new view of this kind was adopted before the old one went, adopted_ holds the new
        // address, and the old view's destruction changes nothing.
        if (adopted_[kind] != gone) return;
        adopted_[kind] = nullptr;
        if (button) button->setChecked(false);
        if (kind != BthViews::Kind::Data) return;
        if (mergeSeg) mergeSeg->setEnabled(false);
        if (mergeLayer) mergeLayer->setEnabled(false);
    });
}

bool BathymetryHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        const QVariant kind = watched->property("qxBthView");
        // Only a normal window's geometry is kept, so Toggle never brings a view back at a
        // minimized or area-filling rectangle.
        if (sub != nullptr && kind.isValid() && !sub->isMinimized() && !sub->isMaximized())
            lastPlace_[static_cast<BthViews::Kind>(kind.toInt())] = sub->geometry();
    }
    // The event always passes on, so the filter never stops a close.
    return QObject::eventFilter(watched, event);
}

QRect BathymetryHost::ArrangedPlace(BthViews::Kind kind) const {
    // With an 800 by 600 viewport, Top gets (0,0,200,300), End (200,0,200,300), Side
    // (400,0,400,300) and Data (0,300,800,300).
    const QSize area = mdi_.viewport()->size();
    const int w = area.width(), h = area.height();
    switch (kind) {
        case BthViews::Kind::Top:
            return {0, 0, w / 4, h / 2};
        case BthViews::Kind::End:
            return {w / 4, 0, w / 4, h / 2};
        case BthViews::Kind::Side:
            return {w / 2, 0, w / 2, h / 2};
        case BthViews::Kind::Data:
            break;
    }
    // Data, the only case that breaks out of the switch, takes the whole lower half.
    return {0, h / 2, w, h / 2};
}

void BathymetryHost::ShowOpened() {
    EnableViewButtons(true);
    views_->RefreshAllViews();
    // A maximised window would take every view it activates along into its state.
    for (QMdiSubWindow* sub : mdi_.subWindowList())
        if (sub->isMaximized()) sub->showNormal();
    for (BthViews::Kind kind : BthViews::kKinds) {
        // Makes the view when it is missing; through Adopt it then has a sub-window.
        views_->View(kind);
        QMdiSubWindow* sub = SubWindowOf(kind);
        if (sub == nullptr) continue;
        sub->show();
        // The geometry is set after show, and it overrides any place the window kept from before.
        sub->setGeometry(ArrangedPlace(kind));
        button_(BthViews::Key(kind))->setChecked(true);
    }
}

void BathymetryHost::Toggle(BthViews::Kind kind) {
    QAction* button = button_(BthViews::Key(kind));
    // For a view that does not exist, the view is made and placed, and the button is checked.
    if (views_->ExistingView(kind) == nullptr) {
        views_->View(kind);
        if (QMdiSubWindow* sub = SubWindowOf(kind)) {
            sub->show();
            const auto last = lastPlace_.find(kind);
            // The place recorded at its last normal close comes first; a kind that never closed
            // gets its arranged place.
            sub->setGeometry(last != lastPlace_.end() ? last->second : ArrangedPlace(kind));
            mdi_.setActiveSubWindow(sub);
        }
        button->setChecked(true);
        return;
    }
    QMdiSubWindow* sub = SubWindowOf(kind);
    if (sub == nullptr) return;
    // An existing view is hidden or brought back, and the button follows the state
    // ToggleChildWindow reports.
    button->setChecked(ToggleChildWindow(mdi_, *sub));
}

bool BathymetryHost::Close(bool ask) {
    // When the views refuse to close, the working copy and the buttons are left exactly as they
    // were.
    if (!views_->CloseAll(ask)) return false;
    session_.CloseBathymetry();
    EnableViewButtons(false);
    EnableMergeSegButton(false);
    EnableMergeLayerButton(false);
    return true;
}
