#include "app/pdvdetail/PVHeadFacts.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "mobile/log/Logger.h"

#include <exception>

namespace {

std::optional<QString> text(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}
std::optional<QString> text(const std::string& value) { return QString::fromStdString(value); }

template <class Head>
PVHeadFacts factsOf(const Head& head) {
    PVHeadFacts f;
    f.pdvKey = QString::fromStdString(head.PDV_KEY());
    f.name = text(head.NAME());
    f.city = text(head.CITY());
    f.street = text(head.STREET());
    f.postalCode = text(head.POSTAL_CODE());
    f.horecaCod = text(head.HORECA_COD());
    f.frenteCod = text(head.FRENTE_COD());
    f.clasificCod = text(head.CLASIFIC_COD());
    f.flagWF = text(head.FLAG_WF());
    f.pending = head.pending();
    return f;
}

}  // namespace

std::optional<PVHeadFacts> PVHeadFacts::listHead(const QString& pdvKey) {
    if (pdvKey.isEmpty()) return std::nullopt;
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey.toStdString());
    if (!head) return std::nullopt;
    return factsOf(*head);
}

std::optional<PVHeadFacts> PVHeadFacts::serverSearchHead(const QString& pdvKey) {
    if (pdvKey.isEmpty()) return std::nullopt;
    const auto rows = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey.toStdString());
    if (rows.empty() || !rows.front()) return std::nullopt;
    return factsOf(*rows.front());
}

std::optional<PVHeadFacts> PVHeadFacts::forHeader(const QString& pdvKey) {
    try {
        if (auto head = listHead(pdvKey)) return head;
        if (auto head = serverSearchHead(pdvKey)) return head;
    } catch (const std::exception& e) {
        MLOG_CONSOLE("Falla en el PVHeaderController %@", e.what());
        return std::nullopt;
    }
    MLOG_CONSOLE("Falla en el PVHeaderController");
    return std::nullopt;
}

std::optional<PVHeadFacts> PVHeadFacts::forMenu(const QString& pdvKey, bool extended) {
    return extended ? serverSearchHead(pdvKey) : listHead(pdvKey);
}
