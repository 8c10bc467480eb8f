// The bathymetry views over copies of the example's control file and bathymetry files, with every
// question answered by a script.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "BthGridView.h"
#include "BthHost.h"
#include "BthMerge.h"
#include "BthPicture.h"
#include "BthViews.h"
#include "EditorSession.h"
#include "FileText.h"
#include "PasteByHand.h"
#include "RecordingLauncher.h"
#include "SettingsStore.h"
#include "SideViewLayout.h"
#include "TempDir.h"
#include "TestFonts.h"
#include "clsBthFile.h"
#include "clsControlFile.h"
#include "frmBth_DataView.h"
#include "frmBth_EndView.h"
#include "frmBth_SideView.h"
#include "frmBth_TopView.h"
#include "frmMergeDialogs.h"

namespace {

namespace fs = std::filesystem;

struct ScriptedHost : BthHost {
    clsControlFile* cf = nullptr;
    clsBthFile* bf = nullptr;
    bthCommon ownWork;
    bthCommon* work = &ownWork;
    bool mergeSeg = false, mergeLayer = false;
    std::deque<bool> answers;  // Yes or No, in order; No when none is left
    QStringList told, asked;

    clsControlFile* Document() override { return cf; }
    clsBthFile* Bathymetry() override { return bf; }
    bthCommon& Work() override { return *work; }
    void EnableMergeSegButton(bool enabled) override { mergeSeg = enabled; }
    void EnableMergeLayerButton(bool enabled) override { mergeLayer = enabled; }
    void Tell(QWidget*, const QString& text, Icon) override { told << text; }
    bool AskYesNo(QWidget*, const QString& text) override {
        asked << text;
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The example opened as the editor opens it: a session on a copy of the control file with the
// bathymetry files beside it, its bathymetry opened, the views over its working copy.
struct Example {
    TempDir dir{"bth_views"};
    MemorySettingsStore settings;
    RecordingLauncher launcher;
    EditorSession session{settings, launcher};
    const bool opened = Open();
    clsControlFile& cf = session.Document();
    clsBthFile& bf = *session.Bathymetry();
    ScriptedHost host;
    BthViews views{host};

    Example() {
        QVERIFY(opened);
        host.cf = &cf;
        host.bf = &bf;
        host.work = &session.BathymetryWork();
        views.RefreshAllViews();
    }
    bool Open() {
        const Outcome read = session.Open(CopyExampleWithBathymetry(dir.Path()));
        const Outcome bathymetry = read ? session.OpenBathymetry() : read;
        if (!bathymetry || bathymetry.HasWarning()) qWarning("%s", bathymetry.Message().c_str());
        return bathymetry.IsOk();
    }
    // A merge button as the main window runs it: the dialog, the session's merge, the views.
    Outcome Merge(bool layers) {
        const std::optional<MergeRequest> asked = views.AskMerge(layers);
        if (!asked) return Outcome::Cancelled();
        const Outcome merged = session.MergeOrSplit(*asked);
        views.RefreshAllViews();
        return merged;
    }
    frmBth_DataView* Data() {
        auto* view = static_cast<frmBth_DataView*>(views.View(BthViews::Kind::Data));
        view->resize(900, 420);
        view->show();
        return view;
    }
    // Grid row and column of a width cell.
    static int Row(int layer) { return 6 + layer; }
    static int Col(int segment) { return 2 + 3 + 2 * (segment - 1); }
};

// Answers the next merge dialog: types `count`, picks a style and presses OK.
void AnswerDialog(const QString& count, std::function<QRadioButton*(MergeCountDialog*)> style) {
    QTimer::singleShot(0, [count, style] {
        auto* dialog = qobject_cast<MergeCountDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QTest::keyClicks(dialog->txtNumber, count);
        style(dialog)->setChecked(true);
        dialog->cmdOK->click();
    });
}

// The outlines of the views against the grid they should show: the working copy has the document's
// counts; the plan holds one box per segment of every branch of the document, each at its own
// segment, and is what a build from the working copy as it is now gives, extents included; the end
// view holds one box per layer of the current segment, and the side view a column for every segment
// with a length.
void CheckOutlinesFollowTheGrid(Example& e) {
    bthCommon& c = e.views.Common();
    const int32_t imx = e.cf.GlobalParam.IMX1(), kmx = e.cf.GlobalParam.KMX();
    QCOMPARE(c.BthWork.nIMX, imx);
    QCOMPARE(c.BthWork.nKMX, kmx);
    bthCommon fresh = c;
    fresh.BuildPlanShapes();
    fresh.BuildEndViewShapes();

    QCOMPARE(c.PlanShapes.nBranches, e.cf.Branches.NumBranch());
    QCOMPARE(c.PlanShapes.Branches.size(), size_t(e.cf.Branches.NumBranch()));
    for (int32_t b = 1; b <= e.cf.Branches.NumBranch(); ++b) {
        const clsBranch& card = e.cf.Branches.BRANCH(b);
        const BranchShape& shown = c.PlanShapes.Branches[size_t(b - 1)];
        const BranchShape& built = fresh.PlanShapes.Branches[size_t(b - 1)];
        QCOMPARE(shown.Segs.size(), size_t(card.DS - card.US + 1));
        for (size_t j = 0; j < shown.Segs.size(); ++j) {
            QCOMPARE(shown.Segs[j].nIndex, card.US - 1 + int32_t(j));
            QVERIFY(shown.Segs[j].Box == built.Segs[j].Box);
            QVERIFY(shown.Segs[j].RefPt == built.Segs[j].RefPt);
        }
        QVERIFY(shown.StartPt == built.StartPt);
        QVERIFY(shown.Box == built.Box);
    }
    QVERIFY(c.PlanShapes.Box == fresh.PlanShapes.Box);
    QCOMPARE(c.LayerPlanShapes.size(), size_t(kmx));

    QCOMPARE(c.EndShapes.Branches.at(0).Segs.size(), size_t(kmx));
    QVERIFY(c.EndShapes.Box == fresh.EndShapes.Box);

    const SideViewDrawing side = LayoutSideView(c, 0, 1 << 24, 400, 20, 10);
    QVERIFY2(side.valid, side.message.c_str());
    QStringList columns, expected;
    for (const SideViewDrawing::Label& label : side.labels) columns << QString::fromStdString(label.text);
    for (int32_t s = 1; s <= imx; ++s)
        if (c.BthWork.fDLX(s - 1) != 0) expected << QString::number(s);
    QCOMPARE(columns, expected);
}

}  // namespace

class BathymetryViewsTest : public QObject {
    Q_OBJECT

