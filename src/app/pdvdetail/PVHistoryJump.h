#pragma once
// What a jump back in the navigation history does when the point-of-sale menu answers it: the pops of the detail
// column and of the menu's own column in order, the history entries it drops and the flags it sets. Pure: it
// reads the history and the kinds on top of the detail column.
#include "app/settings/NavigationHistory.h"

#include <QList>
#include <QString>

#include <cstdint>

class PVHistoryJump {
public:
    static inline const QString kAgenda = QStringLiteral("ZWeekCalendar");
    static inline const QString kGeneralInformation = QStringLiteral("PVGeneralInformation");
    static inline const QString kActivityHistory = QStringLiteral("PVActivityHistory");
    static inline const QString kActivityDetail = QStringLiteral("ZActivityDetail");
    // The dashboards after which a jump to entry 1 changes nothing.
    static inline const QStringList kDashboards = {QStringLiteral("PDVAAEEController"), QStringLiteral("IBViewController"),
                                                   QStringLiteral("PDVInfoVentasViewController"),
                                                   QStringLiteral("PDVInfoVentasDiarioViewController")};

    // The history's first entries, by position: the list the point of sale was chosen in, its menu (or the agenda
    // it was opened from) and the first panel the menu opened. A jump to any of them has its own plan; deeper
    // entries pop one screen.
    enum Entry : std::int64_t { kList = 0, kMenu = 1, kPanel = 2 };

    enum class Column { Detail, Own };
    enum class Pop { ToRoot, One, ToPosition };
    struct Step {
        Column column = Column::Detail;
        Pop pop = Pop::One;
        int position = 0;  // for ToPosition: the index in the column's stack that stays on top
        bool operator==(const Step&) const = default;
    };

    struct Situation {
        QList<ScreenDescriptor> history;  // as stored when the jump begins
        std::int64_t index = 0;
        bool mando = false;           // a screen was presented over the split view
        bool hasDetailStack = false;  // the master menu (the summary menu has no detail column of its own)
        QString detailTopKind;        // the kind on top of the detail column, when there is one
    };

    struct Plan {
        bool viewEnd = false;     // tell the list it leaves the master column
        bool showAgenda = false;  // the menu column's root jumps to the agenda
        bool setNoMando = false;
        bool keepRoot = false;  // the history keeps its first entry only
        int removals = 0;       // then drop the newest entry this many times
        QList<Step> steps;      // animated pops, in order
        bool pushing = false;   // the summary menu keeps the history as cut here when it leaves
    };

    static Plan plan(const Situation& situation, const ScreenKindRegistry& kinds = ScreenKindRegistry::shared());
};
