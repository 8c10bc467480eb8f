// Runs every test class of the plot dialogs under one application object, in the test fonts.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <vector>

#include "TestFonts.h"

std::vector<std::unique_ptr<QObject>> PlotDialogTests();

int main(int argc, char** argv) {
    PinTestFonts();
    QApplication app(argc, argv);
    if (!TestFontsPinned()) return 1;
    int failed = 0;
    for (const auto& test : PlotDialogTests()) failed += QTest::qExec(test.get(), argc, argv);
    return failed == 0 ? 0 : 1;
}
