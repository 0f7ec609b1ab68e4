/*
 * Runs the credit and open-item query against the local package database and reads back what it
 * left there. `perform` returns no result: its steps communicate through stored rows, which `leer`
 * then turns into plain structs. A step that throws a standard exception is passed over and the
 * next one still runs, so a caller learns of a failure only by finding no rows or fewer rows.
 * `check` is meant to come first, since `perform` tests neither origins nor connection itself.
 */
#include "app/finance/SituacionFinancieraQuery.h"

#include "app/finance/FinanceData.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include "CustomerNumber.h"
#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER.h"

#include <exception>

namespace {
namespace FILE_LOCAL {

// Request rows carry their non-null figures at zero: the store refuses them otherwise.
std::shared_ptr<SUP_MIRVOCREDIT_LIMIT_JOQ> creditRow() {
    auto r = SUP_MIRVOCREDIT_LIMIT_JOQ::getInstance();
    r->setKLIMK(mobile::Decimal());
    r->setOBLIG(mobile::Decimal());
    r->setAGOTA(mobile::Decimal());
    r->setDBWAE("");
    return r;
}

std::shared_ptr<SUP_MIRVODEBT_JOQ> debtRow() {
    auto r = SUP_MIRVODEBT_JOQ::getInstance();
    r->setDOC_NO("");
    r->setDOC_TYPE("");
    r->setLOC_CURRCY("");
    r->setLC_AMOUNT(mobile::Decimal());
    r->setREF_DOC_NO_LONG("");
    return r;
}

// Builds one request row per in-house origin, so two origins give a list of two and no origins an
// empty list. Both searches call it inside their own guard, so a failed read of the origins costs
// that search alone.
mobile::ObjectList<SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER> partners(const std::string& pdvKey) {
    mobile::ObjectList<SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER> list;
    for (const auto& bp : FinanceData::origenesDorvik(pdvKey)) {
        auto p = SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER::getInstance();
        p->setKUNNR(mirvo::customerNumber(bp));
        list.push_back(p);
    }
    return list;
}

// Keeps a failing step from stopping those after it. Only exceptions derived from std::exception
// are caught; anything else leaves `perform`.
template <class F>
void guarded(const char* format, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        MLOG_INFO(format, e.what());
    }
}

}  // namespace FILE_LOCAL
}  // namespace

bool SituacionFinancieraQuery::hasOrigins(const std::string& pdvKey) { return !FinanceData::origenesDorvik(pdvKey).empty(); }

// The order decides the answer: without origins the result is NoOrigins even when off line, and
// the connection is not tested. A port with no `connected` function counts as off line.
SituacionFinancieraQuery::Start SituacionFinancieraQuery::check(bool origins, const Port& port) {
    if (!origins) return Start::NoOrigins;
    if (!port.connected || !port.connected()) return Start::Offline;
    return Start::Ready;
}

void SituacionFinancieraQuery::perform(const std::string& pdvKey, const Port& port) {
    // The two resets are guarded apart, so a failed credit reset still lets the open items be
    // reset. An exception before `finish` leaves the unit unfinished.
    FILE_LOCAL::guarded("EXCEPTION RESET: %@", [] {
        auto r = FILE_LOCAL::creditRow();
        mobile::DurableUnit unit(r->database());
        r->CREDIT_LIMIT_JOQ_SEARCH_RESET();
        r->submitPending();
        unit.finish();
    });
    FILE_LOCAL::guarded("EXCEPTION RESET: %@", [] {
        auto r = FILE_LOCAL::debtRow();
        mobile::DurableUnit unit(r->database());
        r->DEBT_JOQ_SEARCH_RESET();
        r->submitPending();
        unit.finish();
    });
    // Must precede the synchronizations, which rely on replay being synchronous; the matching call
    // with true ends the method.
    if (port.asyncReplay) port.asyncReplay(false);
    FILE_LOCAL::guarded("Exception: %@", [&] {
        if (port.synchronize) port.synchronize(kGrupo);
    });
    try {
        if (port.synchronize) port.synchronize(kGrupo);
    } catch (const std::exception&) {
        // The second pass only catches up with the first: its failure says nothing new.
    }
    FILE_LOCAL::guarded("EXCEPTION GETLIST: %@", [&] {
        auto r = FILE_LOCAL::creditRow();
        mobile::DurableUnit unit(r->database());
        r->CREDIT_LIMIT_JOQ_SEARCH(FILE_LOCAL::partners(pdvKey));
        r->submitPending();
        unit.finish();
    });
    FILE_LOCAL::guarded("EXCEPTION GETLIST: %@", [&] {
        auto r = FILE_LOCAL::debtRow();
        mobile::DurableUnit unit(r->database());
        r->DEBT_JOQ_SEARCH(FILE_LOCAL::partners(pdvKey));
        r->submitPending();
        unit.finish();
    });
    // Replay stays synchronous through the search's synchronization: its answers are stored when it returns.
    FILE_LOCAL::guarded("Exception: %@", [&] {
        // `changeGroups` is called inside the guard, so its failure is logged like one of the
        // synchronization. Without that function the query's own group is used.
        if (port.synchronize) port.synchronize(port.changeGroups ? port.changeGroups() : kGrupo);
    });
    if (port.asyncReplay) port.asyncReplay(true);
}

std::vector<SituacionFinancieraQuery::Deuda> SituacionFinancieraQuery::leerDeudas() {
    std::vector<Deuda> out;
    for (const auto& r : SUP_MIRVODEBT_JOQ::findAll()) {
        if (r->isPending()) continue;  // a request of this device, not an open item
        out.push_back({r->DOC_NO(), r->DOC_TYPE(), r->PSTNG_DATE(), r->BLINE_DATE(), r->LC_AMOUNT(), r->LOC_CURRCY(),
                       r->REF_DOC_NO_LONG()});
    }
    MLOG_INFO("%@", std::to_string(out.size()));
    return out;
}

// Takes the first row that is not pending and ignores the rest: a pending row followed by A and B
// gives A.
std::optional<SituacionFinancieraQuery::Credito> SituacionFinancieraQuery::leerCredito() {
    for (const auto& r : SUP_MIRVOCREDIT_LIMIT_JOQ::findAll()) {
        if (r->isPending()) continue;
        return Credito{r->KLIMK(), r->OBLIG(), r->AGOTA(), r->DBWAE()};
    }
    return std::nullopt;
}

SituacionFinancieraQuery::Respuesta SituacionFinancieraQuery::leer() {
    Respuesta r;
    r.deudas = leerDeudas();
    r.credito = leerCredito();
    return r;
}
