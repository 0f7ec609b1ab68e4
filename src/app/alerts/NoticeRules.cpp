#include "app/alerts/NoticeRules.h"

NoticeRules::Opening NoticeRules::opening(const std::optional<QString>& category, const std::optional<QString>& status) {
    if (!unread(status)) return Opening::Unchanged;
    return category == QStringLiteral("ZA3") ? Opening::AwaitDecision : Opening::MarkRead;
}

int NoticeRules::headerRowCount(const std::optional<QString>& decision) { return (decision && decision->isEmpty()) ? 5 : 6; }

QString NoticeRules::decisionText(const std::optional<QString>& decision) {
    if (decision == QStringLiteral("A")) return QStringLiteral("Aceptado");
    if (decision == QStringLiteral("R")) return QStringLiteral("Rechazado");
    return {};
}
