// Runs every test class of the views' windows under one application object, in the test fonts.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <vector>

#include "TestFonts.h"

// Each of these builds the test objects of one group of window tests; main keeps them in one
// vector, which owns them through the unique pointers until every qExec has returned.
std::vector<std::unique_ptr<QObject>> ContourDialogTests();
std::vector<std::unique_ptr<QObject>> SeriesWindowTests();
std::vector<std::unique_ptr<QObject>> LongProfileWindowTests();
std::vector<std::unique_ptr<QObject>> CalibrationWindowTests();
std::vector<std::unique_ptr<QObject>> ClosedViewsTests();

int main(int argc, char** argv) {
    // The fonts are pinned before the QApplication exists, and the result is checked once it does;
    // when TestFontsPinned reports false the run ends with 1 before any test runs.
    PinTestFonts();
    QApplication app(argc, argv);
    if (!TestFontsPinned()) return 1;
    int failed = 0;
    std::vector<std::unique_ptr<QObject>> tests = ContourDialogTests();
    for (auto& test : SeriesWindowTests()) tests.push_back(std::move(test));
    for (auto& test : LongProfileWindowTests()) tests.push_back(std::move(test));
    for (auto& test : CalibrationWindowTests()) tests.push_back(std::move(test));
    for (auto& test : ClosedViewsTests()) tests.push_back(std::move(test));
    // Every object is run even after an earlier one failed; qExec's non-zero results are summed.
    for (const auto& test : tests) failed += QTest::qExec(test.get(), argc, argv);
    // Any failure gives exit status 1, so the status carries no count of failures.
    return failed == 0 ? 0 : 1;
}
