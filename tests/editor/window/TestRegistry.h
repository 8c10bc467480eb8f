// Test classes of the editor's windows register themselves here, so that each file adds its own class
// to the one executable: QX_REGISTER_WINDOW_TEST(MyTest) after the class.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

using WindowTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<WindowTestFactory>& WindowTests() {
    static std::vector<WindowTestFactory> tests;
    return tests;
}

struct WindowTestRegistration {
    explicit WindowTestRegistration(WindowTestFactory factory) {
        WindowTests().push_back(std::move(factory));
    }
};

#define QX_REGISTER_WINDOW_TEST(Class) \
    static const WindowTestRegistration Class##_registration([] { return std::make_unique<Class>(); })
