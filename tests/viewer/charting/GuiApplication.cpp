// Fonts and painting need an application object: one for the whole test program, on the offscreen
// platform unless the environment names another, drawing its texts in the test fonts (TestFonts.h).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

#include "TestFonts.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        PinTestFonts();
        static int argc = 1;
        static char name[] = "test_viewer_charting";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        // Not fatal: a fatal failure here would skip every test, and a skipped test passes the run.
        EXPECT_TRUE(TestFontsPinned());
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] const ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
