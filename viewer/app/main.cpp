// ZE_Vuzo3, the output viewer: its main window on the file the command line names (a linkage file or a
// project). "--screenshot FILE" saves a picture of the window once the files are loaded and quits,
// answering every message on the standard error stream instead of a box.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "UserPrompts.h"
#include "ViewerSession.h"
#include "frmZE_Vuzo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ViewerSession::kAppTitle);

    QStringList words = QApplication::arguments();
    words.removeFirst();
    QString screenshot;
    if (const qsizetype at = words.indexOf("--screenshot"); at >= 0 && at + 1 < words.size()) {
        screenshot = words[at + 1];
        words.remove(at, 2);
    }

    ViewerSession session;
    DialogPrompts dialogs;
    QuietPrompts quiet;
    frmZE_Vuzo::Options options;
    if (!screenshot.isEmpty()) options.splashMs = 0;
    frmZE_Vuzo window(session, screenshot.isEmpty() ? static_cast<UserPrompts&>(dialogs) : quiet, options);
    window.resize(900, 680);
    window.StartUp(words.join(' '));
    window.show();

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(300, &window, [&window, screenshot] {
            const bool saved = window.grab().save(screenshot);
            window.close();
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
