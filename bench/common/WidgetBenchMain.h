#pragma once
// The main of a benchmark that draws widgets: offscreen unless a platform is chosen, the benchmarks run, then
// `cleanup` (the data sets kept across benchmarks) while the application still exists. A benchmark that measured
// nothing (requireCounted) makes the program fail.
#include "common/MeasuredWork.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <functional>

namespace benchsupport {

inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& cleanup = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanup) cleanup();
    return measuredNothing() ? 1 : 0;
}

}  // namespace benchsupport
