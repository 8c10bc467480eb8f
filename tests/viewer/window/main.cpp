// Runs every test class of the viewer's windows under one application object.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <vector>

std::vector<std::unique_ptr<QObject>> MainWindowTests();
std::vector<std::unique_ptr<QObject>> DialogTests();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    std::vector<std::unique_ptr<QObject>> tests = MainWindowTests();
    for (auto& test : DialogTests()) tests.push_back(std::move(test));
    for (const auto& test : tests) failed += QTest::qExec(test.get(), argc, argv);
    return failed == 0 ? 0 : 1;
}
