#include "BathymetryHost.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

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
    button_("mergeseg")->setEnabled(enabled);
}

void BathymetryHost::EnableMergeLayerButton(bool enabled) {
    button_("mergelayer")->setEnabled(enabled);
}

void BathymetryHost::EnableViewButtons(bool enabled) {
    for (BthViews::Kind kind : BthViews::kKinds) button_(BthViews::Key(kind))->setEnabled(enabled);
}

void BathymetryHost::Tell(QWidget* parent, const QString& text, Icon icon) {
    const EditorPrompts::Icon shown = icon == Icon::Critical      ? EditorPrompts::Icon::Critical
                                      : icon == Icon::Exclamation ? EditorPrompts::Icon::Exclamation
                                                                  : EditorPrompts::Icon::Information;
    prompts_.Tell(parent, text, shown);
}

bool BathymetryHost::AskYesNo(QWidget* parent, const QString& text) {
    return prompts_.Ask(parent, text, EditorPrompts::Buttons::YesNo, EditorPrompts::Icon::Exclamation) ==
           EditorPrompts::Answer::Yes;
}

QMdiSubWindow* BathymetryHost::SubWindowOf(BthViews::Kind kind) const {
    QWidget* view = views_->ExistingView(kind);
    return view != nullptr ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
}

void BathymetryHost::Adopt(BthViews::Kind kind, QWidget* view) {
    QMdiSubWindow* sub = mdi_.addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(view->windowTitle());
    // A view closed by its close box leaves its button up (unless a new view of its kind took its place).
    // The lambda may run while the main window itself goes, so it touches only the button and the views.
    QPointer<QAction> button = button_(BthViews::Key(kind));
    connect(view, &QObject::destroyed, this, [button, views = QPointer<BthViews>(views_), kind] {
        if (button && views && views->ExistingView(kind) == nullptr) button->setChecked(false);
    });
}

void BathymetryHost::ShowOpened() {
    EnableViewButtons(true);
    views_->RefreshAllViews();
    // A maximised window would take every view it activates along into its state.
    for (QMdiSubWindow* sub : mdi_.subWindowList())
        if (sub->isMaximized()) sub->showNormal();
    const QSize area = mdi_.viewport()->size();
    const int w = area.width(), h = area.height();
    struct Place {
        BthViews::Kind kind;
        QRect rect;
    };
    const Place places[] = {{BthViews::Kind::Top, {0, 0, w / 4, h / 2}},
                            {BthViews::Kind::End, {w / 4, 0, w / 4, h / 2}},
                            {BthViews::Kind::Side, {w / 2, 0, w / 2, h / 2}},
                            {BthViews::Kind::Data, {0, h / 2, w, h / 2}}};
    for (const Place& place : places) {
        views_->View(place.kind);
        QMdiSubWindow* sub = SubWindowOf(place.kind);
        if (sub == nullptr) continue;
        sub->show();
        sub->setGeometry(place.rect);
        button_(BthViews::Key(place.kind))->setChecked(true);
    }
}

void BathymetryHost::Toggle(BthViews::Kind kind) {
    QAction* button = button_(BthViews::Key(kind));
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
    if (show) mdi_.setActiveSubWindow(sub);
    button->setChecked(show);
}

bool BathymetryHost::Close(bool ask) {
    if (!views_->CloseAll(ask)) return false;
    session_.CloseBathymetry();
    EnableViewButtons(false);
    EnableMergeSegButton(false);
    EnableMergeLayerButton(false);
    return true;
}
