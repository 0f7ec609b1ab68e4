#include "app/sales/SalesTitle.h"

#include "SUP_MIRVOPDV_HEAD.h"

QString SalesTitle::dashboard(const QString& named, const QString& plain, const std::string& pdvKey) {
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey);
    if (!head) return plain;
    return named + QStringLiteral(": ") + QString::fromStdString(head->NAME().value_or(std::string()));
}

QString SalesTitle::subtotal(const std::optional<std::string>& description) {
    return QStringLiteral("Total ") + QString::fromStdString(description.value_or(std::string()));
}
