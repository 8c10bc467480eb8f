// The runner of the plan view's window tests: each test class registers a maker with
// QX_PLAN_WINDOW_TEST(Class) in its own file, and main runs them all under one application object.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

using PlanWindowTestMaker = std::function<std::unique_ptr<QObject>()>;

inline std::vector<PlanWindowTestMaker>& PlanWindowTestMakers() {
    static std::vector<PlanWindowTestMaker> makers;
    return makers;
}

struct PlanWindowTestRegistration {
    explicit PlanWindowTestRegistration(PlanWindowTestMaker maker) {
        PlanWindowTestMakers().push_back(std::move(maker));
    }
};

#define QX_PLAN_WINDOW_TEST(Class)                                                       \
    static const PlanWindowTestRegistration Class##Registration{                        \
        [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); }}
