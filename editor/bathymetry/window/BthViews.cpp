#include "BthViews.h"

#include <QMdiSubWindow>
#include <QWidget>

#include "BthHost.h"
#include "BthMerge.h"
#include "clsBthFile.h"
#include "clsControlFile.h"
#include "frmBth_DataView.h"
#include "frmBth_EndView.h"
#include "frmBth_SideView.h"
#include "frmBth_TopView.h"
#include "frmMergeDialogs.h"

namespace {

// Closes a view as its window's close box does: the window it sits in, or the view itself.
void CloseWindowOf(QWidget* view) {
    if (view == nullptr) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
        sub->close();
    else
        view->close();
}

}  // namespace

BthViews::BthViews(BthHost& host, QObject* parent) : QObject(parent), host_(host) {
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
    return {};
}

std::optional<BthViews::Kind> BthViews::KindOfKey(const QString& key) {
    for (Kind kind : kKinds)
        if (Key(kind) == key) return kind;
    return std::nullopt;
}

Outcome BthViews::Load() {
    clsControlFile* cf = host_.Document();
    clsBthFile* bf = host_.Bathymetry();
    loaded_ = false;
    if (cf == nullptr || bf == nullptr)
        return Outcome::Refused("There is no control file to take the bathymetry of.");
    common_.InitBthData(*bf);
    Outcome load = common_.LoadBthData(*cf, *bf);
    loaded_ = load.IsOk();
    RefreshAllViews();
    return load;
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
            view = data_ = new frmBth_DataView(*this);
            break;
        case Kind::Top:
            view = top_ = new frmBth_TopView(common_);
            break;
        case Kind::Side:
            view = side_ = new frmBth_SideView(common_);
            break;
        case Kind::End:
            view = end_ = new frmBth_EndView(common_);
            break;
    }
    view->setAttribute(Qt::WA_DeleteOnClose);
    emit ViewCreated(kind, view);
    return view;
}

void BthViews::RefreshAllViews() {
    if (data_) data_->setText();
    common_.BuildEndViewShapes();
    if (end_) end_->Update();
    if (side_) side_->Update();
    // The plan follows every change of the grid, merges and splits included.
    if (top_) {
        common_.BuildPlanShapes();
        top_->Update();
    }
}

bool BthViews::CloseAll(bool ask) {
    if (data_) {
        if (ask && !data_->Unload()) return false;
        data_->setText();  // what was kept is stored; nothing is left to ask about
    }
    for (QWidget* view : {static_cast<QWidget*>(data_), static_cast<QWidget*>(top_),
                          static_cast<QWidget*>(end_), static_cast<QWidget*>(side_)})
        CloseWindowOf(view);
    // Closed windows go at the next turn of the event loop; a view asked for before then is a new one.
    data_ = nullptr;
    top_ = nullptr;
    side_ = nullptr;
    end_ = nullptr;
    common_ = bthCommon();
    loaded_ = false;
    return true;
}

bool BthViews::CheckLoaded(const std::vector<int32_t>& waterBodies, QWidget* parent) {
    clsBthFile* bf = host_.Bathymetry();
    for (int32_t wb : waterBodies) {
        if (bf != nullptr && wb >= 1 && wb <= bf->NWB() && bf->WaterBodyLoaded(wb)) continue;
        host_.Tell(
            parent,
            "The bathymetry file of water body " + QString::number(wb) +
                " could not be read when the bathymetry was opened, so it would no longer fit the grid after "
                "this change. Mend the file and open the bathymetry again.",
            BthHost::Icon::Critical);
        return false;
    }
    return true;
}

void BthViews::FinishMerge(QWidget* parent, bool segments) {
    const Outcome completed = BthMerge::CompleteMerge(common_, *host_.Document(), *host_.Bathymetry());
    RefreshAllViews();
    if (!completed)
        host_.Tell(parent, QString::fromStdString(completed.Message()), BthHost::Icon::Exclamation);
    if (segments) host_.Tell(parent, BthMerge::kSegmentNumberWarning, BthHost::Icon::Exclamation);
}

void BthViews::DoMergeSegs() {
    QWidget* parent = data_;
    clsControlFile* cf = host_.Document();
    if (data_ == nullptr || !loaded_ || cf == nullptr || host_.Bathymetry() == nullptr) return;
    // Edits still in the grid go into the document first, as OK would store them.
    if (data_->bDirty() && !data_->OK()) return;
    int32_t start = 0, end = 0;
    if (!BthMerge::ClampSegmentRange(common_, start, end)) return;
    MergeRequest request;
    request.start = start;
    request.end = end;
    for (int32_t s = start; s <= end; ++s) request.total += common_.BthWork.fDLX(s - 1);
    runMergeDialog(request, parent);
    if (request.count <= 0 || request.count == end - start + 1) return;
    if (!CheckLoaded({common_.BthWork.nWBOfSeg(start - 1) + 1}, parent)) return;
    const Outcome merged = BthMerge::MergeSegment(common_, *cf, start, end, request.count, request.style);
    if (!merged) {
        host_.Tell(parent, QString::fromStdString(merged.Message()), BthHost::Icon::Critical);
        return;
    }
    FinishMerge(parent, true);
}

void BthViews::DoMergeLayers() {
    QWidget* parent = data_;
    if (data_ == nullptr || !loaded_ || host_.Document() == nullptr || host_.Bathymetry() == nullptr) return;
    if (data_->bDirty() && !data_->OK()) return;
    int32_t start = 0, end = 0;
    if (!BthMerge::ClampLayerRange(common_, start, end)) return;
    MergeRequest request;
    request.layers = true;
    request.waterBody = common_.nSelStartWB;
    request.start = start;
    request.end = end;
    int32_t first = -1, last = -1;
    common_.BthWork.getStartEndSegOfWB(request.waterBody - 1, first, last);
    for (int32_t k = start; k <= end && first >= 0; ++k) request.total += common_.BthWork.fH(first, k - 1);
    runMergeDialog(request, parent);
    const int32_t old = end - start + 1;
    if (request.count <= 0 || request.count == old) return;
    // A split gives every water body more layers; a merge changes only its own.
    std::vector<int32_t> affected{request.waterBody};
    if (request.count > old)
        for (int32_t w = 1; w <= common_.BthWork.nNWB; ++w) affected.push_back(w);
    if (!CheckLoaded(affected, parent)) return;
    const Outcome merged =
        BthMerge::MergeLayer(common_, request.waterBody, start, end, request.count, request.style);
    if (!merged) {
        host_.Tell(parent, QString::fromStdString(merged.Message()), BthHost::Icon::Critical);
        return;
    }
    FinishMerge(parent, false);
}
