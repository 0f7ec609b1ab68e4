#pragma once
// What a row of the planner's pending list shows: who or what the visit is for, its type, its distributor, the
// days it may be planned on (or that it was made by hand) and its type's colour.
#include "app/agenda/PlannerColors.h"
#include "app/agenda/PlannerStore.h"

#include <QString>

#include <optional>

struct PendingRowLook {
    QString title;
    QString type;
    std::optional<QString> reseller;
    QString range;
    BlockColor background;
};

class PendingRow {
public:
    PendingRow() = delete;

    static constexpr int kHeight = 90;
    static inline const QString kSinDescripcion = QStringLiteral("Sin descripción");
    static inline const QString kCreacionManual = QStringLiteral("Creación Manual");

    static PendingRowLook of(const PendingItem& item, const PlannerLookups& lookups);
};
