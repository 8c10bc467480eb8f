// Runs every registered test class of the plan view's windows under one application object, in the test fonts.
#include <QApplication>
#include <QtTest>

#include "PlanWindowTests.h"
#include "TestFonts.h"

int main(int argc, char** argv) {
    PinTestFonts();
    QApplication app(argc, argv);
    if (!TestFontsPinned()) return 1;
    int failed = 0;
    for (const PlanWindowTestMaker& make : PlanWindowTestMakers()) {
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