  private slots:
    // An edit goes into the grid, OK stores exactly that cell into the working copy, the document
    // and the bathymetry object and marks the document changed; Cancel drops edits without a word.
    void editOkAndCancel() {
        Example e;
        frmBth_DataView* view = e.Data();
        const float shownOnly = e.views.Common().BthWork.fB(3, 10);
        view->SelectCells(Example::Row(5), Example::Col(3), Example::Row(5), Example::Col(3));
        view->TypeIntoCurrentCell("77.5", true);
        QVERIFY(view->bDirty());
        QCOMPARE(view->Grid().Text(Example::Row(5), Example::Col(3)), std::string("77.5"));
        QVERIFY(!e.cf.bDirty());
        QVERIFY(view->OK());
        QVERIFY(!view->bDirty());
        QVERIFY(e.cf.bDirty());
        QCOMPARE(e.views.Common().BthWork.fB(2, 4), 77.5f);
        QCOMPARE(e.bf.Width(3, 5), 77.5f);
        QCOMPARE(e.views.Common().BthWork.fB(3, 10), shownOnly);  // shown, not edited: kept whole

        view->SelectCells(Example::Row(6), Example::Col(4), Example::Row(6), Example::Col(4));
        view->TypeIntoCurrentCell("5", true);
        QPointer<frmBth_DataView> alive(view);
        view->cmbCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
        QVERIFY(e.host.asked.isEmpty());
        QVERIFY(e.bf.Width(4, 6) != 5.0f);
    }

