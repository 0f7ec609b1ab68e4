#pragma once
// The look-ups the alert and notice screens share: partner names, category and status texts, dates as
// shown, and the read of an alert by its ALERT_ID. A database that cannot be read throws.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOPDV_HEAD;

class AlertLookups {
public:
    static bool isPointOfSale(const SUP_MIRVOALERT_ACTIVE& alert);
    static bool hasExpiry(const SUP_MIRVOALERT_ACTIVE& alert);
    // The point-of-sale head by key, none when absent.
    static std::shared_ptr<SUP_MIRVOPDV_HEAD> pointOfSale(const std::optional<std::string>& key);
    // The name of the alert's partner by its role (point of sale or distributor); none when not found or empty.
    static std::optional<QString> partnerName(const SUP_MIRVOALERT_ACTIVE& alert);
    static std::optional<QString> pointOfSaleName(const std::optional<std::string>& key);
    // The names of several alerts' partners at once, in one read per kind of partner; an alert whose partner
    // is not found, or has no name, has none.
    static std::map<std::string, QString> partnerNames(const std::vector<const SUP_MIRVOALERT_ACTIVE*>& alerts);
    // The category descriptions of several alerts at once, by alert ID, in one read.
    static std::map<std::string, QString> categoryDescriptions(const std::vector<const SUP_MIRVOALERT_ACTIVE*>& alerts);
    // The category's description, none when there is no such category.
    static std::optional<QString> categoryDescription(const SUP_MIRVOALERT_ACTIVE& alert);
    static QString statusDescription(const std::optional<std::string>& status);
    static int resultCount(SUP_MIRVOALERT_ACTIVE& alert);
    // The number of results of several alerts at once, by alert ID, in one read; an alert without results has
    // none. Read from the database, so results the detail added since count.
    static std::map<std::string, int> resultCounts(const std::vector<const SUP_MIRVOALERT_ACTIVE*>& alerts);
    static std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alertById(const std::string& id);

    // "dd/MM/yyyy" and "HH:mm", or the empty text.
    static QString date(const std::optional<mobile::Date>& date);
    static QString time(const std::optional<mobile::Time>& time);
};
