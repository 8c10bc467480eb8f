// The message box keeps its buttons on the screen whatever its text: a warning that tells many lines
// of a file in a deep folder scrolls in a box no taller than the screen, and its buttons answer as a
// message box's do.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "MessageBoxOnScreen.h"
#include "TestFonts.h"

namespace {

// A warning as a reader gives it for a file in a folder 200 characters deep: the file named once, then
// ten notes of a few hundred characters each.
QString DeepFolderWarning() {
    QString text = "/data/" + QString(190, 'f') + "/gauge.txt, ";
    for (int n = 0; n < 10; ++n)
        text += QString(
                    "line %1: 3 fields after the value, which the layout does not read (field 6 holds "
                    "\"a long remark on the gauge\"): only the fields the layout names are read; a value "
                    "written with a decimal comma is two fields.\n")
                    .arg(5 + n);
    for (int n = 0; n < 40; ++n) text += QString("line %1: a short note.\n").arg(100 + n);
    return text + "... and 167 more.";
}

// Runs `check` on the modal box once it is up, then `answer` (a key or a click) on it; gives what the
// box returned.
QMessageBox::StandardButton WithBox(const QString& text, QMessageBox::StandardButtons buttons, bool careful,
                                    const std::function<void(QWidget*)>& check,
                                    const std::function<void(QWidget*)>& answer) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        check(box);
        answer(box);
        ran = true;
    });
    const QMessageBox::StandardButton chosen =
        MessageBoxOnScreen::Ask(nullptr, "QX", text, QMessageBox::Information, buttons, careful);
    if (!ran) qWarning("the box was not checked");
    return chosen;
}

QPushButton* ButtonOf(QWidget* box, QDialogButtonBox::StandardButton which) {
    for (auto* row : box->findChildren<QDialogButtonBox*>())
        if (QPushButton* button = row->button(which)) return button;
    return nullptr;
}

}  // namespace

class MessageBoxOnScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void aShortTextIsAPlainMessageBox() {
        QVERIFY(!MessageBoxOnScreen::TooTall("p.dat, line 6: 7 fields.", nullptr));
        const auto chosen = WithBox(
            "p.dat, line 6: 7 fields.", QMessageBox::Ok, false,
            [](QWidget* box) { QVERIFY(qobject_cast<QMessageBox*>(box) != nullptr); },
            [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(chosen, QMessageBox::Ok);
    }

    // A careful question's default is No in the plain box as in the tall one.
    void aShortCarefulQuestionAnswersNoToReturn() {
        const auto key = [](Qt::Key k) { return [k](QWidget* box) { QTest::keyClick(box, k); }; };
        const auto plain = [](QWidget* box) { QVERIFY(qobject_cast<QMessageBox*>(box) != nullptr); };
        const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
        QCOMPARE(WithBox("Replace qx_con.npt?", yesNo, true, plain, key(Qt::Key_Return)), QMessageBox::No);
        QCOMPARE(WithBox("Replace qx_con.npt?", yesNo, false, plain, key(Qt::Key_Return)), QMessageBox::Yes);
        QCOMPARE(WithBox("Replace qx_con.npt?", yesNo, true, plain, key(Qt::Key_Escape)), QMessageBox::No);
    }

    // A text taller than the box's share of the screen, though shorter than the screen, scrolls: a
    // message box would grow past the screen's edge with its frame and buttons.
    void aTextTallerThanItsShareScrolls() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QFontMetrics metrics(QApplication::font());
        QString text;
        for (int n = 1; (n - 1) * metrics.lineSpacing() < screen.height() * 0.7; ++n)
            text += QString("line %1: a short note.\n").arg(n);
        const int tall = metrics.boundingRect(QRect(0, 0, 500, 1 << 24), Qt::TextWordWrap, text).height();
        QVERIFY2(tall > screen.height() * 0.6 && tall < screen.height(), qPrintable(QString::number(tall)));
        QVERIFY(MessageBoxOnScreen::TooTall(text, nullptr));
        QCOMPARE(WithBox(
                     text, QMessageBox::Ok, false,
                     [](QWidget* box) { QVERIFY(qobject_cast<QMessageBox*>(box) == nullptr); },
                     [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }),
                 QMessageBox::Ok);
        // Half the screen is no share too tall.
        QString half;
        for (int n = 1; n * metrics.lineSpacing() < screen.height() * 0.45; ++n)
            half += QString("line %1: a short note.\n").arg(n);
        QVERIFY(!MessageBoxOnScreen::TooTall(half, nullptr));
    }

    // The whole text is there to scroll through, and the box with its button stands within the screen.
    void aTallTextScrollsAndKeepsItsButtonOnTheScreen() {
        const QString text = DeepFolderWarning();
        QVERIFY(MessageBoxOnScreen::TooTall(text, nullptr));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const auto chosen = WithBox(
            text, QMessageBox::Ok, false,
            [&](QWidget* box) {
                QVERIFY(qobject_cast<QMessageBox*>(box) == nullptr);
                QVERIFY2(box->frameGeometry().height() <= screen.height(),
                         qPrintable(QString::number(box->frameGeometry().height())));
                auto* shown = box->findChild<QPlainTextEdit*>("messageText");
                QVERIFY(shown != nullptr);
                QCOMPARE(shown->toPlainText(), text);
                QVERIFY(shown->isReadOnly());
                QPushButton* ok = ButtonOf(box, QDialogButtonBox::Ok);
                QVERIFY(ok != nullptr && ok->isVisible());
                const QRect at(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                QVERIFY2(
                    screen.contains(at),
                    qPrintable(
                        QString("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
            },
            [](QWidget* box) { QTest::mouseClick(ButtonOf(box, QDialogButtonBox::Ok), Qt::LeftButton); });
        QCOMPARE(chosen, QMessageBox::Ok);
    }

    // The buttons answer as a message box's do: Return the default, Escape and the close box the escape
    // button; a careful question's default is No.
    void aTallBoxAnswersAsAMessageBox() {
        const QString text = DeepFolderWarning();
        const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
        const QMessageBox::StandardButtons yesNoCancel = yesNo | QMessageBox::Cancel;
        const auto key = [](Qt::Key k) { return [k](QWidget* box) { QTest::keyClick(box, k); }; };
        const auto none = [](QWidget*) {};
        QCOMPARE(WithBox(text, yesNo, false, none, key(Qt::Key_Return)), QMessageBox::Yes);
        QCOMPARE(WithBox(text, yesNo, false, none, key(Qt::Key_Escape)), QMessageBox::No);
        QCOMPARE(WithBox(text, yesNo, true, none, key(Qt::Key_Return)), QMessageBox::No);
        QCOMPARE(WithBox(text, yesNoCancel, false, none, key(Qt::Key_Escape)), QMessageBox::Cancel);
        QCOMPARE(WithBox(text, QMessageBox::Ok, false, none, key(Qt::Key_Escape)), QMessageBox::Ok);
        QCOMPARE(WithBox(text, yesNoCancel, false, none, [](QWidget* box) { box->close(); }),
                 QMessageBox::Cancel);
        QCOMPARE(WithBox(text, yesNoCancel, false, none,
                         [](QWidget* box) {
                             QTest::mouseClick(ButtonOf(box, QDialogButtonBox::No), Qt::LeftButton);
                         }),
                 QMessageBox::No);
    }
};

int main(int argc, char** argv) {
    PinTestFonts();
    QApplication app(argc, argv);
    if (!TestFontsPinned()) return 1;
    MessageBoxOnScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxOnScreenTest.moc"
