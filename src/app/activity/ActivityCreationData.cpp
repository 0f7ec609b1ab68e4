/*
 * Gathers what can be offered when an activity is created (types, partners, candidate points of
 * sale) and stores the new activity. The reads turn database rows into plain structs, and
 * CreationRules decides which types remain and where candidates come from. offersTypes() asks the
 * same lists that the other methods return, so its answer follows any change in their filters.
 * write() puts the activity, its responsible and its objectives in one transaction.
 */
#include "app/activity/ActivityCreationData.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/activity/CreationRules.h"
#include "app/activity/ZActivityControl.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/OptionalText.h"
#include "app/common/Utils.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "mobile/db/Transaction.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

using Data = ActivityCreationData;

std::vector<Data::Type> typesOf(const mobile::ObjectList<SUP_MIRVOACTVT_TYPE_CUST>& rows) {
    std::vector<Data::Type> out;
    for (const auto& t : rows) out.push_back({t->ACTVT_TYPE(), QString::fromStdString(t->ACTVT_TY_DESC())});
    return out;
}

// The configuration's own types, as its family's finder reads them.
std::vector<Data::Type> familyTypes(TypeSource source) {
    switch (source) {
        case TypeSource::ZP:
            return typesOf(SUP_MIRVOACTVT_TYPE_CUST::findActvtTypeForGC_QELT());
        case TypeSource::GA:
            return typesOf(SUP_MIRVOACTVT_TYPE_CUST::findActvtTypeForGA_QELT());
        case TypeSource::ZS:
            break;
    }
    // Reached by ZS, whose case only breaks out of the switch; it also keeps a return on every
    // path.
    return typesOf(SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZS%"));
}

// The fourth value is true for a deleted row and also for one whose deletion is still pending
// (change 'D'), so both look the same to the reader of the struct.
Data::Partner partnerOf(const SUP_MIRVOPDV_HEAD& h) {
    return {h.PDV_KEY(), h.NAME(), h.FRENTE_COD(), h.isDeleted() || (h.pending() && h.pendingChange() == u'D'), h.CITY(), {}};
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<ActivityCreationData::Type> ActivityCreationData::agendaTypes() {
    const TypeSource source = CreationRules::typeSource(kAppType, kAppGes);
    std::vector<Type> types;
    for (auto& t : FILE_LOCAL::familyTypes(source))
        if (CreationRules::offeredInAgenda(source, t.code)) types.push_back(std::move(t));
    // The "ZG" types are appended after the family's own and skip offeredInAgenda();
    // partnerTypes() does not add them.
    for (auto& t : FILE_LOCAL::typesOf(SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZG%"))) types.push_back(std::move(t));
    return types;
}

// Gives nullopt for an unknown key and also for a role other than "P" or "D". A reseller carries
// no front.
std::optional<ActivityCreationData::Partner> ActivityCreationData::partner(const std::string& key, const QString& role) {
    if (role == QStringLiteral("P")) {
        if (const auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)) return FILE_LOCAL::partnerOf(*h);
    } else if (role == QStringLiteral("D")) {
        if (const auto r = SUP_MIRVORESELLER::findByPrimaryKey(key))
            return Partner{r->RESLLER_NUM(), r->NAME(), std::nullopt, false, r->CITY(), {}};
    }
    return std::nullopt;
}

std::vector<ActivityCreationData::Type> ActivityCreationData::partnerTypes(bool indirect, int partnerKind,
                                                                           const std::optional<std::string>& front) {
    const TypeSource source = CreationRules::typeSource(kAppType, kAppGes);
    std::vector<Type> types;
    for (auto& t : FILE_LOCAL::familyTypes(source))
        if (CreationRules::offeredForPartner(source, indirect, partnerKind, front, t.code)) types.push_back(std::move(t));
    return types;
}

// Without a key the agenda's types decide. With one, the role becomes a number: "P" gives 0, "D"
// gives 1, anything else -1. A partner that is not found does not end the test; its types are
// asked for without a front, as for a reseller.
bool ActivityCreationData::offersTypes(const std::string& key, const QString& role, bool indirect) {
    if (key.empty()) return !agendaTypes().empty();
    const int kind = role == QStringLiteral("P") ? 0 : role == QStringLiteral("D") ? 1 : -1;
    const auto held = partner(key, role);
    return !partnerTypes(indirect, kind, held ? held->front : std::nullopt).empty();
}

std::vector<ActivityCreationData::Partner> ActivityCreationData::candidates(const std::string& typeCode, const QString& user) {
    const QString type = QString::fromStdString(typeCode);
    using Candidates = ActivityTypeRule::Candidates;
    const Candidates source = CreationRules::candidateSource(typeCode);
    mobile::ObjectList<SUP_MIRVOPDV_HEAD> list;
    switch (source) {
        case Candidates::BeerFront:
            list = Utils::obtenerPuntosVenta(type, user);
            break;
        case Candidates::FrontFA:
            list = SUP_MIRVOPDV_HEAD::findByFrenteCod(std::string("FA"));
            break;
        case Candidates::Potential:
            list = Utils::obtenerPuntosVentaPotenciales(type, user);
            break;
        case Candidates::EveryHead:
            list = Utils::obtenerPuntosVentaIndirecto(type, user);
            break;
        case Candidates::None:
            break;
    }
    std::vector<Partner> out;
    out.reserve(list.size());
    for (const auto& h : list)
        if (h) out.push_back(FILE_LOCAL::partnerOf(*h));
    // EveryHead keeps the order its query gave. The others are sorted by name, byte by byte: a
    // missing name counts as empty and comes first, "Zoco" comes before "ana", and equal names
    // keep their order.
    if (source != Candidates::EveryHead)
        std::stable_sort(out.begin(), out.end(),
                         [](const Partner& a, const Partner& b) { return a.name.value_or("") < b.name.value_or(""); });
    return out;
}

// Either of the two statuses on a single activity is enough; a partner with no activities gives
// false.
bool ActivityCreationData::hasOpenActivity(const std::string& key) {
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findByBuinessPartner(key))
        if (a->STATUS() == "E0002" || a->STATUS() == "E0001") return true;
    return false;
}

// Fills the activity, then hands it to the helpers that add its responsible and objectives, and
// creates it last. commit() is reached only if no step has thrown.
void ActivityCreationData::write(const NewActivity& n) {
    auto a = SUP_MIRVOACTVT_ACTIVE::getInstance();
    mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance(), mobile::Transaction::Inner::Join);
    a->setBP_ROL(n.bpRol);
    a->setBP_NUMBER(n.bpNumber);
    int duration = ZActivityControl::duracionTipo(n.code);
    // A duration of 0 stands for none given, so the default replaces it before both the end and
    // the planning window are worked out.
    if (duration == 0) duration = ActivityRules::kDefaultDuration;
    const auto end = ActivityRules::plusMinutes(n.start, duration);
    a->setDATE_INI(n.start.date());
    a->setTIME_INI(n.start.time());
    // The end date comes from the computed end, not from the start: a visit of 30 minutes starting
    // at 23:50 ends at 00:20 on the next day.
    a->setDATE_FIN(end.date());
    a->setTIME_FIN(end.time());
    a->setACTVT_TYPE(n.code);
    a->setACTVT_CAT(CreationRules::kManualCreation);
    a->setACTVT_DESC(n.description);
    const auto window = ActivityRules::planningWindow(n.start, duration);
    a->setDATE_MAX_INI(window.ini);
    a->setDATE_MAX_FIN(window.fin);
    // Set before the responsible and the objectives are made, so that both helpers receive an
    // activity that already has its id.
    a->setACTVT_ID(ZActivityControl::generacionIdVirtual());
    a->setSTATUS(ActivityRules::kPlanned);
    // Without an address these fields are stored as empty text, not left unset.
    a->setSTREET(n.address ? n.street : std::string());
    a->setPOST_CODE(n.address ? n.postCode : std::string());
    a->setCOMPANY_NAME(n.address && n.companyName ? *n.companyName : std::string());
    // Replaces the description set above, so this line must stay after it.
    if (n.address) a->setACTVT_DESC(n.description0);
    ZActivityControl::crearResponsableParaActividad(a);
    ZActivityControl::crearObjetivosParaActividad(a, n.objectives);
    a->setCRUSR(ZSettingController::upperCaseSyncUser().toStdString());
    a->CREATE_ACTVT();
    transaction.commit();
}

// Compares the three codes, not the pointers, so two separately read copies of one objective
// match. A null matches nothing, not even another null.
bool ActivityCreationData::sameObjective(const Objective& a, const Objective& b) {
    return a && b && a->ACTVT_TYPE() == b->ACTVT_TYPE() && a->OBJECTIVE_CODE() == b->OBJECTIVE_CODE() &&
           a->CODEGRUPPE() == b->CODEGRUPPE();
}

const mobile::ClassMetaData& ActivityCreationData::activityColumns() { return SUP_MIRVOACTVT_ACTIVE::metaData(); }
