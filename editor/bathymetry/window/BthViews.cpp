/*
 * Makes the four views on first request and keeps them in QPointer fields, which go null when a
 * closed window deletes its view. A later View call then makes a fresh view and announces it
 * through ViewCreated so the host can give it a window. Redraw refreshes whichever views exist
 * from the shared working copy. The questions about unstored edits go through the data view alone,
 * since only it holds such edits. AskMerge stores pending edits, clamps the selection and runs the
 * replaceable dialog. For layers it also asks about column growth before it hands back a request.
 */
#include "BthViews.h"

#include <QMdiSubWindow>
#include <QWidget>

#include "BthHost.h"
#include "BthMerge.h"
#include "frmBth_DataView.h"
#include "frmBth_EndView.h"
#include "frmBth_SideView.h"
#include "frmBth_TopView.h"
#include "frmMergeDialogs.h"

namespace {

// Closes a view as its window's close box does: the window it sits in, or the view itself.
void CloseWindowOf(QWidget* view) {
    // A view that was never made, or was already deleted, leaves its field null.
    if (view == nullptr) return;
    // Inside an MDI area the view's parent is the sub-window, and closing that takes the frame
    // away too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
        sub->close();
    else
        view->close();
}

}  // namespace

BthViews::BthViews(BthHost& host, QObject* parent) : QObject(parent), host_(host) {
    // The dialog runs modally and writes the user's choices into the request it is given.
    runMergeDialog = [this](MergeRequest& request, QWidget* owner) {
        if (request.layers) {
            frmMergeLayers dialog(host_, request, owner);
            dialog.exec();
        } else {
            frmMergeSegments dialog(host_, request, owner);
            dialog.exec();
        }
    };
}

// A view that the host never put in a window has no parent, so nothing else would delete it. Views
// with a parent belong to their windows.
BthViews::~BthViews() {
    for (QWidget* view : {static_cast<QWidget*>(data_), static_cast<QWidget*>(top_),
                          static_cast<QWidget*>(side_), static_cast<QWidget*>(end_)})
        if (view != nullptr && view->parentWidget() == nullptr) delete view;
}

QString BthViews::Key(Kind kind) {
    switch (kind) {
        case Kind::Data:
            return "dataview";
        case Kind::Top:
            return "topview";
        case Kind::Side:
            return "sideview";
        case Kind::End:
            return "endview";
    }
    // This is reached only by a value outside the enum, which gets an empty key.
    return {};
}

std::optional<BthViews::Kind> BthViews::KindOfKey(const QString& key) {
    // The kinds are tried in kKinds order. A key that matches none gives nothing.
    for (Kind kind : kKinds)
        if (Key(kind) == key) return kind;
    return std::nullopt;
}

bthCommon& BthViews::Common() {
    return host_.Work();
}

QWidget* BthViews::ExistingView(Kind kind) const {
    switch (kind) {
        case Kind::Data:
            return data_;
        case Kind::Top:
            return top_;
        case Kind::Side:
            return side_;
        case Kind::End:
            return end_;
    }
    return nullptr;
}

frmBth_DataView* BthViews::DataView() const {
    return data_;
}

QWidget* BthViews::View(Kind kind) {
    if (QWidget* existing = ExistingView(kind)) return existing;
    QWidget* view = nullptr;
    switch (kind) {
        case Kind::Data:
            // The data view gets this object, for the host and the working copy. The other views
            // get only the working copy.
            view = data_ = new frmBth_DataView(*this);
            break;
        case Kind::Top:
            view = top_ = new frmBth_TopView(Common());
            break;
        case Kind::Side:
            view = side_ = new frmBth_SideView(Common());
            break;
        case Kind::End:
            view = end_ = new frmBth_EndView(Common());
            break;
    }
    // Closing the view's window deletes the view, and that nulls its QPointer, so the next request
    // builds a new one.
    view->setAttribute(Qt::WA_DeleteOnClose);
    // The field is set before the signal, so a handler that asks for ExistingView already sees the
    // new view.
    emit ViewCreated(kind, view);
    return view;
}

void BthViews::RefreshAllViews() {
    Redraw(false);
}

void BthViews::ShowWorkingCopy() {
    Redraw(true);
}

