// Runs every registered test class of the editor's windows under one application object.
#include <QApplication>
#include <QtTest>

#include "TestRegistry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (const WindowTestFactory& make : WindowTests()) {
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
