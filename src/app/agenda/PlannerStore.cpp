/*
 * Turns stored activity rows into plain planner values and joins them with their partners. Each
 * load first collects the partner numbers and activity ids of its rows, then readLookups fetches
 * what belongs to them, and only then are the rows converted, so that the joins are map searches.
 * For open rows the order matters: fromOpen fills in the waiting close, modifiable judges by it,
 * and the pending list's filter facts are taken from the finished item.
 */
#include "app/agenda/PlannerStore.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_PROCDUR_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVORESELLER.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/OptionalText.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "mobile/query/Query.h"

namespace {

// Copies the fields that open and closed rows share; a template because the two row classes offer
// the same accessors. Missing texts become empty strings, while the company name, dates and times
// stay optional so that later code can tell absence apart.
template <class A>
PlannerActivity common(A& a) {
    PlannerActivity p;
    p.id = a.ACTVT_ID();
    p.stored = storedRowOf(a);
    p.type = a.ACTVT_TYPE().value_or("");
    p.status = a.STATUS().value_or("");
    p.category = a.ACTVT_CAT().value_or("");
    p.bpNumber = a.BP_NUMBER().value_or("");
    p.bpRol = a.BP_ROL().value_or("");
    p.companyName = a.COMPANY_NAME();
    p.description = a.ACTVT_DESC().value_or("");
    p.dateIni = a.DATE_INI();
    p.dateFin = a.DATE_FIN();
    p.timeIni = a.TIME_INI();
    p.timeFin = a.TIME_FIN();
    p.dateMaxIni = a.DATE_MAX_INI();
    p.dateMaxFin = a.DATE_MAX_FIN();
    p.partnerDetail = ActivityRules::tieneDetalleBP(a.ACTVT_TYPE());
    return p;
}

// Each object of T whose `attribute` is one of `keys`, read by key in slices that stay well under the
// statement's limit on bound values.
template <class T, class F>
void byKeys(const char* attribute, const std::set<std::string>& keys, F&& each) {
    constexpr std::size_t kSlice = 500;
    std::vector<mobile::Value> slice;
    // Sends the collected keys as one query and empties the slice for the next. 1200 keys make
    // queries of 500, 500 and 200; with exactly 1000 the closing call finds nothing left and
    // returns without a query.
    auto flush = [&] {
        if (slice.empty()) return;
        mobile::Query q;
        q.where(mobile::TestCriteria::in(attribute, std::move(slice)));
        // The vector may have been moved from, which leaves its content unspecified; clearing it
        // makes it fit for reuse.
        slice.clear();
        for (const auto& o : T::findWithQuery(q)) each(*o);
    };
    for (const auto& k : keys) {
        // Rows without a partner number put an empty string in the set, and it is not worth a
        // bound value.
        if (k.empty()) continue;
        slice.emplace_back(k);
        if (slice.size() == kSlice) flush();
    }
    flush();
}

}  // namespace

PlannerActivity PlannerStore::fromOpen(SUP_MIRVOACTVT_ACTIVE& a) {
    PlannerActivity p = common(a);
    p.pending = a.isPending();
    p.replayPending = a.replayPending() != 0;
    p.lastOperationClose = a.getLastOperation() == plannercodes::kCloseOperation;
    const auto closings = PendingClosings::installed();
    // With no PendingClosings installed, no close counts as waiting.
    p.pendingClose = closings && closings->estaPendienteCerrar(p.id);
    return p;
}

std::set<std::string> PlannerStore::activitiesAwaitingReplay() {
    std::set<std::string> ids;
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::getPendingObjects())
        if (a->replayPending() != 0) ids.insert(a->ACTVT_ID());
    return ids;
}

PlannerActivity PlannerStore::fromClosed(SUP_MIRVOACTVT_CLOSED& a) {
    PlannerActivity p = common(a);
    p.closedObject = true;
    return p;
}

// The activity must come from fromOpen, since its id finds the responsibles and its pendingClose
// goes into the facts. An activity without responsibles in the look-ups is judged with an empty
// list.
bool PlannerStore::modifiable(const SUP_MIRVOACTVT_ACTIVE& a, const PlannerActivity& p, const PlannerLookups& lookups) {
    ActivityFacts facts;
    facts.open = true;
    if (const auto it = lookups.responsibles.find(p.id); it != lookups.responsibles.end())
        for (const auto& [isMain, userId] : it->second) facts.responsibles.push_back({isMain, userId});
    facts.replayPending = a.replayPending();
    facts.status = a.STATUS();
    facts.type = a.ACTVT_TYPE();
    facts.pendingClose = p.pendingClose;
    return ActivityRules::puedeModificarActividad(facts, ZSettingController::upperCaseSyncUser().toStdString());
}

