// What the views' window tests share: running a check on the next modal window, reading a file
// whole, and the folder the tests leave their pictures in.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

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

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file of test-output/ under the build folder, the folder made when missing.
inline QString TestOutput(const QString& name) {
    const QString folder = QString(QX_BINARY_DIR) + "/test-output";
    std::filesystem::create_directories(folder.toStdString());
    return folder + "/" + name;
}
