// What the tests of the views' windows share: answering the next modal window, the folder of the
// pictures they leave, the bitmap export's dialog, and the viewer's main window on a settings file of
// its own, answered by scripts and printing to a PDF file.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ScriptedPrompts.h"
#include "ScriptedServices.h"
#include "ViewServices.h"
#include "TempDir.h"
#include "ViewsFixture.h"
#include "frmQX_ExportBitmap.h"
#include "frmZE_Vuzo.h"

namespace {

// Runs `body` on the next modal window of type W once it is on screen, and closes the window
// afterwards if the body left it open (a failed check returns early).
template <class W>
void WhenShown(std::function<void(W&)> body) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, body] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (!QTest::qWaitForWindowExposed(w)) qWarning("window not exposed");
        body(*w);
        if (w->isVisible()) w->reject();
    });
    timer->start();
}

[[maybe_unused]] std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

[[maybe_unused]] QString TestOutput(const QString& name) {
    const QString folder = QString(QX_BINARY_DIR) + "/test-output";
    std::filesystem::create_directories(folder.toStdString());
    return folder + "/" + name;
}

// Answers the next "Graphic as Bitmap" with a file and a resolution; `proposed` gets the name it
// proposed.
[[maybe_unused]] void AnswerBitmapExport(const QString& path, const QString& dpi, QString* proposed = nullptr) {
    WhenShown<frmQX_ExportBitmap>([=](frmQX_ExportBitmap& d) {
        if (proposed) *proposed = d.txtFileName->text();
        d.txtFileName->setText(path);
        d.cmbResolution->setEditText(dpi);
        d.cmdOKButton->click();
    });
}

// The viewer's main window with a settings file of its own, answered by scripts, printing to a PDF file.
struct Viewer {
    TempDir dir;
    ScriptedPrompts prompts;
    ScriptedServices services;
    ViewerSession session{dir.Path() / "config" / "QX_NVL.ini"};
    frmZE_Vuzo window{session, prompts, {0, false}};

    explicit Viewer(const QString& commandLine) {
        window.resize(900, 680);
        window.SetDialogServices(services);
        window.StartUp(commandLine);
        window.show();
        window.Printer().setOutputFormat(QPrinter::PdfFormat);
        window.Printer().setOutputFileName(QString::fromStdString((dir.Path() / "printed.pdf").string()));
    }
    QString File(const std::string& name) const {
        return QString::fromStdString((dir.Path() / name).string());
    }
};

// The item of the main window's "&View" menu with this text.
[[maybe_unused]] QAction* ViewItem(const frmZE_Vuzo& window, const QString& text) {
    for (QAction* a : window.viewActions)
        if (a->text() == text) return a;
    return nullptr;
}

// A session of the tests' own with the fixture's file in slot 1, and the services of a window.
struct OwnFile {
    ViewsFixture f;
    TempDir dir;
    ViewerSession session{dir.Path() / "config" / "QX_NVL.ini"};
    ScriptedServices services;
    QImage copied;
    ViewServices viewServices;

    OwnFile() {
        std::vector<Notice> notices;
        session.Start({}, {}, dir.Path().string(), notices);
        const Outcome loaded = session.Browse(1, f.path, [](const std::string&) { return true; });
        if (!loaded) qWarning("%s", loaded.Message().c_str());
        viewServices.dialogs = &services;
        viewServices.copyImage = [this](const QImage& image) { copied = image; };
    }
    // Cuts the file short: the header and the first record stay.
    void CutShort() { std::filesystem::resize_file(f.path, f.file->HeaderSize() + f.file->RecordLength()); }
};

}  // namespace