PlannerLookups PlannerStore::readLookups(const std::set<std::string>& partners, const std::set<std::string>& activityIds) {
    PlannerLookups l;
    byKeys<SUP_MIRVOA_ACTVT_RESPONSIBLE>("ACTVT_ID", activityIds, [&](const SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
        l.responsibles[r.ACTVT_ID()].emplace_back(r.ISMAIN(), r.RESP_USERID());
    });
    // The partner keys mix points of sale and distributors, so the same set is put to each partner
    // table and a key simply finds no row where it does not belong. The point-of-sale reads fill
    // different fields of one shared map entry, created by whichever read meets the key first.
    byKeys<SUP_MIRVOPDV_HEAD>("PDV_KEY", partners, [&](const SUP_MIRVOPDV_HEAD& h) {
        auto& p = l.pointsOfSale[h.PDV_KEY()];
        p.name = h.NAME();
        p.front = h.FRENTE_COD();
        p.city = h.CITY();
        p.postalCode = h.POSTAL_CODE();
        // An entry can also come from the other point-of-sale reads alone, so its presence does
        // not prove a head; this flag does.
        p.hasHead = true;
        p.street = h.STREET();
        p.horecaText = h.HORECA_TXT();
    });
    byKeys<SUP_MIRVOPDV>("PDV_KEY", partners, [&](const SUP_MIRVOPDV& pdv) {
        auto& p = l.pointsOfSale[pdv.PDV_KEY()];
        p.gcFname = pdv.GC_FNAME();
        p.gcLname = pdv.GC_LNAME();
    });
    byKeys<SUP_MIRVOPDV_RESELLER>("PDV_KEY", partners, [&](const SUP_MIRVOPDV_RESELLER& link) {
        auto& p = l.pointsOfSale[link.PDV_KEY()];
        // The first link read wins. One without a name is stored as empty text, which still counts
        // as set, so a later link does not replace it.
        if (!p.firstResellerName) p.firstResellerName = link.RESELLER_NAME().value_or("");
    });
    byKeys<SUP_MIRVORESELLER>("RESLLER_NUM", partners, [&](const SUP_MIRVORESELLER& r) {
        auto& d = l.distributors[r.RESLLER_NUM()];
        d.name = r.NAME();
        d.city = r.CITY();
        d.postalCode = r.POSTAL_CODE();
    });
    // For a repeated type emplace keeps the first row, here and for the durations below.
    for (const auto& t : SUP_MIRVOACTVT_TYPE_CUST::findAll()) l.typeNames.emplace(t->ACTVT_TYPE(), t->ACTVT_TY_DESC());
    // A duration text that does not parse becomes 0, which durationHeight treats as no default.
    for (const auto& d : SUP_MIRVOACTVT_PROCDUR_CUST::findAll())
        l.durations.emplace(d->PROCESS_TYPE(), QString::fromStdString(d->DURATION().toString()).toDouble());
    return l;
}

LoadedWeek PlannerStore::loadWeek(const mobile::Date& first, const mobile::Date& last) {
    const auto openRows = SUP_MIRVOACTVT_ACTIVE::findByPlanInterval(first, last);
    const auto closedRows = SUP_MIRVOACTVT_CLOSED::findByPlanInterval(first, last);
    // These rows are not put in the week; they only widen the look-ups, so that the result can be
    // handed to loadPending without another partner read.
    const auto pendingRows = SUP_MIRVOACTVT_ACTIVE::findByStatus(plannercodes::kStatusPending);
    std::set<std::string> partners, ids;
    for (const auto* list : {&openRows, &pendingRows})
        for (const auto& a : *list) {
            partners.insert(a->BP_NUMBER().value_or(""));
            ids.insert(a->ACTVT_ID());
        }
    // Closed rows add partners but no ids: responsibles serve only modifiable, which is not asked
    // about closed activities.
    for (const auto& c : closedRows) partners.insert(c->BP_NUMBER().value_or(""));
    LoadedWeek out;
    out.lookups = readLookups(partners, ids);
    std::vector<PlannerActivity> open;
    for (const auto& a : openRows) {
        PlannerActivity p = fromOpen(*a);
        // Needs the look-ups and the pendingClose just set by fromOpen.
        p.modifiable = modifiable(*a, p, out.lookups);
        open.push_back(std::move(p));
    }
    std::vector<PlannerActivity> closed;
    for (const auto& c : closedRows) closed.push_back(fromClosed(*c));
    out.week = PlannerWeek::build(open, closed, out.lookups);
    return out;
}

