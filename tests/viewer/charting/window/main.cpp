// Runs every test class of the plot dialogs under one application object.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <vector>

std::vector<std::unique_ptr<QObject>> PlotDialogTests();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto& test : PlotDialogTests()) failed += QTest::qExec(test.get(), argc, argv);
    return failed == 0 ? 0 : 1;
}
