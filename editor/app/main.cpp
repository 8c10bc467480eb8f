// QX_Zedevar37, the input editor: its main window, opening the control file the command line names.
// "--screenshot FILE" saves a picture of the window once the file is loaded and quits, answering every
// message on the standard error stream instead of a box and leaving the user's settings alone.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "SettingsStore.h"
#include "frmQXMain.h"

namespace {

// Answers for a run without a user: messages go to the standard error stream, questions are declined.
class QuietPrompts : public EditorPrompts {
  public:
    Answer Ask(QWidget*, const QString& text, Buttons buttons, Icon) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        if (buttons == Buttons::Ok) return Answer::Ok;
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
    QString OpenFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString SaveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> Input(QWidget*, const QString&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);

    QStringList words = QApplication::arguments();
    words.removeFirst();
    QString screenshot;
    if (const qsizetype at = words.indexOf("--screenshot"); at >= 0 && at + 1 < words.size()) {
        screenshot = words[at + 1];
        words.remove(at, 2);
    }

    DialogEditorPrompts dialogs;
    QuietPrompts quiet;
    std::unique_ptr<SettingsStore> settings;
    if (screenshot.isEmpty()) {
        settings = OpenUserSettings();
    } else {
        auto memory = std::make_unique<MemorySettingsStore>();
        memory->SaveSetting("Settings", "Show Tips at Startup", "0");
        memory->SaveSetting("Settings", "MainWidth", "13500");
        memory->SaveSetting("Settings", "MainHeight", "9000");
        settings = std::move(memory);
    }
    frmQXMain::Options options;
    options.appFolder = QApplication::applicationDirPath();
    if (!screenshot.isEmpty()) options.showAbout = false;
    frmQXMain window(*settings, screenshot.isEmpty() ? static_cast<EditorPrompts&>(dialogs) : quiet, options);
    window.show();
    // The first argument is the control file's path, taken whole.
    window.Start(words.isEmpty() ? QString() : words.front());

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(300, &window, [&window, screenshot] {
            const bool saved = window.grab().save(screenshot);
            window.close();
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
