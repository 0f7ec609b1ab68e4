#pragma once
// The one check every replayed write goes through, whichever handler makes it: a device changes only rows
// its own user owns (the user column of the row, or of the row it hangs from), never changes a row's owner
// columns, and puts another user's row into its data (a load request) only when the row is in its user's
// territory or a search of that user returned it. Refusals are ReplayFailure 403 with the reason.
#include "backend/LayoutRegistry.h"
#include "backend/Membership.h"
#include "backend/Sqlite.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace backend {

class WriteCheck {
public:
    // Columns that name a user and that a device never changes: the user column and every "..._USERID".
    static std::vector<std::string> ownerColumns(const TableLayout& layout);
    // The user the row belongs to, by its user column or its parent's; none for shared or on-request rows.
    static std::optional<std::string> ownerOf(Database& db, const RegisteredTable& table, const nlohmann::json& row);

    // A write of `incoming` over `stored` (either may be absent: a create, a delete) by `user`.
    static void check(Database& db, const RegisteredTable& table, const std::string& user,
                      const std::optional<nlohmann::json>& stored, const nlohmann::json* incoming);

    // Whether `user` may put the row into their data: it is there already (territory, earlier load), its
    // owner is the user, or a search of the user offered it.
    static bool mayLoad(Database& db, const RegisteredTable& table, const std::string& keyText, const Viewer& viewer);
    static void offer(Database& db, const std::string& user, const RegisteredTable& table, const std::string& keyText);
    static void recordLoad(Database& db, const std::string& user, const std::string& deviceId, const RegisteredTable& table,
                           const std::string& keyText);
};

}  // namespace backend
