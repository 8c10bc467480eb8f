// Runs every registered test class of the plan view's windows under one application object.
#include <QApplication>
#include <QtTest>

#include "PlanWindowTests.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (const PlanWindowTestMaker& make : PlanWindowTestMakers()) {
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
