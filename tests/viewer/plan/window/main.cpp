// Runs the plan view's window tests under one application object.
#include <QApplication>
#include <QtTest>
#include <memory>

std::unique_ptr<QObject> PlanWindowTests();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return QTest::qExec(PlanWindowTests().get(), argc, argv) == 0 ? 0 : 1;
}
