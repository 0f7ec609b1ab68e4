#pragma once
// What a jump back in the navigation history does, as a plan the menu column carries out: the history it
// leaves, the pops of the two columns in order, and the flags it clears. Pure: it only reads the history.
#include "app/settings/NavigationHistory.h"

#include <QList>

#include <cstdint>

class HistoryJump {
public:
    static inline const QString kPVActivities = QStringLiteral("PVActivities");
    static inline const QString kPVActivityHistory = QStringLiteral("PVActivityHistory");
    static inline const QString kZPDVGeneric = QStringLiteral("ZPDVGeneric");
    // The flag a recorded activities panel carries when it was pushed from its own menu.
    static inline const QString kNavPushed = QStringLiteral("navPushed");

    enum class Column { Menu, Detail };
    enum class Pop { ToRoot, One };
    struct Step {
        Column column = Column::Detail;
        Pop pop = Pop::One;
        bool animated = false;
        bool operator==(const Step&) const = default;
    };

    struct Plan {
        NavigationHistory history;  // the history after the jump
        bool keepRoot = false;      // cut the stored history to its first entry
        int removals = 0;           // then drop the newest entry this many times
        QList<Step> steps;          // pops of the columns, in order
        bool clearFromActivities = false;
        bool clearSelectedActivities = false;
        bool setNotModal = false;  // navigation mode back to "nomando"
        bool openAgenda = false;   // act as the agenda button afterwards
    };

    // `dashboardMode`: a dashboard was shown modally ("mando") when the jump began.
    static Plan plan(const NavigationHistory& history, std::int64_t index, bool dashboardMode,
                     const ScreenKindRegistry& kinds = ScreenKindRegistry::shared());
};
