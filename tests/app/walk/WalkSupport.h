#pragma once
// What every walk file shares: this build's name and roads, the known faults, a button's press.
#include "InReach.h"
#include "KnownFaults.h"
#include "Roads.h"

#include "app/config/Edition.h"
#include "kit/controls/Button.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace walk {

// A class a rule leaves out, with the reason, as a row of that rule's own table.
struct LeftOut {
    const char* name;
    const char* why;
};
template <std::size_t N>
bool isLeftOut(const LeftOut (&table)[N], const QString& name) {
    return std::any_of(std::begin(table), std::end(table), [&](const LeftOut& l) { return name == QLatin1String(l.name); });
}

// How long a step may wait for the stand-in's answer or a worker's read: a machine running suites side by side
// (or the sanitizers) can take many times the usual second.
inline constexpr int kAnswerWait = 30000;

// This build as the list of known faults names it: "JOQ/GC/PROD".
inline QString buildName() {
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(kAppType.data(), kAppType.size()), QLatin1String(kAppGes.data(), kAppGes.size()),
             QLatin1String(kSyncType.data(), kSyncType.size()));
}

// The walk held upright (MIRVODA_WALK_ORIENTATION=portrait): a 768x1024 window, the menu column in the home pane's
// "Menú" popover.
inline bool heldUpright() { return qEnvironmentVariable("MIRVODA_WALK_ORIENTATION") == QLatin1String("portrait"); }

inline const KnownFaultList& knownFaults() {
    static const KnownFaultList list = readKnownFaults(QStringLiteral(MIRVODA_WALK_KNOWN_FAULTS));
    return list;
}

// The road of a path in this build.
inline const Road* roadOf(const QString& path) { return walk::roadOf(path, kAppType, kAppGes, kSyncType); }

// The keys of the roads this build has a control for, once each, in the table's order.
inline QStringList thisBuildsRoads() {
    QStringList keys;
    for (const Road& r : roads()) {
        const QString path = QString::fromUtf8(r.path);
        if (r.kind && roadOf(path) == &r && !keys.contains(path)) keys << path;
    }
    return keys;
}

// Whether the table has a road of this build whose key starts with `prefix` (the options of a jump menu).
inline bool hasRoadsUnder(const QString& prefix) {
    const QStringList keys = thisBuildsRoads();
    return std::any_of(keys.begin(), keys.end(), [&](const QString& key) { return key.startsWith(prefix); });
}

// The rows of a table the code declares whose roads start with `prefix` and name one row each (no further "/").
inline bool isRowUnder(const QString& path, const QString& prefix) {
    return path.startsWith(prefix) && !path.mid(prefix.size()).contains(QLatin1Char('/'));
}

// A button pressed as a finger presses it: in reach first.
inline void press(kit::Button* b) {
    expectInReach(b, QStringLiteral("the button \"%1\"").arg(b->titleForState(kit::ControlState::Normal)));
    b->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
}

}  // namespace walk
