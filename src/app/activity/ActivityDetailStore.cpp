#include "app/activity/ActivityDetailStore.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVORESELLER.h"
#include "app/activityrules/PartnerHead.h"
#include "app/shell/ZActivityRef.h"

namespace ActivityDetailStore {

Rows inHand(const ZActivityRef& ref) {
    return {std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(ref.object),
            std::dynamic_pointer_cast<SUP_MIRVOACTVT_CLOSED>(ref.object)};
}

Rows resolve(const ZActivityRef& ref) {
    Rows rows;
    if (auto open = std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(ref.object)) {
        // The caller's object when its row is still there; else the row of the same surrogate key, read by that key
        // rather than by a scan of every open activity.
        rows.open = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(open->ACTVT_ID()) ? open : nullptr;
        if (!rows.open) rows.open = SUP_MIRVOACTVT_ACTIVE::find(open->surrogateKey());
        // Closed since, and taken among the closed ones by a synchronization.
        if (!rows.open) rows.closed = SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(open->ACTVT_ID());
    } else {
        rows.closed = std::dynamic_pointer_cast<SUP_MIRVOACTVT_CLOSED>(ref.object);
    }
    return rows;
}

bool pendingCreation(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& open) {
    if (!open) return false;
    // The object in hand may be older than the synchronization that took the creation to the back end (sent in the
    // background while the visit was open): the stored row answers.
    const auto stored = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(open->ACTVT_ID());
    return (stored ? stored : open)->isCreated();
}

bool partnerOnDevice(const std::string& number, const std::string& role) {
    if (number.empty()) return false;
    return role == "ZCRPDV" ? static_cast<bool>(SUP_MIRVOPDV::findByPrimaryKey(number))
                            : static_cast<bool>(SUP_MIRVORESELLER::findByPrimaryKey(number));
}

bool partnerHeadGone(const std::string& number) { return PartnerHead::gone(number); }

std::vector<FormValueRow> formValues(const std::string& type, bool objectives) {
    std::vector<FormValueRow> values;
    if (objectives)
        for (const auto& o : SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(type))
            values.push_back(
                {o->ACTVT_TYPE(), o->OBJECTIVE_CODE(), o->OBJECTIVE_DESC(), o->CODEGRUPPE(), o->GRUPPE_DESC(), storedRowOf(*o)});
    else
        for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(type))
            values.push_back(
                {r->ACTVT_TYPE(), r->RESULT_CODE(), r->RESULT_DESC(), r->CODEGRUPPE(), r->GRUPPE_DESC(), storedRowOf(*r)});
    return values;
}

const mobile::ClassMetaData& commentColumns() { return SUP_MIRVOA_ACTVT_COMMENTS::metaData(); }

}  // namespace ActivityDetailStore
