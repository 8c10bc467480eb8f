// Runs the animation window's tests under one application object.
#include <QApplication>
#include <QtTest>
#include <memory>

std::unique_ptr<QObject> AnimationWindowTests();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return QTest::qExec(AnimationWindowTests().get(), argc, argv) == 0 ? 0 : 1;
}
