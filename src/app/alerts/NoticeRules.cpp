/*
 * Decides from a notice's category, status and decision code what the notice screens do and show;
 * it keeps no state.
 */
#include "app/alerts/NoticeRules.h"

#include "app/common/RowOrder.h"

NoticeRules::Opening NoticeRules::opening(const std::optional<QString>& category, const std::optional<QString>& status) {
    if (!unread(status)) return Opening::Unchanged;
    return category == QStringLiteral("ZA3") ? Opening::AwaitDecision : Opening::MarkRead;
}

int NoticeRules::headerRowCount(const std::optional<QString>& decision) {
    const int all = rows::count(kHeaderRows);
    // With six rows in all, an empty decision gives 5, so row 5 yields nothing; "A" or a missing
    // decision gives 6.
    return (decision && decision->isEmpty()) ? all - 1 : all;
}

std::optional<NoticeRules::HeaderRow> NoticeRules::headerRow(const std::optional<QString>& decision, int row) {
    if (row >= headerRowCount(decision)) return std::nullopt;
    return rows::at(kHeaderRows, row);
}

// Any other code, or none, gives an empty text.
QString NoticeRules::decisionText(const std::optional<QString>& decision) {
    if (decision == QStringLiteral("A")) return QStringLiteral("Aceptado");
    if (decision == QStringLiteral("R")) return QStringLiteral("Rechazado");
    return {};
}
