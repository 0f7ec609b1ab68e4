#pragma once
// Which rows of a table belong to a device's data. A row is in a user's data when the user may see it by the
// table's access rule (its user column names the user and its further filter columns hold the device's
// filter values; or its parent row is in the user's data; or every row of a shared table), or when a load
// request or a search put it there (explicit membership, per user). The rule becomes one SQL condition
// with bound values.
#include "backend/LayoutRegistry.h"
#include "backend/Sqlite.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace backend {

struct Viewer {
    std::string user;  // upper-cased
    // Filter values the device chose: table id -> column -> value.
    std::map<std::int64_t, std::map<std::string, std::string>> filters;
};

struct SqlCondition {
    std::string sql;
    std::vector<nlohmann::json> binds;
};

class Membership {
public:
    // A condition on the row aliased `alias` of the table.
    static SqlCondition condition(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth = 0);
    // The same rows as `condition`, as conditions whose rows do not overlap (the rule's rows, then those only a load or
    // a search added), each served by an index of its own: one query of them all would test each of the rule's rows
    // against the explicit memberships too.
    static std::vector<SqlCondition> disjointConditions(const RegisteredTable& table, const std::string& alias,
                                                        const Viewer& viewer);
    // The same rows as `condition`, for a condition tested on a few rows found otherwise (by their key): each part
    // looks up what it needs for the row at hand, where `condition` reads what the user holds once for a query of all
    // of it (and again at each run of a statement).
    static SqlCondition rowCondition(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth = 0);
    static bool isMember(Database& db, const RegisteredTable& table, const std::string& keyText, const Viewer& viewer);
    // The statement `isMember` runs for a viewer without filter values, for the table to keep.
    static RegisteredTable::MemberSql memberSql(const RegisteredTable& table);
    // The viewer a table's kept statements are made for: a user and no filter values.
    static Viewer standIn();
    // How many values the condition made for `standIn()` binds, each of them the user: a kept statement binds the
    // viewer's user in their place. Throws when it binds anything else (`what` names the statement).
    static int userBinds(const RegisteredTable& table, const SqlCondition& cond, const char* what);

    // The users whose data holds this row ("*" for everyone), to tell them it changed.
    static std::set<std::string> affectedUsers(Database& db, const RegisteredTable& table, const nlohmann::json& row);
    // Of those, the ones the row's own columns give it by the table's rule (its user, its parent's users), leaving out
    // the memberships of its key: what differs between two versions of one row.
    static std::set<std::string> usersByRule(Database& db, const RegisteredTable& table, const nlohmann::json& row);

    // The user whose own data the back end put the row into (an assignment, a row the user created), not a load
    // or a search; the first by name when several share it.
    static std::optional<std::string> holderOf(Database& db, const RegisteredTable& table, const std::string& keyText);

    // Each true when it changed a membership (false: it was so already).
    static bool add(Database& db, const std::string& user, const RegisteredTable& table, const std::string& keyText,
                    const std::string& tag);
    static bool remove(Database& db, const std::string& user, const RegisteredTable& table, const std::string& keyText);
    // Replaces every row the user holds under this tag by the given ones (a new search replaces the last).
    static bool replaceTagged(Database& db, const std::string& user, const RegisteredTable& table, const std::string& tag,
                              const std::vector<std::string>& keyTexts);
};

}  // namespace backend
