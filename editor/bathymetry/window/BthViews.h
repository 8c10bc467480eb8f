// The bathymetry editor's four views as the main window sees them, made when they are first asked for
// and forgotten when their windows close. The host serves the document, the bathymetry object, the
// working copy the views share (current segment and layer, selection, outlines), the merge buttons
// and the questions.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "BthMerge.h"
#include "bthCommon.h"

class BthHost;
class QWidget;
class frmBth_DataView;
class frmBth_EndView;
class frmBth_SideView;
class frmBth_TopView;

class BthViews : public QObject {
    Q_OBJECT

  public:
    enum class Kind { Data, Top, Side, End };
    static constexpr std::array<Kind, 4> kKinds{Kind::Top, Kind::End, Kind::Side, Kind::Data};

    explicit BthViews(BthHost& host, QObject* parent = nullptr);
    ~BthViews() override;

    bthCommon& Common();
    BthHost& Host() { return host_; }

    // The toolbar key of a view ("dataview", "topview", "sideview", "endview"), and back.
    static QString Key(Kind kind);
    static std::optional<Kind> KindOfKey(const QString& key);

    // The view of a kind, made (and filled) when it does not exist; its window is the host's to place.
    QWidget* View(Kind kind);
    // The view if it exists, else nullptr.
    QWidget* ExistingView(Kind kind) const;
    frmBth_DataView* DataView() const;

    // Lays the data grid out again, rebuilds the outlines and repaints every open view.
    void RefreshAllViews();
    // The same, keeping the edits typed into the data view and not stored yet: the working copy
    // changed under them (a save wrote widened widths).
    void ShowWorkingCopy();

    // Edits typed into the data view and not stored yet.
    bool HasUnstoredEdits() const;

    // Closes every view. With `ask` the data view first asks about edits it has not stored, and may
    // keep itself open (false); without it they are dropped.
    bool CloseAll(bool ask);
    // What CloseAll(true) asks the data view, closing nothing, for a caller that may still turn back:
    // false when the view must stay as it is; `drop` tells that the user said No to keeping its edits,
    // which stay in the grid until DropEdits (or a close without asking) drops them.
    bool AskAboutEdits(bool& drop);
    void DropEdits();

    // What the toolbar's merge buttons ask: the data view's edits are stored first (as OK stores them),
    // the selection is clamped to what can be merged and the merge dialog runs. The request when the
    // user asked for a new count, else nothing. A layer operation that would add layers with a width
    // at the top of a column asks with its figures first (BthMerge::ColumnGrowthQuestion); No gives
    // nothing.
    std::optional<MergeRequest> AskMerge(bool layers);

    // Runs a merge dialog; replaceable for tests. The default shows frmMergeSegments or
    // frmMergeLayers modally.
    std::function<void(MergeRequest&, QWidget* parent)> runMergeDialog;

  signals:
    // A view was made; the host gives it a window.
    void ViewCreated(BthViews::Kind kind, QWidget* view);

  private:
    void Redraw(bool keepEdits);

    BthHost& host_;
    QPointer<frmBth_DataView> data_;
    QPointer<frmBth_TopView> top_;
    QPointer<frmBth_SideView> side_;
    QPointer<frmBth_EndView> end_;
};
