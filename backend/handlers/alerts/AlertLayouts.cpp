#include "backend/handlers/alerts/AlertLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    const char* parent;      // the root whose users see the rows; null for none
    const char* parentKey;   // the root's key column, which the child carries under the same name
    const char* userColumn;  // the column that names the row's user; null for none
    bool onRequest;          // rows reach the users the back end assigns them to
};

const Keyed kKeyed[] = {
    {"ALERT_ACTIVE", {"ALERT_ID"}, nullptr, nullptr, nullptr, true},
    {"A_ALERT_COMMENTS", {"ALERT_ID", "TEXTID", "IND"}, "ALERT_ACTIVE", "ALERT_ID", nullptr, false},
    {"A_ALERT_RESPONSIBLE", {"ALERT_ID", "RESP_USERID"}, "ALERT_ACTIVE", "ALERT_ID", nullptr, false},
    {"A_ALERT_RESULTS", {"ALERT_ID", "RESULT_CODE"}, "ALERT_ACTIVE", "ALERT_ID", nullptr, false},
    {"ALERT_RESULT_CUST", {"ALERT_TYPE", "RESULT_CODE", "CODEGRUPPE"}, nullptr, nullptr, nullptr, false},
    {"ALERT_CAT_CUST", {"ALERT_TYPE", "ALERT_CAT"}, nullptr, nullptr, nullptr, false},
    {"ALERT_ACTIVE_LDCTRL", {"ALERT_ID", "USERID"}, nullptr, nullptr, "USERID", false},
    {"NOTIFICATION", {"NOTIF_ID"}, nullptr, nullptr, nullptr, true},
    {"NOTIF_COMMENTS", {"NOTIF_ID", "TEXTID", "IND"}, "NOTIFICATION", "NOTIF_ID", nullptr, false},
    {"NOTIF_RESPONSIBLE", {"NOTIF_ID", "RESP_USERID"}, "NOTIFICATION", "NOTIF_ID", nullptr, false},
    {"NOTIF_CAT_CUST", {"NOTIF_TYPE", "NOTIF_CAT"}, nullptr, nullptr, nullptr, false},
    {"NOTIF_STATUS_CUST", {"NOTIF_STS_COD"}, nullptr, nullptr, nullptr, false},
    {"NOTIF_PRLDCTRL", {"NOTIF_ID", "USERID"}, nullptr, nullptr, "USERID", false},
};

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> alertKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    for (const auto& k : FILE_LOCAL::kKeyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        l.changeable = e->kind() == mobile::ClassKind::ChangeableEntity;
        if (k.parent) l.parent = ParentLink{k.parent, {{k.parentKey, k.parentKey}}};
        if (k.userColumn) l.userFilter = UserFilter{k.userColumn, "SyncpUserid"};
        l.onRequestOnly = k.onRequest;
        l.validate();
        out.push_back(std::move(l));
    }
    // The notice load control is created on the device: the back end keeps the device's key.
    if (const mobile::EntityMetaData* e = package.entity("NOTIF_LDCTRL")) {
        TableLayout l = surrogateKeyedLayout(package, *e);
        l.userFilter = UserFilter{"USERID", "SyncpUserid"};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
