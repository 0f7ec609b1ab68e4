/*
 * Looks up the head of one point of sale in two tables and copies the row found into a plain
 * PVHeadFacts, so that callers need not know which row type it came from. Both look-ups answer
 * nothing for an empty key or an absent row. forHeader tries them in a fixed order, while forMenu
 * asks exactly one and does not fall back to the other.
 */
#include "app/pdvdetail/PVHeadFacts.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/common/OptionalText.h"
#include "mobile/log/Logger.h"

namespace {

// A template so that both row classes are read through accessors of the same name; a field added
// here must exist in both.
template <class Head>
PVHeadFacts factsOf(const Head& head) {
    PVHeadFacts f;
    f.pdvKey = QString::fromStdString(head.PDV_KEY());
    f.name = optionalText(head.NAME());
    f.city = optionalText(head.CITY());
    f.street = optionalText(head.STREET());
    f.postalCode = optionalText(head.POSTAL_CODE());
    f.horecaCod = optionalText(head.HORECA_COD());
    f.frenteCod = optionalText(head.FRENTE_COD());
    f.clasificCod = optionalText(head.CLASIFIC_COD());
    f.flagWF = optionalText(head.FLAG_WF());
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
    // Several rows can carry the same key here; only the first counts, and a null first entry is
    // treated as no row.
    if (rows.empty() || !rows.front()) return std::nullopt;
    return factsOf(*rows.front());
}

std::optional<PVHeadFacts> PVHeadFacts::forHeader(const QString& pdvKey) {
    if (auto head = listHead(pdvKey)) return head;
    if (auto head = serverSearchHead(pdvKey)) return head;
    MLOG_CONSOLE("Falla en el PVHeaderController");
    return std::nullopt;
}

std::optional<PVHeadFacts> PVHeadFacts::forMenu(const QString& pdvKey, bool extended) {
    return extended ? serverSearchHead(pdvKey) : listHead(pdvKey);
}
