#pragma once
// What an alert card shows besides the alert itself (partner name, category, result count), read for many cards
// at once: one statement per kind of look-up for all the cards read together. The strips of one summary share
// one, read with the summary's alerts off the main thread; the summary makes a new one whenever it reads its
// alerts again.
#include "SUP_MIRVOALERT_ACTIVE.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AlertCardFacts {
public:
    using Alerts = std::vector<std::shared_ptr<SUP_MIRVOALERT_ACTIVE>>;

    struct Facts {
        QString name;      // "N/A" when the partner is not on the device
        QString category;  // empty when the category is unknown
        int results = 0;   // counted only for an alert that expires
    };

    // Reads the cards not read yet.
    void prepare(const Alerts& alerts);
    bool holds(const std::string& alertId) const { return read_.count(alertId) != 0; }
    // The facts `other` has read, read here as well: a strip's next cards, read off the main thread.
    void absorb(const AlertCardFacts& other) { read_.insert(other.read_.begin(), other.read_.end()); }
    // An alert's facts as read, as often as its card is filled: they hold until the summary reads again. None
    // when not read.
    std::optional<Facts> take(const std::string& alertId) const;

private:
    std::map<std::string, Facts> read_;
};
