// Runs every test class of the views' windows under one application object.
#include <QApplication>
#include <QtTest>
#include <memory>
#include <vector>

std::vector<std::unique_ptr<QObject>> ContourDialogTests();
std::vector<std::unique_ptr<QObject>> SeriesWindowTests();
std::vector<std::unique_ptr<QObject>> LongProfileWindowTests();
std::vector<std::unique_ptr<QObject>> CalibrationWindowTests();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    std::vector<std::unique_ptr<QObject>> tests = ContourDialogTests();
    for (auto& test : SeriesWindowTests()) tests.push_back(std::move(test));
    for (auto& test : LongProfileWindowTests()) tests.push_back(std::move(test));
    for (auto& test : CalibrationWindowTests()) tests.push_back(std::move(test));
    for (const auto& test : tests) failed += QTest::qExec(test.get(), argc, argv);
    return failed == 0 ? 0 : 1;
}
