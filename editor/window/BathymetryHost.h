// The main window's side of the bathymetry views: it serves them the session's document, bathymetry
// object and working copy, the merge buttons and the editor's prompts, gives each view a child window
// when it is made, and arranges, shows and hides them for the toolbar.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <map>

#include "BthHost.h"
#include "BthViews.h"

class EditorPrompts;
class EditorSession;
class QAction;
class QMdiArea;
class QMdiSubWindow;

class BathymetryHost : public QObject, public BthHost {
    Q_OBJECT

  public:
    // The toolbar button of a key ("dataview", "mergeseg", ...).
    using ButtonOf = std::function<QAction*(const QString& key)>;

    BathymetryHost(EditorSession& session, EditorPrompts& prompts, QMdiArea& mdi, ButtonOf button,
                   QObject* parent);

    BthViews& Views() { return *views_; }

    // BthHost
    clsControlFile* Document() override;
    clsBthFile* Bathymetry() override;
    bthCommon& Work() override;
    void EnableMergeSegButton(bool enabled) override;
    void EnableMergeLayerButton(bool enabled) override;
    void Tell(QWidget* parent, const QString& text, Icon icon) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;

    // After the session opened the bathymetry: enables the buttons of the views and shows the four
    // views over the main window's inner area, arranged, making those that do not exist.
    void ShowOpened();
    // Shows a hidden view or hides a shown one, making it when it does not exist: a view made again
    // comes back where its window was when it closed (else at its place of ShowOpened).
    void Toggle(BthViews::Kind kind);
    // Closes the views (asking the data view about its edits with `ask`), forgets the session's
    // working copy and disables the buttons of the views and the merges. False when the data view
    // stays open.
    bool Close(bool ask);

    QMdiSubWindow* SubWindowOf(BthViews::Kind kind) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Adopt(BthViews::Kind kind, QWidget* view);
    // Where ShowOpened puts a view in the main window's inner area.
    QRect ArrangedPlace(BthViews::Kind kind) const;
    void EnableViewButtons(bool enabled);

    EditorSession& session_;
    EditorPrompts& prompts_;
    QMdiArea& mdi_;
    ButtonOf button_;
    BthViews* views_;
    std::map<BthViews::Kind, QRect> lastPlace_;         // of each view's window when it last closed
    std::map<BthViews::Kind, const QObject*> adopted_;  // the view of each kind made last
};
