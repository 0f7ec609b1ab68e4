#pragma once
// What the finger does on the grid. Where a drop plans an activity: the finger holds the floating block 30 minutes
// below its top, so the start is the 5-minute step under the finger less half an hour, never before the day's 00:00.
// What a tap on a block opens.
#include "app/agenda/PlannerGeometry.h"

#include <QString>

struct PlannerActivity;

struct DropPlan {
    mobile::DateTime start;
    mobile::DateTime end;
    double height = 0;                // the block's height in points
    int dayIndex = 0;                 // 0 Monday
    PlannerGeometry::GridPoint cell;  // the snapped drop point
};

class DropRules {
public:
    DropRules() = delete;

    static constexpr double kGridRight = 700;    // a finger right of it counts for the last column
    static constexpr double kFingerOffset = 42;  // the block's top lies this far above the finger
    static constexpr double kDefaultMinutes = 40;

    // The plan of a drop at a point of the grid in the week of `monday`.
    static DropPlan planAt(PlannerGeometry::GridPoint p, const mobile::Date& monday, const PlannerActivity& a,
                           const PlannerGeometry::DefaultDurations& durations);
    // Whether the day lies outside the activity's allowed dates (a missing bound does not limit).
    static bool outsideAllowedDates(const mobile::Date& day, const std::optional<mobile::Date>& maxIni,
                                    const std::optional<mobile::Date>& maxFin);
    // The hour bubble of the floating block: the time of its top edge, empty left of the grid's hours.
    static QString hourAt(PlannerGeometry::GridPoint p);

    // A tap on a block whose week entry holds `a` (none: the block's tag has no entry). An activity without a
    // partner opens only when its type needs none.
    enum class Tap { Nothing, Popover, NoPartner };
    static Tap tapOnBlock(const PlannerActivity* a);
    static inline const QString kNoPartner =
        QStringLiteral("El Interlocutor o tipo de interlocutor asociado a esta actividad no existe");
};
