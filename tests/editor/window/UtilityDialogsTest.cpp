// The editor's small dialogs: tip of the day, date picker, about picture and directory chooser.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <fstream>
#include <functional>

#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "TestRegistry.h"
#include "TipsList.h"
#include "frmAbout2.h"
#include "frmCalendar.h"
#include "frmSelect_Directory.h"
#include "frmTips.h"

namespace {

// The picture goes to the build directory under the given name. If saving fails, QVERIFY2 records
// a failure for the running test function with the path as its message, though it returns only
// from this helper.
void SaveGrab(QWidget& window, const char* name) {
    const QString file = QString(QX_BINARY_DIR) + "/" + name;
    QVERIFY2(window.grab().save(file), qPrintable(file));
}

// Runs `act` on the modal window of type T once it is up. Should it never come up, or stay up after
// `act`, every visible dialog is closed so the test fails instead of hanging.
template <class T>
void WhenModal(std::function<void(T&)> act) {
    // The timer has no parent and is freed with deleteLater on either way out. It must be armed
    // before the blocking call that opens the dialog, because its ticks arrive inside that
    // dialog's own event loop. The try count sits in a shared_ptr so every call of the copied
    // lambda counts against one number.
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    // The timer stops before `act` runs, so `act` runs at most once even if it opens a nested loop
    // of its own.
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*window);
            return;
        }
        // At a 10 ms period, 300 ticks give the window about three seconds to appear. After that
        // every visible QDialog is rejected so the pending exec returns and the test can go on to
        // fail.
        if (++*tries > 300) {
            poll->stop();
            poll->deleteLater();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        }
    });
    poll->start(10);
}

// "<absent>" is the default so an unwritten key can be told apart from any value the dialog
// stores.
std::string Setting(const MemorySettingsStore& s, const char* key) {
    return s.GetSetting("Settings", key, "<absent>");
}

}  // namespace

