// Runs the plan view's and the animation's window tests under one application object.
#include <QApplication>
#include <QtTest>
#include <memory>

std::unique_ptr<QObject> PlanWindowTests();
std::unique_ptr<QObject> AnimationWindowTests();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = QTest::qExec(PlanWindowTests().get(), argc, argv);
    failed += QTest::qExec(AnimationWindowTests().get(), argc, argv);
    return failed == 0 ? 0 : 1;
}
