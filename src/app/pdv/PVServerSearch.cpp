/*
 * Sends a search to the back end as queued operations and reads the answer from the local table.
 * criteria() turns the filter values into request arguments, and run() queues and synchronizes a
 * reset before it queues the search. replayAnswer() tells the caller how to treat each replay
 * answer, and results() reads, sorts and wraps the rows.
 */
#include "app/pdv/PVServerSearch.h"

#include "SUP_MIRVOMIRVODB.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/ZSyncParameter.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

std::optional<std::string> toStd(const std::optional<QString>& v) {
    return v ? std::optional<std::string>(v->toStdString()) : std::nullopt;
}

std::shared_ptr<SUP_MIRVOPDV_HEAD_EXT> requestRow(const std::string& user) {
    auto r = SUP_MIRVOPDV_HEAD_EXT::getInstance();
    r->setUSERID(user);
    r->setPDV_KEY("");
    return r;
}

}  // namespace FILE_LOCAL
}  // namespace

PVServerSearch::Criteria PVServerSearch::criteria(const PVFilterValues& v, const QString& singleBottleCode) {
    using FILE_LOCAL::toStd;
    Criteria c;
    c.cp = toStd(v.fCP);
    c.nombre = toStd(v.fNombre);
    c.localidad = toStd(v.fLocalidad);
    c.calle = toStd(v.fCalle);
    // Only whether the bottle value is non-empty counts; its text is not sent. This field is set
    // even when the switch is off, unlike the others, which stay missing when the filter is
    // missing.
    c.clasific = v.fBotella && !v.fBotella->isEmpty() ? singleBottleCode.toStdString() : std::string();
    c.codFrente = toStd(v.fcodFrente);
    return c;
}

void PVServerSearch::run(const Criteria& c, const std::string& user) {
    {
        // The block ends this unit before the synchronization, so the reset is finished by then
        // and the search gets a unit of its own.
        auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
        auto reset = FILE_LOCAL::requestRow(user);
        reset->PDV_HEAD_EXT_SEARCH_RESET();
        reset->submitPending();
        unit.finish();
    }
    SUP_MIRVOMIRVODB::synchronize(kGroup);
    auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
    auto search = FILE_LOCAL::requestRow(user);
    search->PDV_HEAD_EXT_SEARCH_V2(c.cp, c.nombre, c.localidad, c.calle, c.clasific, c.codFrente, std::nullopt);
    search->submitPending();
    unit.finish();
    ZSyncParameter::sincronizarCambios(QString::fromLatin1(kGroup));
}

std::vector<PVListRow> PVServerSearch::results() {
    auto rows = SUP_MIRVOPDV_HEAD_EXT::findAll();
    // A missing name sorts as empty text, ahead of the named rows. Equal names keep the order in
    // which findAll gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->NAME().value_or(std::string()) < b->NAME().value_or(std::string());
    });
    std::vector<PVListRow> out;
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Tested after the sort, so index 0 is the row with the lowest name.
        if (i == 0 && rows[i]->PDV_KEY().empty()) continue;
        out.emplace_back(rows[i]);
    }
    return out;
}

PVServerSearch::ReplayAnswer PVServerSearch::replayAnswer(int counted, bool serverSearchRow) {
    // A count of 0 gives Count whatever the row is; at 1, a server-search row gives ShowResults
    // and another row gives Ignore.
    if (counted != 1) return ReplayAnswer::Count;
    return serverSearchRow ? ReplayAnswer::ShowResults : ReplayAnswer::Ignore;
}
