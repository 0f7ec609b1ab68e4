#include "app/agenda/AgendaLayout.h"

#include "app/agenda/PlannerGeometry.h"

namespace {

constexpr int kStripHeight = 41;
constexpr int kBarHeight = 41;
// The hour grid: five days and the hours' column at their right.
constexpr int kGridWidth = 760;
// Upright, the pending list under the grid shows between two and three rows.
constexpr int kUprightPendingHeight = 290;

}  // namespace

AgendaLayout AgendaLayout::forScreen(bool portrait) {
    AgendaLayout l;
    if (!portrait) {
        l.view = QRect(0, 0, 1024, 748);
        l.navigationBar = QRect(0, 0, 1024, 44);
        l.title = QRect(244, 60, 700, 70);
        l.back = QRect(285, 85, 30, 30);
        l.next = QRect(880, 85, 30, 30);
        l.pendientes = QRect(850, 55, 150, 30);
        l.strip = QRect(244, 119, 700, kStripHeight);
        l.planner = QRect(0, 119, 1024, 601);
        l.nuevaActividad = QRect(20, 680, 200, 36);
        l.loadingWeek = QRect(244, 160, 700, 561);
        return l;
    }
    // 768 wide: the week's grid takes the width, the title and its arrows share the line under the bar with the count.
    l.view = QRect(0, 0, 768, 1004);
    l.navigationBar = QRect(0, 0, 768, 44);
    l.title = QRect(55, 50, 440, 45);
    l.titleFont = 24;
    l.back = QRect(20, 57, 30, 30);
    l.next = QRect(500, 57, 30, 30);
    l.pendientes = QRect(598, 57, 150, 30);
    l.planner = QRect(0, 100, 768, 855);
    const Planner inner = plannerParts(l.planner.size(), true);
    l.strip = QRect(inner.dropArea.x(), l.planner.y(), 5 * static_cast<int>(PlannerGeometry::kColumnWidth), kStripHeight);
    l.loadingWeek = inner.dropArea.translated(l.planner.topLeft());
    l.nuevaActividad = QRect(20, l.planner.bottom() + 7, 200, 36);
    return l;
}

AgendaLayout::Planner AgendaLayout::plannerParts(const QSize& frame, bool portrait) {
    Planner p;
    const int h = frame.height() - 45;
    if (!portrait) {
        const int w = frame.width() - kGridWidth - 40;
        p.pendingBar = QRect(20, 0, w, kBarHeight);
        p.pendingTable = QRect(20, kBarHeight, w, h - kBarHeight);
        p.dropArea = QRect(w + 20, 45, kGridWidth, h);
        return p;
    }
    const int pendingTop = frame.height() - kUprightPendingHeight;
    p.dropArea = QRect((frame.width() - kGridWidth) / 2, 45, kGridWidth, pendingTop - 45 - 5);
    p.pendingBar = QRect(20, pendingTop, frame.width() - 40, kBarHeight);
    p.pendingTable = QRect(20, pendingTop + kBarHeight, frame.width() - 40, kUprightPendingHeight - kBarHeight);
    return p;
}

QRect AgendaLayout::mark(int day) const {
    return QRect(strip.x() + 1 + static_cast<int>(PlannerGeometry::kColumnWidth) * day, strip.y() + 21, 138, 40);
}
