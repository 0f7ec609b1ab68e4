#pragma once
// A finger's quick straight stroke on the window, as the window system delivers it: a press, five moves, a release.
#include "kit/Window.h"

#include <QPoint>
#include <QTest>
#include <QWindow>

namespace testsupport {

inline void stroke(kit::Window& window, QPoint from, QPoint to) {
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from, 10);
    for (int i = 1; i <= 5; ++i) QTest::mouseMove(handle, from + (to - from) * i / 5, 10);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to, 10);
}

}  // namespace testsupport
