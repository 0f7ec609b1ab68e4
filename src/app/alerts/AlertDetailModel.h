#pragma once
// What the alert detail shows, read in one go off the main thread: the alert as stored (none when it is not on the
// device), its results with their descriptions, its comment and responsibles, the header's facts, whether the
// representative may work it, and what its title bar offers.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "app/alerts/AlertHeaderFacts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct AlertDetailModel {
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert;
    // The results not deleted on the device, and the descriptions of the alert type's results.
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> results;
    mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST> customizing;
    QString comment;
    // Every line of its comment as stored, the ones deleted on the device too: what a new comment rewrites.
    mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS> commentLines;
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE> responsibles;
    AlertHeaderFacts facts;
    bool permiso = false;
    // The title bar: the partner's name, whether the point of sale is being deleted on the device, and whether the
    // creation form has a visit to offer the partner.
    std::optional<QString> partnerName;
    bool deletedPdv = false;
    bool visitOffered = false;
    // Whether the partner (point of sale or distributor) is on the device: a visit is planned only for one that is.
    bool partnerStored = false;

    // Whether the activity-creation form offers a type for a partner and role ("P" or "D"), as the shell asks it.
    using Offers = std::function<bool(const QString& partner, const QString& role, bool indirect)>;
    static AlertDetailModel read(const std::string& alertId, const Offers& offers);
};
