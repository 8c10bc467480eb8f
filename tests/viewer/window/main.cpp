// Runs every test class of the viewer's windows under one application object, in the test fonts.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <vector>

#include "TestFonts.h"

std::vector<std::unique_ptr<QObject>> MainWindowTests();
std::vector<std::unique_ptr<QObject>> DialogTests();

int main(int argc, char** argv) {
    PinTestFonts();
    QApplication app(argc, argv);
    if (!TestFontsPinned()) return 1;
    int failed = 0;
    std::vector<std::unique_ptr<QObject>> tests = MainWindowTests();
    for (auto& test : DialogTests()) tests.push_back(std::move(test));
    for (const auto& test : tests) failed += QTest::qExec(test.get(), argc, argv);
    return failed == 0 ? 0 : 1;
}
