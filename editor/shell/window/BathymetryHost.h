// The main window's side of the bathymetry views: it serves them the open document, its bathymetry
// object, the merge buttons and the editor's prompts, gives each view a child window when it is made,
// and opens, arranges, shows and hides them for the toolbar.
#pragma once

#include <QObject>

#include "BthHost.h"
#include "BthViews.h"

class QMdiSubWindow;
class frmQXMain;

class BathymetryHost : public QObject, public BthHost {
    Q_OBJECT

  public:
    explicit BathymetryHost(frmQXMain& main);

    BthViews& Views() { return *views_; }

    // BthHost
    clsControlFile* Document() override;
    clsBthFile* Bathymetry() override;
    void EnableMergeSegButton(bool enabled) override;
    void EnableMergeLayerButton(bool enabled) override;
    void Tell(QWidget* parent, const QString& text, Icon icon) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;

    // Reads the bathymetry of the open document anew and shows the four views, arranged. A view with
    // edits not stored asks first, and so does a bathymetry whose changes are not saved yet.
    void Open();
    // Places the four views over the main window's inner area, making those that do not exist.
    void Arrange();
    // Shows a hidden view or hides a shown one, making it when it does not exist.
    void Toggle(BthViews::Kind kind);
    // Closes the views (asking the data view about its edits with `ask`) and disables their
    // buttons. False when the data view stays open.
    bool Close(bool ask);

    QMdiSubWindow* SubWindowOf(BthViews::Kind kind) const;

  private:
    void Adopt(BthViews::Kind kind, QWidget* view);

    frmQXMain& main_;
    BthViews* views_;
};
