// The editor's tour on the bundled example, as `./run` opens it: the control file's section tree with
// a form open, and the bathymetry's data and side views after "Open bth file". A picture of each is left
// in test-output/ (tour_*.png), and a small copy for the user's guide (GuidePicture.h).
#include <QLineEdit>
#include <QMdiArea>
#include <QtTest>

#include "BathymetryHost.h"
#include "EditorGlobals.h"
#include "EditorSession.h"
#include "EditorWindow.h"
#include "GuidePicture.h"
#include "TestFonts.h"
#include "frmBth_DataView.h"

class EditorTourTest : public QObject {
    Q_OBJECT

    // Leaves the main window's picture in test-output/ and in the guide's folder, and holds the guide's
    // committed one to it (but for the path box, which shows the test's temporary folder).
    static void Keep(Editor& e, const QString& name) {
        const QWidget* pathBox = e.main->findChild<QLineEdit*>("txtControl");
        QVERIFY(pathBox != nullptr);
        const QString kept = KeepGuidePicture(*e.main, name, {pathBox});
        QVERIFY(e.main->grab().save(QString(QX_BINARY_DIR) + "/test-output/tour_" + name + ".png"));
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
    }

  public:
    // Before QTEST_MAIN builds the application object.
    static void initMain() { PinTestFonts(); }

  private slots:
    void initTestCase() {
        QVERIFY(TestFontsPinned());
        QVERIFY(QDir().mkpath(QString(QX_BINARY_DIR) + "/test-output"));
    }

    // The time control form of the example, opened from the section tree.
    void aFormOfTheControlFile() {
        Editor e;
        e.settings.SaveSetting("Settings", "MainWidth", "15000");
        e.settings.SaveSetting("Settings", "MainHeight", "10500");
        ProjectLoaded = 0;
        e.Make();
        e.main->show();
        e.main->Start(QString::fromStdString(CopyExampleWithBathymetry(e.dir.Path())));
        QVERIFY(e.cf() != nullptr);
        e.cf()->TreeView1->setCurrentItem(e.cf()->Node("GP_TIME"));
        e.cf()->TreeDoubleClick();
        QVERIFY(e.cf()->editForm != nullptr && e.cf()->editForm->IsLoaded());
        Keep(e, "editor_form");
        QVERIFY2(e.prompts.Take().isEmpty(), "the example opens without a word");

        // The bathymetry beside it: its data and side views, arranged by the editor.
        e.main->ToolbarClick("openbth");
        QVERIFY(e.main->Session().BathymetryOpen());
        QVERIFY(e.main->Bathymetry().Views().DataView() != nullptr);
        Keep(e, "editor_bathymetry");
        QVERIFY2(e.prompts.Take().isEmpty(), "the bathymetry opens without a word");
        e.prompts.answers = {EditorPrompts::Answer::No};
        e.main->close();
    }
};

QTEST_MAIN(EditorTourTest)
#include "EditorTourTest.moc"