void BthViews::Redraw(bool keepEdits) {
    bthCommon& common = Common();
    if (data_) {
        // ShowValues keeps the typed edits and the open edit. setText drops both before the new
        // layout.
        if (keepEdits)
            data_->ShowValues();
        else
            data_->setText();
    }
    common.BuildEndViewShapes();
    if (end_) end_->Update();
    if (side_) side_->Update();
    // The plan follows every change of the grid, merges and splits included.
    if (top_) {
        // The plan outlines are rebuilt only while the top view is open. The end-view shapes are
        // rebuilt on every redraw.
        common.BuildPlanShapes();
        top_->Update();
    }
}

bool BthViews::HasUnstoredEdits() const {
    return data_ && data_->bDirty();
}

bool BthViews::CloseAll(bool ask) {
    if (data_) {
        // Unload returns false when the user wanted the edits stored and the store failed, and
        // then nothing closes.
        if (ask && !data_->Unload()) return false;
        data_->setText();  // what was kept is stored; nothing is left to ask about
    }
    for (QWidget* view : {static_cast<QWidget*>(data_), static_cast<QWidget*>(top_),
                          static_cast<QWidget*>(end_), static_cast<QWidget*>(side_)})
        CloseWindowOf(view);
    // Closed windows go at the next turn of the event loop; a view asked for before then is a new one.
    data_ = nullptr;
    // Closed windows are deleted later, so until then the QPointers would still point at living
    // widgets. Clearing the fields makes the next request build new views.
    top_ = nullptr;
    side_ = nullptr;
    end_ = nullptr;
    return true;
}

bool BthViews::AskAboutEdits(bool& drop) {
    // drop is set on every path, and it comes back true only for Keep::Drop.
    drop = false;
    if (!data_) return true;
    const frmBth_DataView::Keep kept = data_->AskToKeep();
    drop = kept == frmBth_DataView::Keep::Drop;
    // Nothing and Stored both let the caller go on.
    return kept != frmBth_DataView::Keep::Failed;
}

void BthViews::DropEdits() {
    if (data_ && data_->bDirty()) data_->setText();
}

std::optional<MergeRequest> BthViews::AskMerge(bool layers) {
    // Nothing comes back when there is no data view, document or bathymetry.
    if (data_ == nullptr || host_.Document() == nullptr || host_.Bathymetry() == nullptr) return std::nullopt;
    // Edits still in the grid go into the document first, as OK would store them.
    if (data_->bDirty() && !data_->OK()) return std::nullopt;
    const bthCommon& common = Common();
    MergeRequest request;
    request.layers = layers;
    // The clamp writes start and end into the request. A selection with nothing to merge gives
    // nothing.
    if (!(layers ? BthMerge::ClampLayerRange(common, request.start, request.end)
                 : BthMerge::ClampSegmentRange(common, request.start, request.end)))
        return std::nullopt;
    if (layers) {
        request.waterBody = common.nSelStartWB;
        // The layer total is the sum of the heights in the water body's first segment over layers
        // start to end, which are 1-based, hence k - 1. If the water body has no segments, first
        // stays -1 and the total stays 0.
        int32_t first = -1, last = -1;
        common.BthWork.getStartEndSegOfWB(request.waterBody - 1, first, last);
        for (int32_t k = request.start; k <= request.end && first >= 0; ++k)
            request.total += common.BthWork.fH(first, k - 1);
    } else {
        // Segment numbers are 1-based; for example, start 3 and end 5 sum fDLX(2), fDLX(3) and
        // fDLX(4).
        for (int32_t s = request.start; s <= request.end; ++s) request.total += common.BthWork.fDLX(s - 1);
    }
    runMergeDialog(request, data_);
    // A count of zero or less, or one equal to the range size, changes nothing. For example, with
    // start 2 and end 4, a count of 3 leaves the three as they are.
    if (request.count <= 0 || request.count == request.end - request.start + 1) return std::nullopt;
    if (layers) {
        // Layers repeated at the top of a column raise it and add to its area, and a boundary layer may
        // take a new height: the user says first.
        const BthMerge::ColumnGrowth growth = BthMerge::LayerMergeGrowth(
            common.BthWork, request.waterBody, request.start, request.end, request.count, request.style);
        // The question is put only when growth.Asks() says so, and No gives nothing.
        if (growth.Asks() && !host_.AskYesNo(data_, QString::fromStdString(BthMerge::ColumnGrowthQuestion(
                                                        growth, request.waterBody, request.start, request.end,
                                                        request.count))))
            return std::nullopt;
    }
    return request;
}
