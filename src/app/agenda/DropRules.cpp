/*
 * Turns a finger's point on the grid into a start, an end and a block height, and decides what a
 * tap opens. `planAt` snaps the point before it derives day and time, so both belong to the same
 * cell. The functions keep no state; PlannerGeometry does the grid arithmetic.
 */
#include "app/agenda/DropRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

DropPlan DropRules::planAt(PlannerGeometry::GridPoint p, const mobile::Date& monday, const PlannerActivity& a,
                           const PlannerGeometry::DefaultDurations& durations) {
    // Must come before the snap: a finger at 700 or beyond is brought back to 680, left of the
    // limit.
    if (p.x >= kGridRight) p.x = 680;
    DropPlan plan;
    plan.cell = PlannerGeometry::snap(p);
    plan.dayIndex = PlannerGeometry::dayIndexAt(plan.cell.x);
    const mobile::Date day = PlannerGeometry::dayOf(monday, plan.dayIndex);
    const mobile::DateTime dayStart(day, mobile::Time());
    // A drop in the first half hour would start on the previous day: it starts at the day's 00:00 instead.
    plan.start = PlannerGeometry::addSeconds(mobile::DateTime(day, PlannerGeometry::timeAt(plan.cell.y)), -1800);
    if (plan.start < dayStart) plan.start = dayStart;

    double height = PlannerGeometry::durationHeight(a, durations);
    double minutes = height / PlannerGeometry::kStep * 5;
    // A height of zero gives no duration: the type's default comes next, then 40 minutes.
    if (minutes == 0) {
        if (const auto it = durations.find(a.type); it != durations.end()) minutes = it->second;
    }
    if (minutes == 0) minutes = kDefaultMinutes;
    // Replaced only after the minutes are worked out, which need the zero to see that the height
    // gave no duration.
    if (height == 0) height = PlannerGeometry::kDefaultHeight;
    plan.height = height;
    plan.end = PlannerGeometry::addSeconds(plan.start, std::llround(minutes * 60));
    return plan;
}

bool DropRules::outsideAllowedDates(const mobile::Date& day, const std::optional<mobile::Date>& maxIni,
                                    const std::optional<mobile::Date>& maxFin) {
    // Both bounds are themselves allowed days.
    return (maxIni && day < *maxIni) || (maxFin && day > *maxFin);
}

QString DropRules::hourAt(PlannerGeometry::GridPoint p) {
    if (p.x < 60) return {};
    const mobile::Time t = PlannerGeometry::timeAt(p.y - kFingerOffset);
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

DropRules::Tap DropRules::tapOnBlock(const PlannerActivity* a) {
    static const std::array<std::string_view, 12> kNoPartnerTypes = {"ZP60", "ZP70", "ZP80", "ZS60", "ZS70", "ZS80",
                                                                     "ZS40", "ZG01", "ZP61", "ZS61", "ZA61", "ZA60"};
    if (a && a->id.empty()) return Tap::Nothing;
    // Either a number or a role is enough to count as a partner. A null `a` ends as `NoPartner`,
    // since there is no type to excuse it.
    const bool noPartner = !a || (a->bpNumber.empty() && a->bpRol.empty());
    if (!noPartner) return Tap::Popover;
    const bool needsNone = a && std::find(kNoPartnerTypes.begin(), kNoPartnerTypes.end(), a->type) != kNoPartnerTypes.end();
    return needsNone ? Tap::Popover : Tap::NoPartner;
}