PendingItem PlannerStore::pendingItem(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& object, const PlannerLookups& lookups) {
    PendingItem item;
    item.object = object;
    item.activity = fromOpen(*object);
    item.activity.modifiable = modifiable(*object, item.activity, lookups);
    item.bpName = PlannerWeek::displayName(item.activity, lookups);
    if (const auto t = lookups.typeNames.find(item.activity.type); t != lookups.typeNames.end())
        item.typeName = QString::fromStdString(t->second);
    if (item.activity.bpRol == plannercodes::kZPDV) {
        if (const auto p = lookups.pointsOfSale.find(item.activity.bpNumber); p != lookups.pointsOfSale.end()) {
            item.resellerName = nonEmptyText(p->second.firstResellerName);
            // Without a head the item keeps its reseller name but has no point-of-sale details.
            if (p->second.hasHead)
                item.pointOfSale = PendingPointOfSale{QString::fromStdString(item.activity.bpNumber),
                                                      textOf(p->second.name),
                                                      QString::fromStdString(p->second.horecaText),
                                                      QString::fromStdString(p->second.street),
                                                      textOf(p->second.city),
                                                      textOf(p->second.postalCode)};
        }
    }
    // Comes last because candidate reads the activity filled in above.
    item.facts = candidate(item, lookups);
    return item;
}

std::vector<PendingItem> PlannerStore::loadPending(const PlannerLookups& lookups) {
    std::vector<PendingItem> items;
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findByStatus(plannercodes::kStatusPending))
        items.push_back(pendingItem(a, lookups));
    return items;
}

std::vector<PendingItem> PlannerStore::loadPending() {
    // One read serves both the keys and the items, so every item's partner was among the keys
    // looked up.
    const auto rows = SUP_MIRVOACTVT_ACTIVE::findByStatus(plannercodes::kStatusPending);
    std::set<std::string> partners, ids;
    for (const auto& a : rows) {
        partners.insert(a->BP_NUMBER().value_or(""));
        ids.insert(a->ACTVT_ID());
    }
    const PlannerLookups lookups = readLookups(partners, ids);
    std::vector<PendingItem> items;
    items.reserve(rows.size());
    for (const auto& a : rows) items.push_back(pendingItem(a, lookups));
    return items;
}

PendingCandidate PlannerStore::candidate(const PendingItem& item, const PlannerLookups& lookups) {
    const PlannerActivity& a = item.activity;
    PendingCandidate c;
    c.bpRol = a.bpRol;
    c.dateMaxIni = a.dateMaxIni;
    const auto pdv = lookups.pointsOfSale.find(a.bpNumber);
    const auto dis = lookups.distributors.find(a.bpNumber);
    // The address follows the role: kZPDV takes it from the point of sale, any other role from the
    // distributors. A partner not found leaves city and postal code unset.
    if (a.bpRol == plannercodes::kZPDV) {
        if (pdv != lookups.pointsOfSale.end()) {
            c.city = pdv->second.city;
            c.postalCode = pdv->second.postalCode;
        }
    } else if (dis != lookups.distributors.end()) {
        c.city = dis->second.city;
        c.postalCode = dis->second.postalCode;
    }
    // Names go by where the number is found, not by role. This is the partner's own name as a
    // distributor, not the firstResellerName of a point of sale's link.
    if (dis != lookups.distributors.end()) c.resellerName = dis->second.name;
    if (pdv != lookups.pointsOfSale.end()) {
        c.pdvName = pdv->second.name;
        if (a.bpRol == plannercodes::kZPDV) {
            c.gcFname = pdv->second.gcFname;
            c.gcLname = pdv->second.gcLname;
        }
    }
    return c;
}
