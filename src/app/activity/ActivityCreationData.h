#pragma once
// What the activity creation form offers and writes: the activity types of its mode, the partner it was opened
// for, the partners a chosen type may be for, and the new activity itself. The form reads through the worker and
// draws these plain rows; nothing here touches a widget.
#include "mobile/values/DateTime.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_OBJECTIVE_CUST;
namespace mobile {
class ClassMetaData;
}

struct ActivityCreationData {
    struct Type {
        std::string code;
        QString text;
    };
    struct Partner {
        std::string key;
        std::optional<std::string> name;
        std::optional<std::string> front;  // a point of sale's sales front
        bool gone = false;                 // being merged away: its head deleted, or its deletion queued
        std::optional<std::string> town;
        // Shown beside the name in the list of candidates, where another candidate has the same name.
        QString besideName;
    };
    using Objective = std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>;

    // Everything the writing needs, taken on the main thread.
    struct NewActivity {
        std::string code;
        std::string typeText;
        std::string bpRol;
        std::string bpNumber;
        mobile::DateTime start;
        std::string description;
        bool address = false;
        std::string street, postCode, description0;
        std::optional<std::string> companyName;
        std::vector<Objective> objectives;
    };

    // The agenda's types for this edition and manager.
    static std::vector<Type> agendaTypes();
    // The point of sale `key` ("P") or the distributor ("D") the form is opened for; none when not on the device.
    static std::optional<Partner> partner(const std::string& key, const QString& role);
    // The types offered for a partner of kind `partnerKind` (0 point of sale, 1 distributor) with sales front `front`.
    static std::vector<Type> partnerTypes(bool indirect, int partnerKind, const std::optional<std::string>& front);
    // Whether the form would offer a type: in the agenda (no key), for the partner `key` of role `role` ("P", "D")
    // or for it as an indirect point of sale. A control that opens the form shows only then.
    static bool offersTypes(const std::string& key, const QString& role, bool indirect);
    // The points of sale a type may be for, by name unless the type lists every head in its own order.
    static std::vector<Partner> candidates(const std::string& typeCode, const QString& user);
    // Whether the partner `key` already has an activity planned or not yet planned.
    static bool hasOpenActivity(const std::string& key);
    // Writes the activity, its responsible and objectives in one transaction; throws when it could not.
    static void write(const NewActivity& n);
    // The same objective of the same type.
    static bool sameObjective(const Objective& a, const Objective& b);
    // The columns the form's fields are written to.
    static const mobile::ClassMetaData& activityColumns();
};
