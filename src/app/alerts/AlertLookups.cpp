/*
 * Resolves the codes and keys an alert carries into names, descriptions, counts and formatted
 * dates. Some look-ups take one alert, while others take many, gather their keys into a single
 * query and hand the answers back by alert ID. Something not found comes back as no value, null,
 * empty text or a missing map entry, so callers test for that instead of catching an error. No
 * state is kept between calls.
 */
#include "app/alerts/AlertLookups.h"

#include "app/alerts/AlertRules.h"
#include "app/common/OptionalText.h"
#include "app/shell/ShellConstants.h"

#include "SUP_MIRVOALERT_CAT_CUST.h"
#include "SUP_MIRVOALERT_STATUS_CUST.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"

// With no role the comparison is false, so the alert is treated as a distributor's.
bool AlertLookups::isPointOfSale(const SUP_MIRVOALERT_ACTIVE& alert) { return optionalText(alert.BP_ROL()) == kZPDV; }

bool AlertLookups::hasExpiry(const SUP_MIRVOALERT_ACTIVE& alert) {
    return AlertRules::hasExpiry(optionalText(alert.ALERT_TYPE()), optionalText(alert.ALERT_CAT()));
}

std::shared_ptr<SUP_MIRVOPDV_HEAD> AlertLookups::pointOfSale(const std::optional<std::string>& key) {
    if (!key) return nullptr;
    return SUP_MIRVOPDV_HEAD::findByPrimaryKey(*key);
}

// An empty name counts as none, so callers need only one test before using it.
std::optional<QString> AlertLookups::pointOfSaleName(const std::optional<std::string>& key) {
    if (auto head = pointOfSale(key))
        if (auto name = head->NAME(); name && !name->empty()) return QString::fromStdString(*name);
    return std::nullopt;
}

// The role alone picks the table: a point of sale without a name is not searched for among the
// distributors.
std::optional<QString> AlertLookups::partnerName(const SUP_MIRVOALERT_ACTIVE& alert) {
    if (isPointOfSale(alert)) return pointOfSaleName(alert.BP_NUMBER());
    if (!alert.BP_NUMBER()) return std::nullopt;
    if (auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(*alert.BP_NUMBER()))
        if (auto name = reseller->NAME(); name && !name->empty()) return QString::fromStdString(*name);
    return std::nullopt;
}

namespace {
namespace FILE_LOCAL {

// Each object's non-empty name by its key, read in one statement.
template <class Partner>
std::map<std::string, QString> namesByKey(const char* keyAttribute, const std::vector<mobile::Value>& keys,
                                          std::string (*keyOf)(const Partner&)) {
    std::map<std::string, QString> names;
    // Returns before the query, so that no `in` condition is built from an empty list.
    if (keys.empty()) return names;
    // Rows without a name are left out, so a later find misses them just as it misses a partner
    // that does not exist.
    for (const auto& p : Partner::findWithQuery(mobile::Query().where(mobile::TestCriteria::in(keyAttribute, keys))))
        if (auto name = p->NAME(); name && !name->empty()) names[keyOf(*p)] = QString::fromStdString(*name);
    return names;
}

}  // namespace FILE_LOCAL
}  // namespace

// Splits the partner keys by role, reads each group once and then joins the names back to the
// alerts. Two alerts of the same partner put its key in the list twice, but both find the one name
// read for it.
std::map<std::string, QString> AlertLookups::partnerNames(const std::vector<const SUP_MIRVOALERT_ACTIVE*>& alerts) {
    std::vector<mobile::Value> heads, resellers;
    for (const auto* a : alerts)
        if (a->BP_NUMBER()) (isPointOfSale(*a) ? heads : resellers).push_back(mobile::Value(*a->BP_NUMBER()));
    // The attribute name and the lambda must stand for the same column, as the names are later
    // searched by BP_NUMBER.
    const auto headNames =
        FILE_LOCAL::namesByKey<SUP_MIRVOPDV_HEAD>("PDV_KEY", heads, [](const SUP_MIRVOPDV_HEAD& h) { return h.PDV_KEY(); });
    const auto resellerNames = FILE_LOCAL::namesByKey<SUP_MIRVORESELLER>(
        "RESLLER_NUM", resellers, [](const SUP_MIRVORESELLER& r) { return r.RESLLER_NUM(); });
    std::map<std::string, QString> out;
    for (const auto* a : alerts) {
        if (!a->BP_NUMBER()) continue;
        const auto& names = isPointOfSale(*a) ? headNames : resellerNames;
        if (auto it = names.find(*a->BP_NUMBER()); it != names.end()) out[a->ALERT_ID()] = it->second;
    }
    return out;
}