// The class is added to the shared window-test executable by the registration at the end of the
// file.
class UtilityDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // This runs before each test function. It resets the two globals the directory chooser reads
    // and writes, so that one test's result does not carry over into the next.
    void init() {
        SelectedDir.clear();
        bAbort = 0;
    }

    // A name typed without an extension takes the selected filter's; a name with one, or a filter of
    // every file, keeps the name as typed.
    void saveDialogAddsTheFilterExtension() {
        // The third row shows that a dot in a folder name is not taken as the name's extension.
        // With several patterns the first one, *.npt, is used. An empty path stays empty even with
        // a filter.
        const struct {
            const char* path;
            const char* filter;
            const char* kept;
        } cases[] = {
            {"/runs/newcon", "Control Files (*.npt)", "/runs/newcon.npt"},
            {"/runs/newcon.txt", "Control Files (*.npt)", "/runs/newcon.txt"},
            {"/runs.d/newcon", "Input Files (*.npt *.txt)", "/runs.d/newcon.npt"},
            {"/runs/newcon", "All Files (*)", "/runs/newcon"},
            {"/runs/newcon", "", "/runs/newcon"},
            {"", "Control Files (*.npt)", ""},
        };
        for (const auto& c : cases)
            QCOMPARE(EditorPrompts::WithFilterExtension(c.path, c.filter), QString(c.kept));
    }

    // The third line of the file is blank and still counts as a tip, shown as empty text. The
    // click after the fourth tip wraps back to the first.
    void tipsStepAndWrap() {
        TempDir dir("tips");
        std::ofstream(dir.Path() / "QXControlTips.txt") << "First tip.\nSecond tip.\n\nFourth tip.\n";
        AppFolder = dir.Folder();
        MemorySettingsStore settings;  // nothing stored: shown at start-up, last tip 0

        frmTips tips(settings);
        tips.show();
        QCOMPARE(tips.windowTitle(), QString("Tip of the Day"));
        QVERIFY(tips.chkLoadTipsAtStartup()->isChecked());
        QVERIFY(tips.cmdOK()->isDefault());
        QCOMPARE(tips.TipText(), QString("First tip."));
        SaveGrab(tips, "editor_tips.png");
        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(tips.cmdNextTip(), Qt::LeftButton);
            shown << tips.TipText();
        }
        QCOMPARE(shown, (QStringList{"Second tip.", "", "Fourth tip.", "First tip."}));
        QCOMPARE(Setting(settings, "Current Tip"), "<absent>");  // nothing written while open
    }

    // The build puts our own tips next to the program, where a first start looks for them.
    void shippedTipsStandNextToTheProgram() {
        // The folder ends in a slash so file names can be appended directly. With no stored tip
        // index, the form opens on the first shipped tip.
        AppFolder = QString(QX_BINARY_DIR "/editor/").toStdString();
        MemorySettingsStore settings;
        frmTips tips(settings);
        const std::vector<std::string>& all = tips.Tips().Tips();
        QVERIFY2(all.size() >= 10, qPrintable(QString::number(all.size())));
        // Each shipped tip must be non-empty and shorter than 140 characters.
        for (const std::string& tip : all) QVERIFY2(!tip.empty() && tip.size() < 140, tip.c_str());
        QCOMPARE(tips.TipText(), QString::fromStdString(all.front()));
        tips.show();
        SaveGrab(tips, "editor_tips_shipped.png");
    }

    void tipsWriteSettingsHoweverClosed_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Close button") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    // The stored index 3 equals the tip count, so the form wraps and opens on "a". One click moves
    // to "b", and the value written is "2". Whichever of the three ways closes the form, both
    // settings are written, including the unchecked box as "0".
    void tipsWriteSettingsHoweverClosed() {
        QFETCH(int, how);
        TempDir dir("tips");
        std::ofstream(dir.Path() / "QXControlTips.txt") << "a\nb\nc\n";
        AppFolder = dir.Folder();
        MemorySettingsStore settings;
        settings.SaveSetting("Settings", "Current Tip", "3");  // the last tip was shown last time

        frmTips tips(settings);
        tips.show();
        QCOMPARE(tips.TipText(), QString("a"));
        QTest::mouseClick(tips.cmdNextTip(), Qt::LeftButton);
        // The box starts checked and is unchecked here so the write of "0" on closing can be seen.
        tips.chkLoadTipsAtStartup()->setChecked(false);
        if (how == 0) QTest::mouseClick(tips.cmdOK(), Qt::LeftButton);
        if (how == 1) QTest::keyClick(&tips, Qt::Key_Escape);
        if (how == 2) tips.close();
        QVERIFY(!tips.isVisible());
        QCOMPARE(Setting(settings, "Current Tip"), "2");
        QCOMPARE(Setting(settings, "Show Tips at Startup"), "0");
    }

    // With no tips file the text is the not-found message. Closing without stepping keeps "5" and
    // writes the checked startup box as "1".
    void tipsMissingFile() {
        TempDir dir("tips");
        AppFolder = dir.Folder();
        MemorySettingsStore settings;
        settings.SaveSetting("Settings", "Current Tip", "5");
        {
            frmTips tips(settings);
            tips.show();
            QCOMPARE(tips.TipText(), QString::fromStdString(TipsList::NotFoundText()));
            SaveGrab(tips, "editor_tips_missing.png");
            tips.close();
        }
        QCOMPARE(Setting(settings, "Current Tip"), "5");  // loading did not step
        QCOMPARE(Setting(settings, "Show Tips at Startup"), "1");
        // Against the not-found list, one click on next still stores "1" when the form closes.
        frmTips again(settings);
        again.show();
        QTest::mouseClick(again.cmdNextTip(), Qt::LeftButton);
        QCOMPARE(again.TipText(), QString::fromStdString(TipsList::NotFoundText()));
        again.close();
        QCOMPARE(Setting(settings, "Current Tip"), "1");
    }

    void pickDateOutcomes_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter at once") << 0 << true;
        QTest::newRow("another day, OK") << 1 << true;
        QTest::newRow("another day, Cancel") << 2 << false;
        QTest::newRow("another day, close box") << 3 << false;
        QTest::newRow("Esc does not close; Cancel") << 4 << false;
    }
    // The WhenModal callback is queued before PickDate because PickDate blocks until the calendar
    // closes. `checked` records, from inside the dialog, its title and the date it opened on, the
    // leap day 1996-02-29.
    void pickDateOutcomes() {
        QFETCH(int, how);
        QFETCH(bool, accepted);
        const QDate initial(1996, 2, 29);
        const QDate other(1996, 3, 14);
        bool checked = false;
        WhenModal<frmCalendar>([&](frmCalendar& form) {
            checked = form.windowTitle() == "Calendar" && form.Calendar()->selectedDate() == initial;
            if (how == 0) {
                SaveGrab(form, "editor_calendar.png");
                // Return goes to the calendar's inner table view, which accepts the date already
                // selected.
                QTest::keyClick(form.Calendar()->findChild<QTableView*>(), Qt::Key_Return);
                return;
            }
            form.Calendar()->setSelectedDate(other);
            if (how == 1) QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
            if (how == 2) QTest::mouseClick(form.cmdCancel(), Qt::LeftButton);
            if (how == 3) form.close();
            // Esc must leave the calendar open, and then Cancel closes it without a date.
            if (how == 4) {
                QTest::keyClick(&form, Qt::Key_Escape);
                checked = checked && form.isVisible();
                QTest::mouseClick(form.cmdCancel(), Qt::LeftButton);
            }
        });
        // A rejected calendar gives an empty optional. An accepted one gives the selected date.
        const std::optional<QDate> picked = Common::PickDate(initial);
        QVERIFY(checked);
        QCOMPARE(picked.has_value(), accepted);
        if (accepted) QCOMPARE(*picked, how == 0 ? initial : other);
    }

    // Each call opens on its own given date rather than on the last one picked, and a date as
    // early as 1850 is accepted.
    void pickDateStartsFreshAndRefusesBadDates() {
        WhenModal<frmCalendar>([](frmCalendar& form) { QTest::mouseClick(form.cmdOK(), Qt::LeftButton); });
        QCOMPARE(Common::PickDate(QDate(2001, 1, 1)), std::optional<QDate>(QDate(2001, 1, 1)));
        WhenModal<frmCalendar>([](frmCalendar& form) { QTest::mouseClick(form.cmdOK(), Qt::LeftButton); });
        QCOMPARE(Common::PickDate(QDate(1850, 7, 4)), std::optional<QDate>(QDate(1850, 7, 4)));

        // An invalid QDate throws before any dialog is shown, which is why no WhenModal is queued
        // for it and no modal window is left.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Common::PickDate(QDate()));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The close image sits in the bottom-right corner of the 680 by 478 window. It spans 632 to
    // 673 across and 432 to 473 down.
    void aboutClosesOnTheCloseImageOrEsc() {
        frmAbout2 about;
        QCOMPARE(about.windowTitle(), QString("About QX_Control Version 3.7"));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about.size(), QSize(680, 478));
        QCOMPARE(about.imgClose()->geometry(), QRect(632, 432, 41, 41));
        QCOMPARE(about.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(about.imgClose()->cursor().shape(), Qt::BusyCursor);

        about.show();  // as at start-up: not modal
        SaveGrab(about, "editor_about.png");
        // The point (600, 400) lies outside the close image, so the click lands on the picture and
        // the window stays open.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(600, 400));  // the picture itself: stays
        QVERIFY(about.isVisible());
        QTest::mouseClick(about.imgClose(), Qt::LeftButton);
        QVERIFY(!about.isVisible());

        // Run modally, the window closes both by Esc and by clicking the close image.
        for (const bool byEsc : {false, true}) {  // as from Help > About
            frmAbout2 modal;
            WhenModal<frmAbout2>([byEsc](frmAbout2& form) {
                if (byEsc)
                    QTest::keyClick(&form, Qt::Key_Escape);
                else
                    QTest::mouseClick(form.imgClose(), Qt::LeftButton);
            });
            modal.exec();
            QVERIFY(!modal.isVisible());
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void chooserOpensAt_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("opened");  // "<here>" is the program's current folder
        // The temporary directory exists only so that its parent, the system's temporary folder,
        // gives a real folder for the rows.
        TempDir probe("chooser");             // only for its parent: the system's temporary folder
        const QString tmp = QString::fromStdString(probe.Path().parent_path().string());
        QTest::newRow("empty") << ""
                               << "<here>";
        QTest::newRow("blanks only") << "   "
                                     << "<here>";
        // Blanks on both sides and a trailing slash are trimmed, and the folder opens as given.
        QTest::newRow("trailing slash, blanks") << "  " + tmp + "/ " << tmp;
        QTest::newRow("missing folder") << tmp + "/no such folder/x"
                                        << "<here>";
        // A path that names no folder falls back to the current folder, as a missing folder does.
        QTest::newRow("a file, not a folder") << QString::fromStdString(AppFolder) + "none"
                                              << "<here>";
        QTest::newRow("root") << "/"
                              << "/";
    }
    // "<here>" is resolved when the test runs, because the current folder is known only then.
    void chooserOpensAt() {
        QFETCH(QString, given);
        QFETCH(QString, opened);
        if (opened == "<here>") opened = QDir::currentPath();
        ScriptedPrompts prompts;
        SelectedDir = given.toStdString();
        frmSelect_Directory chooser(prompts);
        chooser.show();
        QCOMPARE(chooser.windowTitle(), QString("Select Directory: Write Operation"));
        QCOMPARE(chooser.CurrentFolder(), opened);
        // Showing the chooser already rewrites SelectedDir to the opened folder. OK then keeps
        // that folder, leaves bAbort at 0 and shows no message.
        QCOMPARE(QString::fromStdString(SelectedDir), opened);  // what Cancel would leave
        QTest::mouseClick(chooser.cmdOK(), Qt::LeftButton);
        QCOMPARE(bAbort, int16_t(0));
        QCOMPARE(QString::fromStdString(SelectedDir), opened);
        QVERIFY(prompts.Take().isEmpty());
    }

    // The file list leaves out folders and the dot file and sorts without regard to case, so
    // "A.txt" comes before "b.npt".
    void chooserListsFilesAndCreatesFolders() {
        TempDir dir("chooser");
        const QString base = QString::fromStdString(dir.Path().string());
        std::filesystem::create_directory(dir.Path() / "existing");
        std::ofstream(dir.Path() / "b.npt") << "x";
        std::ofstream(dir.Path() / "A.txt") << "x";
        std::ofstream(dir.Path() / ".hidden") << "x";
        ScriptedPrompts prompts;
        SelectedDir = dir.Folder();
        frmSelect_Directory chooser(prompts);
        chooser.show();
        QCOMPARE(chooser.CurrentFolder(), base);
        QCOMPARE(chooser.FileNames(), (QStringList{"A.txt", "b.npt"}));
        SaveGrab(chooser, "editor_select_directory.png");

        const QString refused = "Can't make directory!  Please Check Name and Access Privileges.";
        // A name leading out of the folder, unique to this run so that nothing standing there before counts.
        const std::string outside = dir.Path().filename().string() + "_outside";
        // Three names are refused: one that already exists, one whose parent is missing, and one
        // leading out of the folder. Each refusal shows exactly one message and leaves the open
        // folder and its list unchanged.
        for (const QString& name : {QString("existing"), QString("missing/child"), QString::fromStdString("../" + outside)}) {
            prompts.texts = {name};
            QTest::mouseClick(chooser.cmdCreateNew(), Qt::LeftButton);
            QCOMPARE(prompts.Take(), QStringList{refused});
            QCOMPARE(chooser.CurrentFolder(), base);
            QCOMPARE(chooser.FileNames(), (QStringList{"A.txt", "b.npt"}));
        }
        QVERIFY(!std::filesystem::exists(dir.Path().parent_path() / outside));

        // With no queued text the input box reports a cancel. Together with the following empty
        // answer, neither creates anything nor shows a message.
        QTest::mouseClick(chooser.cmdCreateNew(), Qt::LeftButton);  // input box cancelled
        prompts.texts = {""};
        QTest::mouseClick(chooser.cmdCreateNew(), Qt::LeftButton);  // empty answer
        QVERIFY(prompts.Take().isEmpty());
        QCOMPARE(chooser.CurrentFolder(), base);

        // The new folder's name contains a blank. It is created and opened at once, with an empty
        // list, and the chooser stays open.
        prompts.texts = {"New Run"};
        QTest::mouseClick(chooser.cmdCreateNew(), Qt::LeftButton);
        QCOMPARE(prompts.dialogs.last(), QString("Enter new directory name:"));
        QVERIFY(prompts.Take().isEmpty());
        QCOMPARE(chooser.CurrentFolder(), base + "/New Run");
        QVERIFY(chooser.FileNames().isEmpty());
        QVERIFY(chooser.isVisible());
    }

    void chooserEnterOpensThenAccepts() {
        TempDir dir("chooser");
        std::filesystem::create_directory(dir.Path() / "sub");
        std::ofstream(dir.Path() / "sub" / "inside.txt") << "x";
        const QString base = QString::fromStdString(dir.Path().string());
        ScriptedPrompts prompts;
        SelectedDir = base.toStdString();
        frmSelect_Directory chooser(prompts);
        chooser.show();
        // Folders are picked by path through the tree's QFileSystemModel, so the test fails if the
        // tree uses another model.
        auto* model = qobject_cast<QFileSystemModel*>(chooser.dirFolders()->model());
        QVERIFY(model);
        chooser.dirFolders()->setCurrentIndex(model->index(base + "/sub"));
        // Return on a folder other than the open one only opens it. Return on the open folder
        // accepts it, closes the chooser and writes SelectedDir.
        QTest::keyClick(chooser.dirFolders(), Qt::Key_Return);  // another folder: only opens it
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.CurrentFolder(), base + "/sub");
        QCOMPARE(chooser.FileNames(), QStringList{"inside.txt"});
        QTest::keyClick(chooser.dirFolders(), Qt::Key_Return);  // the open folder: accepts
        QVERIFY(!chooser.isVisible());
        QCOMPARE(bAbort, int16_t(0));
        QCOMPARE(QString::fromStdString(SelectedDir), base + "/sub");
    }

    void chooserCancelAndCloseBoxReportMinusOne_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    // The start folder has a leading blank. Cancel and the close box end the same way: bAbort
    // becomes -1 and SelectedDir keeps the trimmed opened folder.
    void chooserCancelAndCloseBoxReportMinusOne() {
        QFETCH(bool, closeBox);
        TempDir dir("chooser");
        ScriptedPrompts prompts;
        // bAbort is set to 0 here so the change to -1 is seen even though init already cleared it.
        bAbort = 0;  // as after an earlier OK
        SelectedDir = " " + dir.Folder();
        frmSelect_Directory chooser(prompts);
        chooser.show();
        QTest::keyClick(&chooser, Qt::Key_Escape);  // no cancel button: Esc does nothing
        QVERIFY(chooser.isVisible());
        if (closeBox) {
            chooser.close();
        } else {
            QTest::mouseClick(chooser.cmdCancel(), Qt::LeftButton);
        }
        QVERIFY(!chooser.isVisible());
        QCOMPARE(bAbort, int16_t(-1));
        QCOMPARE(SelectedDir, dir.Path().string());  // trimmed, without the "/"
    }
};

// The main program then runs this class with every other registered class under one QApplication.
QX_REGISTER_WINDOW_TEST(UtilityDialogsTest);

#include "UtilityDialogsTest.moc"