    // Closing with edits asks; Yes does what OK does, and a cell that is not a number keeps the view
    // open with the cell named.
    void closingAsksAndYesStores() {
        Example e;
        frmBth_DataView* view = e.Data();
        view->SelectCells(Example::Row(4), Example::Col(6), Example::Row(4), Example::Col(6));
        view->TypeIntoCurrentCell("1e", true);
        e.host.answers = {true};
        QVERIFY(!view->close());
        QCOMPARE(e.host.asked,
                 QStringList{"Do you want to keep the bathymetry changes typed in the Data View?"});
        QCOMPARE(e.host.told.size(), 1);
        QVERIFY2(e.host.told[0].contains("the width of segment 6, layer 4"), qPrintable(e.host.told[0]));
        QVERIFY(!e.cf.bDirty());

        view->TypeIntoCurrentCell("\b\b42", true);
        e.host.answers = {true};
        QVERIFY(view->close());
        QCOMPARE(e.bf.Width(6, 4), 42.0f);
        QVERIFY(e.cf.bDirty());
    }

    // A paste into a cell is judged as the same text typed, whichever way it comes: Ctrl+V on the grid
    // opens the cell with the text, as typing does; Ctrl+V, Shift+Insert, the cell's menu Paste (whose
    // menu takes the focus from the open cell while it is up), a drop and a middle click into the open
    // cell. A text typing would refuse ("12abc", "120,6") is not pasted (the value stays).
    void pastesAreJudgedAsTyped() {
        enum class How { OnTheGrid, Keys, Menu, Drop, Middle, MiddleAtStart };
        struct Case {
            const char* name;
            How how;
            const char* text;
            // The cell's text after the paste, once Enter ends the edit ("+7": the value and "7" after it,
            // "7+": before it); none for the value as it was.
            const char* cell;
        };
        const Case cases[] = {
            {"Ctrl+V on the grid", How::OnTheGrid, "42.5", "42.5"},
            {"Ctrl+V on the grid of letters", How::OnTheGrid, "12abc", nullptr},
            {"Ctrl+V in the cell", How::Keys, "43", "43"},
            {"Ctrl+V in the cell of letters", How::Keys, "12abc", nullptr},
            {"a copied cell's line end", How::Keys, "44\r\n", "44"},
            {"the menu's Paste", How::Menu, "45", "45"},
            {"the menu's Paste of letters", How::Menu, "12abc", nullptr},
            {"a drop after the value", How::Drop, "6", "+6"},
            {"a drop of letters", How::Drop, "x", nullptr},
            {"Ctrl+V of a decimal comma", How::Keys, "120,6", nullptr},
            {"the menu's Paste of a decimal comma", How::Menu, "120,6", nullptr},
            {"a middle click after the value", How::Middle, "7", "+7"},
            {"a middle click of letters", How::Middle, "12abc", nullptr},
            {"a middle click before the value", How::MiddleAtStart, "7", "7+"},
        };
        for (const Case& c : cases) {
            Example e;
            frmBth_DataView* view = e.Data();
            const int row = Example::Row(5), col = Example::Col(3);
            const std::string before = view->Grid().Text(row, col);
            view->SelectCells(row, col, row, col);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
            view->MSFlexGrid1->setFocus();
            if (c.how == How::OnTheGrid) {
                QTest::keySequence(view->MSFlexGrid1, QKeySequence(Qt::CTRL | Qt::Key_V));
            } else {
                QTest::keyClick(view->MSFlexGrid1, Qt::Key_Return);  // the value, the cursor at its end
                QVERIFY2(view->ebEB1->isVisible(), c.name);
                // The paste replaces the value; a drop and a middle click go where they fell.
                if (c.how == How::Keys || c.how == How::Menu) view->ebEB1->selectAll();
                if (c.how == How::Keys) QTest::keySequence(view->ebEB1, QKeySequence(Qt::CTRL | Qt::Key_V));
                if (c.how == How::Menu) QVERIFY2(PasteByMenu(view->ebEB1), c.name);
                if (c.how == How::Drop) DropText(view->ebEB1, QString::fromLatin1(c.text));
                if (c.how == How::Middle) PasteByMiddleClick(view->ebEB1, QString::fromLatin1(c.text));
                if (c.how == How::MiddleAtStart)
                    PasteByMiddleClick(view->ebEB1, QString::fromLatin1(c.text),
                                       QPoint(1, view->ebEB1->height() / 2));
            }
            QVERIFY2(view->ebEB1->isVisible(), c.name);
            QTest::keyClick(view->ebEB1, Qt::Key_Return);
            const std::string cell = c.cell == nullptr ? std::string() : c.cell;
            const std::string expected = c.cell == nullptr     ? before
                                         : cell.front() == '+' ? before + cell.substr(1)
                                         : cell.back() == '+'  ? cell.substr(0, cell.size() - 1) + before
                                                               : cell;
            QCOMPARE(view->Grid().Text(row, col), expected);
            QVERIFY2(e.host.told.isEmpty(), c.name);
        }
        // Shift+Insert too.
        Example e;
        frmBth_DataView* view = e.Data();
        view->SelectCells(Example::Row(5), Example::Col(3), Example::Row(5), Example::Col(3));
        QGuiApplication::clipboard()->setText("47");
        view->TypeIntoCurrentCell("\r", false);
        view->ebEB1->selectAll();
        QTest::keySequence(view->ebEB1, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        QCOMPARE(view->ebEB1->text(), QString("47"));
    }

    // A menu other than the cell's own (the main window's) takes the focus from an open cell and ends
    // its edit, keeping what was typed, as a click elsewhere does; the cell's own menu does not.
    void anotherMenuEndsTheEdit() {
        Example e;
        frmBth_DataView* view = e.Data();
        const int row = Example::Row(5), col = Example::Col(3);
        view->SelectCells(row, col, row, col);
        QWidget* window = view->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->MSFlexGrid1->setFocus();
        QTest::keyClick(view->MSFlexGrid1, Qt::Key_Return);
        QVERIFY(view->ebEB1->isVisible());
        view->ebEB1->setFocus(Qt::MouseFocusReason);
        view->ebEB1->selectAll();
        QTest::keyClicks(view->ebEB1, "48");
        QMenu other(window);
        other.addAction("Window");
        other.popup(window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(!view->ebEB1->isVisible());
        other.close();
        QCOMPARE(view->Grid().Text(row, col), std::string("48"));
    }

    void refreshAsksBeforeDroppingEdits() {
        Example e;
        frmBth_DataView* view = e.Data();
        view->SelectCells(Example::Row(3), Example::Col(3), Example::Row(3), Example::Col(3));
        view->TypeIntoCurrentCell("9", true);
        e.host.answers = {false};
        view->RefreshViews();
        QVERIFY(view->bDirty());
        e.host.answers = {true};
        view->RefreshViews();
        QVERIFY(!view->bDirty());
        QCOMPARE(e.host.asked.size(), 2);
    }

    // Recalculate, once the user agrees, stores the grid, computes the elevations again and marks the
    // document changed.
    void recalculateShowsNewElevationsAndMarksTheDocument() {
        Example e;
        frmBth_DataView* view = e.Data();
        const float before = e.bf.Elev(3, 4);
        // The height of layer 5 in water body 1.
        view->SelectCells(Example::Row(5), 1, Example::Row(5), 1);
        view->TypeIntoCurrentCell("2", true);
        e.host.answers = {true};
        view->cmdReCalcElev->click();
        QCOMPARE(e.host.asked, QStringList(frmBth_DataView::kRecalculateStores));
        QVERIFY(e.cf.bDirty());
        QVERIFY(e.bf.Elev(3, 4) != before);
        QCOMPARE(view->Grid().Text(Example::Row(4), Example::Col(3) + 1),
                 BthGrid::ElevationText(e.bf.Elev(3, 4)));
    }

    void selectionSetsCaptionsButtonsAndTheCurrentCell() {
        Example e;
        frmBth_DataView* view = e.Data();
        view->SelectCells(Example::Row(2), Example::Col(3), Example::Row(4), Example::Col(5) + 1);
        QCOMPARE(view->lblSEG->text(), QString("SEG:3 - 5"));
        QCOMPARE(view->lblLay->text(), QString("LAY:2 - 4"));
        QCOMPARE(view->lblWB->text(), QString("WB:1 - 1"));
        QVERIFY(e.host.mergeSeg);
        QVERIFY(e.host.mergeLayer);
        QCOMPARE(e.views.Common().nCurLayer, 2);
        QVERIFY(view->cmdSetCurSegLayer->isEnabled());
        view->SelectCells(1, Example::Col(3), 1, Example::Col(3));
        QVERIFY(!e.host.mergeLayer);
        QVERIFY(view->cmdSetCurSegLayer->isEnabled());  // the views still show the old current layer
        view->cmdSetCurSegLayer->click();
        QVERIFY(!view->cmdSetCurSegLayer->isEnabled());
    }

    // A merge and a split through their dialogs, with the reminder after the segments.
    void mergeSegmentsAndSplitLayersThroughTheDialogs() {
        Example e;
        frmBth_DataView* view = e.Data();
        e.views.View(BthViews::Kind::Top);
        const auto planSegments = [&e] {
            size_t n = 0;
            for (const BranchShape& b : e.views.Common().PlanShapes.Branches) n += b.Segs.size();
            return n;
        };
        QCOMPARE(planSegments(), size_t(32));
        view->SelectCells(Example::Row(2), Example::Col(3), Example::Row(2), Example::Col(5));
        AnswerDialog("2", [](MergeCountDialog* d) { return d->optLinear; });
        const Outcome merged = e.Merge(false);
        QCOMPARE(merged.Message(), std::string(BthMerge::kSegmentNumberWarning));
        // The river's angles lie in [0, 2 pi]: the merged segments' ones too, as the file writes them.
        for (int32_t i : {3, 4}) {
            QVERIFY2(e.bf.PHI0(i) > 5.3f && e.bf.PHI0(i) < 5.6f, qPrintable(QString::number(e.bf.PHI0(i))));
            QCOMPARE(view->Grid().Text(3, Example::Col(i)), clsBthFile::FieldText(e.bf.PHI0(i)));
        }
        QCOMPARE(planSegments(), size_t(31));  // the plan follows the merge
        QCOMPARE(e.cf.GlobalParam.IMX1(), 39);
        QCOMPARE(e.cf.Branches.BRANCH(1).DS, 11);
        QCOMPARE(e.cf.Pipes.Pipe(1).IUSeg, 9);
        QCOMPARE(e.bf.IMX1(), 39);
        QVERIFY(e.cf.bDirty());
        QCOMPARE(view->Grid().Cols(), 2 * 39 + 2 + 3);

        // Layer 3 of the reservoir, picked in its layer-height column, into two.
        view->SelectCells(Example::Row(3), 2, Example::Row(3), 2);
        AnswerDialog("2", [](MergeCountDialog* d) { return d->optAverage; });
        e.host.answers = {true};  // the river gains a layer at its top
        QVERIFY(e.Merge(true));
        QCOMPARE(e.host.asked.size(), 1);
        QCOMPARE(e.cf.GlobalParam.KMX(), 23);
        QCOMPARE(e.bf.KMX(), 23);
        QCOMPARE(e.bf.Height(2, 3), 0.5f);
        QCOMPARE(e.bf.Height(1, 2), 0.5f);  // the river gained a layer under its top
        QCOMPARE(view->Grid().Rows(), 23 + 7);
    }

    // A merge of the reservoir's layers 3 to 5 into one repeats its layer 2 twice at the top of its
    // column: the question says so with its figures; No changes nothing, and Yes merges.
    void layerMergeAsksBeforeTheColumnGrows() {
        Example e;
        frmBth_DataView* view = e.Data();
        QCOMPARE(e.bf.Height(2, 5), 1.0f);
        e.cf.setbDirty(false);
        for (const bool yes : {false, true}) {
            view->SelectCells(Example::Row(3), 2, Example::Row(5), 2);
            AnswerDialog("1", [](MergeCountDialog* d) { return d->optAverage; });
            e.host.answers = {yes};
            e.host.asked.clear();
            const Outcome merged = e.Merge(true);
            QCOMPARE(e.host.asked.size(), 1);
            QVERIFY2(
                e.host.asked[0].startsWith("Merging layers 3 to 5 of water body 2 into 1 keeps the grid's 22 "
                                           "layers: 2 layers are added at the top") &&
                    e.host.asked[0].contains("rises by 2 m, and the cross-section of segment "),
                qPrintable(e.host.asked[0]));
            QCOMPARE(bool(merged), yes);
            QCOMPARE(e.cf.bDirty(), yes);
            QCOMPARE(e.bf.Height(2, 5), yes ? 3.0f : 1.0f);  // the merged layer, moved down by two
        }
        // The same merge where the layer it repeats has no width grows nothing: nothing is asked.
        Example dry;
        frmBth_DataView* dryView = dry.Data();
        bthCommon& work = dry.session.BathymetryWork();
        int32_t first = -1, last = -1;
        work.BthWork.getStartEndSegOfWB(1, first, last);
        QVERIFY(first >= 0);
        for (int32_t i = first; i <= last; ++i) work.BthWork.setfB(i, 1, 0);
        dryView->SelectCells(Example::Row(3), 2, Example::Row(5), 2);
        AnswerDialog("1", [](MergeCountDialog* d) { return d->optAverage; });
        QVERIFY(dry.Merge(true));
        QCOMPARE(dry.host.asked, QStringList());
        QCOMPARE(dry.bf.Height(2, 5), 3.0f);
        // Layers 2 to 4 without width into one, next to the boundary layer above the column: the copies
        // at the top have no width, so nothing grows, but that boundary layer takes the new layers'
        // height. That is asked, and No leaves the grid as it was.
        Example boundary;
        frmBth_DataView* boundaryView = boundary.Data();
        bthCommon& boundaryWork = boundary.session.BathymetryWork();
        boundaryWork.BthWork.getStartEndSegOfWB(1, first, last);
        for (int32_t i = first; i <= last; ++i)
            for (int32_t k = 1; k <= 3; ++k) boundaryWork.BthWork.setfB(i, k, 0);
        const float height = boundary.bf.Height(2, 1);
        boundaryView->SelectCells(Example::Row(2), 2, Example::Row(4), 2);
        AnswerDialog("1", [](MergeCountDialog* d) { return d->optAverage; });
        boundary.host.answers = {false};
        QVERIFY(!boundary.Merge(true));
        QCOMPARE(boundary.host.asked.size(), 1);
        QVERIFY2(
            boundary.host.asked[0].contains("The boundary layer above the column of water body 2 takes the "
                                            "new layers' height"),
            qPrintable(boundary.host.asked[0]));
        QVERIFY2(!boundary.host.asked[0].contains("rises"), qPrintable(boundary.host.asked[0]));
        QCOMPARE(boundary.bf.Height(2, 1), height);
        QVERIFY(!boundary.cf.bDirty());
    }

    // With every view open, the outlines follow each change of the grid's counts: a segment split
    // into three, three layers merged into one, a layer split into two, and the bathymetry opened
    // again after the changed grid was saved.
    void outlinesFollowEverySplitMergeAndCountChange() {
        Example e;
        frmBth_DataView* view = e.Data();
        for (BthViews::Kind kind : {BthViews::Kind::Top, BthViews::Kind::Side, BthViews::Kind::End})
            e.views.View(kind)->show();
        CheckOutlinesFollowTheGrid(e);
        if (QTest::currentTestFailed()) return;

        // Segment 4 into three.
        view->SelectCells(Example::Row(2), Example::Col(4), Example::Row(2), Example::Col(4));
        AnswerDialog("3", [](MergeCountDialog* d) { return d->optAverage; });
        QVERIFY(e.Merge(false));
        QCOMPARE(e.cf.GlobalParam.IMX1(), 42);
        CheckOutlinesFollowTheGrid(e);
        if (QTest::currentTestFailed()) return;

        // Layers 3 to 5 of the reservoir into one, then its layer 3 into two.
        view->SelectCells(Example::Row(3), 2, Example::Row(5), 2);
        AnswerDialog("1", [](MergeCountDialog* d) { return d->optAverage; });
        e.host.answers = {true};  // the reservoir's column grows at its top
        QVERIFY(e.Merge(true));
        CheckOutlinesFollowTheGrid(e);
        if (QTest::currentTestFailed()) return;
        const int32_t merged = e.cf.GlobalParam.KMX();
        view->SelectCells(Example::Row(3), 2, Example::Row(3), 2);
        AnswerDialog("2", [](MergeCountDialog* d) { return d->optAverage; });
        e.host.answers = {true};  // and the river's
        QVERIFY(e.Merge(true));
        QCOMPARE(e.cf.GlobalParam.KMX(), merged + 1);
        CheckOutlinesFollowTheGrid(e);
        if (QTest::currentTestFailed()) return;

        // The changed grid saved and read again, as "bth" does: a fresh working copy behind the open
        // views.
        QVERIFY(e.session.Save());
        QVERIFY(e.session.OpenBathymetry());
        e.views.RefreshAllViews();
        QCOMPARE(e.views.Common().BthWork.nIMX, 42);
        CheckOutlinesFollowTheGrid(e);
    }

    // The count box takes digits only, and OK needs a count above 0.
    void mergeDialogChecksItsCount() {
        ScriptedHost host;
        MergeRequest request;
        request.start = 3;
        request.end = 5;
        request.total = 300;
        frmMergeSegments dialog(host, request);
        QCOMPARE(dialog.lblNumber->text(), QString("3"));
        QCOMPARE(dialog.lblTotal->text(), QString(" 300"));
        QVERIFY(dialog.optPiecewiseLinear->isChecked());
        dialog.cmdOK->click();
        QCOMPARE(host.told, QStringList{"Please specify the number of segments to split/merge!"});
        QTest::keyClicks(dialog.txtNumber, "a-.4");
        QCOMPARE(dialog.txtNumber->text(), QString("4"));
        dialog.cmdOK->click();
        QCOMPARE(request.count, 4);
        QCOMPARE(request.style, 3);
    }

    // The top view's segment numbers never cover one another, however small its segments are drawn;
    // the first of a crowd is the one shown.
    void topViewNumbersDoNotOverlap() {
        Example e;
        bthCommon& bc = e.views.Common();
        bc.BuildPlanShapes();
        const QFontMetrics metrics(BthPicture::LabelFont());
        for (const QSize size : {QSize(200, 150), QSize(360, 420), QSize(1600, 1200)}) {
            const ShapeDrawing drawing = bthCommon::LayoutShapeList(bc.PlanShapes, {}, false, 1.0f, {0, 0},
                                                                    size.width(), size.height(), 1, 3);
            const std::vector<BthPicture::PlacedLabel> placed = BthPicture::PlacedLabels(drawing, metrics);
            QVERIFY(!placed.empty());
            QCOMPARE(placed[0].text.toStdString(), drawing.labels[0].text);
            for (size_t i = 0; i < placed.size(); ++i)
                for (size_t j = i + 1; j < placed.size(); ++j)
                    QVERIFY2(!placed[i].rect.intersects(placed[j].rect),
                             qPrintable(placed[i].text + " and " + placed[j].text));
            if (size.width() == 200) QVERIFY(placed.size() < drawing.labels.size());  // some were crowded out
        }
    }

    // The four views as a user sees them, written to PNG files to be looked at.
    void picturesOfTheFourViews() {
        Example e;
        frmBth_DataView* data = e.Data();
        data->SelectCells(Example::Row(12), Example::Col(30), Example::Row(12), Example::Col(30));
        data->cmdSetCurSegLayer->click();
        struct Shot {
            BthViews::Kind kind;
            const char* file;
            QSize size;
        };
        const Shot shots[] = {{BthViews::Kind::Data, "bth_data_view.png", {900, 420}},
                              {BthViews::Kind::Top, "bth_top_view.png", {360, 420}},
                              {BthViews::Kind::Side, "bth_side_view.png", {700, 420}},
                              {BthViews::Kind::End, "bth_end_view.png", {360, 420}}};
        for (const Shot& shot : shots) {
            QWidget* view = e.views.View(shot.kind);
            view->resize(shot.size);
            view->show();
            if (shot.kind == BthViews::Kind::Side) {  // along to the current segment in the reservoir
                QScrollBar* bar = static_cast<frmBth_SideView*>(view)->hsbMove;
                bar->setValue(bar->maximum() * 3 / 4);
            }
            QVERIFY(QTest::qWaitForWindowExposed(view));
            const QImage image = view->grab().toImage();
            QVERIFY(image.save(QString(QX_BINARY_DIR) + "/" + shot.file));
            if (shot.kind == BthViews::Kind::Data) continue;
            // Each picture shows the current segment (top, side) or layer (end) and the rest.
            int yellow = 0, cyan = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                    yellow += c == 0xFFFF00;
                    cyan += c == 0x00FFFF;
                }
            QVERIFY2(yellow > 20 && cyan > 20, shot.file);
        }
        QCOMPARE(e.views.Common().nCurSeg, 30);
        QCOMPARE(e.views.Common().nCurLayer, 12);
    }
};

#include "BathymetryViewsTest.moc"

int main(int argc, char** argv) {
    PinTestFonts();
    QApplication app(argc, argv);
    if (!TestFontsPinned()) return 1;
    BathymetryViewsTest test;
    return QTest::qExec(&test, argc, argv);
}