// The query filters by type alone and so brings every category of those types; the exact pair is
// matched in memory. For an alert of ZT22 and Z81 all ZT22 categories are read, and the entry for
// that pair is picked.
std::map<std::string, QString> AlertLookups::categoryDescriptions(const std::vector<const SUP_MIRVOALERT_ACTIVE*>& alerts) {
    std::vector<mobile::Value> types;
    for (const auto* a : alerts) types.push_back(mobile::Value(a->ALERT_TYPE().value_or("")));
    std::map<std::pair<std::string, std::string>, QString> byTypeAndCategory;
    if (!types.empty()) {
        for (const auto& c :
             SUP_MIRVOALERT_CAT_CUST::findWithQuery(mobile::Query().where(mobile::TestCriteria::in("ALERT_TYPE", types))))
            if (!c->ALERT_CAT_DESC().empty())
                byTypeAndCategory.emplace(std::pair(c->ALERT_TYPE(), c->ALERT_CAT()),
                                          QString::fromStdString(c->ALERT_CAT_DESC()));
    }
    std::map<std::string, QString> out;
    // Null type and category become empty text here as in categoryDescription, so the batch and
    // the single look-up search for the same pair.
    for (const auto* a : alerts)
        if (auto it = byTypeAndCategory.find({a->ALERT_TYPE().value_or(""), a->ALERT_CAT().value_or("")});
            it != byTypeAndCategory.end())
            out[a->ALERT_ID()] = it->second;
    return out;
}

std::optional<QString> AlertLookups::categoryDescription(const SUP_MIRVOALERT_ACTIVE& alert) {
    auto cat =
        SUP_MIRVOALERT_CAT_CUST::findByAlertTypeAndAlertCat(alert.ALERT_TYPE().value_or(""), alert.ALERT_CAT().value_or(""));
    if (cat && !cat->ALERT_CAT_DESC().empty()) return QString::fromStdString(cat->ALERT_CAT_DESC());
    return std::nullopt;
}

QString AlertLookups::statusDescription(const std::optional<std::string>& status) {
    if (!status) return {};
    if (auto row = SUP_MIRVOALERT_STATUS_CUST::findByPrimaryKey(*status)) return QString::fromStdString(row->ALERT_STS_DESC());
    return {};
}

// Goes through the alert's own relationship list, one alert at a time; for a whole list
// resultCounts does it in one query.
int AlertLookups::resultCount(SUP_MIRVOALERT_ACTIVE& alert) { return static_cast<int>(alert.ALERTRESULTSs().size()); }

std::map<std::string, int> AlertLookups::resultCounts(const std::vector<const SUP_MIRVOALERT_ACTIVE*>& alerts) {
    // Results hang from their alert by its surrogate key, as the alert's own list of results reads them.
    std::map<std::int64_t, std::string> idByKey;
    std::vector<mobile::Value> keys;
    // emplace reports whether the key is new, so an alert given twice is queried once.
    for (const auto* a : alerts)
        if (idByKey.emplace(a->surrogateKey(), a->ALERT_ID()).second) keys.push_back(mobile::Value(a->surrogateKey()));
    std::map<std::string, int> out;
    if (keys.empty()) return out;
    // Each result row adds one to its alert, and the entry starts at 0 when first touched. Two
    // rows with key 5 and one with key 8 give counts of 2 and 1; a row without a key is passed
    // over.
    for (const auto& r :
         SUP_MIRVOA_ALERT_RESULTS::findWithQuery(mobile::Query().where(mobile::TestCriteria::in("ALERTACTIVE1FK", keys))))
        if (auto key = r->ALERTACTIVE1FK())
            if (auto it = idByKey.find(*key); it != idByKey.end()) ++out[it->second];
    return out;
}

std::shared_ptr<SUP_MIRVOALERT_ACTIVE> AlertLookups::alertById(const std::string& id) {
    // A failed read is the list's failure: an alert that cannot be read is not one that was closed.
    return SUP_MIRVOALERT_ACTIVE::findByAlertId(id);
}

// A date that QDate finds invalid also gives the empty text, as toString does for it.
QString AlertLookups::date(const std::optional<mobile::Date>& date) {
    if (!date) return {};
    return QDate(date->year(), date->month(), date->day()).toString(QStringLiteral("dd/MM/yyyy"));
}

QString AlertLookups::time(const std::optional<mobile::Time>& time) {
    if (!time) return {};
    return QTime(time->hour(), time->minute()).toString(QStringLiteral("HH:mm"));
}
