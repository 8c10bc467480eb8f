/*
 * Helpers through which the windows reach the user and the window system. The clipboard write is
 * checked by reading the text back and tried twice. The grid-edit callbacks send their clipboard
 * writes, messages and question through a UserPrompts. A wait keeps processing events until the
 * time is up, the font list puts the general sans-serif family first, and the error box is shown
 * unless quiet or filtered out.
 */
#include "WindowServices.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QThread>
#include <cmath>

#include "ErrorBox.h"
#include "ProgramSettings.h"

namespace General_Utilities {

bool CopyToClipboard(const QString& text, bool notify, UserPrompts& prompts, QWidget* parent) {
    QClipboard* clipboard = QApplication::clipboard();
    // An attempt succeeds only if the clipboard reads back exactly the text. With no clipboard,
    // both attempts fail.
    const auto attempt = [&] {
        if (!clipboard) return false;
        clipboard->clear();
        clipboard->setText(text);
        return clipboard->text() == text;
    };
    if (!attempt()) {
        // One retry after half a second of event processing, then the failure box; there is no
        // third try.
        WaitSeconds(0.5);
        if (!attempt()) {
            prompts.Tell(parent,
                         "There was an error setting the clipboard.  Clipboard not set.\n\n"
                         "Try closing MS Office applications to see if that fixes the issue.");
            return false;
        }
    }
    if (notify) prompts.Tell(parent, "The clipboard has been set with the data");
    return true;
}

GridEditServices PromptedGridEdit(UserPrompts& prompts, QWidget* parent) {
    GridEditServices services;
    // The callbacks hold a reference to the prompts and the parent pointer, so the services must
    // not outlive them. The clipboard callback never shows the confirming box.
    services.SetClipboard = [&prompts, parent](const std::string& text) {
        CopyToClipboard(QString::fromStdString(text), false, prompts, parent);
    };
    services.Message = [&prompts, parent](const std::string& text) {
        prompts.Tell(parent, QString::fromStdString(text));
    };
    services.AskYesNoCancel = [&prompts, parent](const std::string& text) {
        switch (prompts.Ask(parent, {}, QString::fromStdString(text), UserPrompts::Buttons::YesNoCancel,
                            UserPrompts::Icon::Question)) {
            case UserPrompts::Answer::Yes: return GridEditServices::Answer::Yes;
            case UserPrompts::Answer::No: return GridEditServices::Answer::No;
            // Any answer other than Yes or No, Ok included, becomes Cancel.
            default: return GridEditServices::Answer::Cancel;
        }
    };
    return services;
}

void WaitSeconds(double seconds) {
    if (seconds < 0) return;
    QElapsedTimer clock;  // monotonic: no wrap at midnight
    clock.start();
    // Truncated to whole milliseconds; for example, 0.0015 seconds waits past 1 ms.
    const qint64 ms = static_cast<qint64>(seconds * 1000);
    // The comparison is <=, so events are processed at least once even for 0 seconds. Each pass
    // processes up to 20 ms of events and then sleeps 5 ms, so the wait can run a little past the
    // time.
    while (clock.elapsed() <= ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

std::vector<std::string> InstalledFonts() {
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
    // The family the window system draws its general text in, resolved from an alias such as
    // "Sans Serif" to the font that is installed.
    QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    general.setStyleHint(QFont::SansSerif);
    const std::string sansSerif = QFontInfo(general).family().toStdString();
    // The predicate handed to FallbackFontFirst is true for a family listing the Symbol writing
    // system or lacking Latin.
    return FallbackFontFirst(std::move(families), sansSerif, [](const std::string& family) {
        const QList<QFontDatabase::WritingSystem> systems =
            QFontDatabase::writingSystems(QString::fromStdString(family));
        return systems.contains(QFontDatabase::Symbol) || !systems.contains(QFontDatabase::Latin);
    });
}

void ShowError(UserPrompts& prompts, QWidget* parent, bool quiet, long number, const QString& source,
               const QString& description, const QString& routine) {
    // A quiet call, or a number ErrorIsShown rejects, gives no box. Otherwise the box has no icon
    // and the title "Error".
    if (quiet || !ErrorIsShown(number)) return;
    prompts.Tell(parent,
                 QString::fromStdString(ErrorBoxText(number, source.toStdString(), description.toStdString(),
                                                     routine.toStdString())),
                 UserPrompts::Icon::None, "Error");
}

}  // namespace General_Utilities
