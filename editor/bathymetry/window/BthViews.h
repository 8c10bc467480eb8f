// The bathymetry editor as the main window sees it: the shared state (working copy, current segment
// and layer, outlines) and the four views, made when they are first asked for and forgotten when
// their windows close. The host serves the document, the bathymetry object, the merge buttons and
// the questions.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "Outcome.h"
#include "bthCommon.h"

class BthHost;
class QWidget;
class frmBth_DataView;
class frmBth_EndView;
class frmBth_SideView;
class frmBth_TopView;

// What a merge dialog shows and what it asks for.
struct MergeRequest {
    bool layers = false;  // layers rather than segments
    int32_t waterBody = 0;
    int32_t start = 0, end = 0;
    float total = 0;  // length or height of the range
    // Answers: the new count (0 for Cancel) and the style.
    int32_t count = 0;
    int32_t style = 3;
};

class BthViews : public QObject {
    Q_OBJECT

  public:
    enum class Kind { Data, Top, Side, End };
    static constexpr std::array<Kind, 4> kKinds{Kind::Top, Kind::End, Kind::Side, Kind::Data};

    explicit BthViews(BthHost& host, QObject* parent = nullptr);
    ~BthViews() override;

    bthCommon& Common() { return common_; }
    BthHost& Host() { return host_; }

    // The toolbar key of a view ("dataview", "topview", "sideview", "endview"), and back.
    static QString Key(Kind kind);
    static std::optional<Kind> KindOfKey(const QString& key);

    // Fills the working copy from the host's document and bathymetry object, as an open of the
    // bathymetry does after reading the files.
    Outcome Load();
    bool Loaded() const { return loaded_; }

    // The view of a kind, made (and filled) when it does not exist; its window is the host's to place.
    QWidget* View(Kind kind);
    // The view if it exists, else nullptr.
    QWidget* ExistingView(Kind kind) const;
    frmBth_DataView* DataView() const;

    // Lays the data grid out again, rebuilds the outlines and repaints every open view.
    void RefreshAllViews();

    // Closes every view. With `ask` the data view first asks about edits it has not stored, and may
    // keep itself open (false). Afterwards the working copies are new and empty.
    bool CloseAll(bool ask);

    // The toolbar's merge buttons.
    void DoMergeSegs();
    void DoMergeLayers();

    // Runs a merge dialog; replaceable for tests. The default shows frmMergeSegments or
    // frmMergeLayers modally.
    std::function<void(MergeRequest&, QWidget* parent)> runMergeDialog;

  signals:
    // A view was made; the host gives it a window.
    void ViewCreated(BthViews::Kind kind, QWidget* view);

  private:
    bool CheckLoaded(const std::vector<int32_t>& waterBodies, QWidget* parent);
    void FinishMerge(QWidget* parent, bool segments);

    BthHost& host_;
    bthCommon common_;
    bool loaded_ = false;
    QPointer<frmBth_DataView> data_;
    QPointer<frmBth_TopView> top_;
    QPointer<frmBth_SideView> side_;
    QPointer<frmBth_EndView> end_;
};
