/*
 * Reads the facts of many alerts in one go and keeps them by alert id. prepare gathers the alerts
 * not yet held, runs three batch look-ups and stores one entry per alert, which take then copies
 * out.
 */
#include "app/alerts/AlertCardFacts.h"

#include "app/alerts/AlertLookups.h"

#include <set>

void AlertCardFacts::prepare(const Alerts& alerts) {
    std::vector<const SUP_MIRVOALERT_ACTIVE*> batch, expiring;
    std::set<std::string> seen;
    auto add = [&](const std::shared_ptr<SUP_MIRVOALERT_ACTIVE>& a) {
        // Skips null, already read and repeated alerts, so no id is looked up twice.
        if (!a || read_.count(a->ALERT_ID()) || !seen.insert(a->ALERT_ID()).second) return;
        batch.push_back(a.get());
        // The bar uses results only for an alert that expires.
        if (AlertLookups::hasExpiry(*a)) expiring.push_back(a.get());
    };
    for (const auto& a : alerts) add(a);
    if (batch.empty()) return;
    const auto names = AlertLookups::partnerNames(batch);
    const auto categories = AlertLookups::categoryDescriptions(batch);
    const auto results = AlertLookups::resultCounts(expiring);
    for (const auto* a : batch) {
        // These defaults remain where a look-up has no answer, so each alert of the batch gets an
        // entry and is not read again.
        Facts facts{QStringLiteral("N/A"), QString(), 0};
        if (auto n = names.find(a->ALERT_ID()); n != names.end()) facts.name = n->second;
        if (auto c = categories.find(a->ALERT_ID()); c != categories.end()) facts.category = c->second;
        if (auto r = results.find(a->ALERT_ID()); r != results.end()) facts.results = r->second;
        read_[a->ALERT_ID()] = std::move(facts);
    }
}

std::optional<AlertCardFacts::Facts> AlertCardFacts::take(const std::string& alertId) const {
    auto it = read_.find(alertId);
    if (it == read_.end()) return std::nullopt;
    return it->second;
}
