/*
 * Decides whether a user's device may change, delete or load a row, by finding the row's owner in
 * its user column or up its chain of parents. check throws on a refused write and returns silently
 * on an allowed one, while mayLoad answers with a bool. Offers stored by offer are what mayLoad
 * falls back on when neither membership nor ownership admits the row.
 */
#include "backend/WriteCheck.h"

#include "backend/ReplayContext.h"
#include "backend/ServerTime.h"
#include "backend/TableStore.h"
#include "mobile/log/Logger.h"

namespace backend {

using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// The suffix needs something before it: "SELLER_USERID" counts, while "_USERID" alone and
// "SELLERUSERID" do not.
bool isOwnerName(const std::string& name) {
    static const std::string suffix = "_USERID";
    return name == "USERID" ||
           (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// A missing, null or non-string value reads as empty, which ownerOf takes as no owner.
std::string textOf(const json& row, const std::string& column) {
    auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<std::string> WriteCheck::ownerColumns(const TableLayout& layout) {
    std::vector<std::string> out;
    if (layout.userFilter) out.push_back(layout.userFilter->column);
    // The user column is already in the list and may itself end in "_USERID", so it is skipped
    // here to be listed once.
    for (const auto& c : layout.columns)
        if (FILE_LOCAL::isOwnerName(c.name) && (!layout.userFilter || c.name != layout.userFilter->column)) out.push_back(c.name);
    return out;
}

std::optional<std::string> WriteCheck::ownerOf(Database& db, const RegisteredTable& table, const json& row) {
    const auto& l = table.layout;
    if (l.userFilter) {
        std::string owner = FILE_LOCAL::textOf(row, l.userFilter->column);
        // An empty user column settles it: the parent is not asked, and the row counts as having
        // no owner.
        if (owner.empty()) return std::nullopt;
        return owner;
    }
    if (l.parent && table.parent) {
        json parentKey = json::object();
        // The pairs map a child column to the parent column it refers to, so the child's values
        // are filed under the parent's names to form its key. A column the row lacks goes in as
        // null.
        for (const auto& [child, par] : l.parent->columns) parentKey[par] = row.contains(child) ? row.at(child) : json();
        if (auto parentRow = TableStore::find(db, *table.parent, TableStore::keyText(*table.parent, parentKey)))
            return ownerOf(db, *table.parent, *parentRow);
    }
    return std::nullopt;
}

void WriteCheck::check(Database& db, const RegisteredTable& table, const std::string& user, const std::optional<json>& stored,
                       const json* incoming) {
    const std::string& entity = table.layout.entity;
    // With a stored row, the owner comes from that row and not from the incoming one, so naming
    // oneself in the new data gains nothing. A row without an owner passes this test.
    if (stored) {
        // A row that came into the user's data by a load stays its owner's: read, not changed or deleted.
        if (auto owner = ownerOf(db, table, *stored); owner && *owner != user)
            throw ReplayFailure(403, "El registro de " + entity + " pertenece a otro usuario.");
        if (incoming) {
            for (const auto& c : ownerColumns(table.layout)) {
                auto it = incoming->find(c);
                // Leaving an owner column out, or sending null, is not taken as an attempt to
                // change it.
                if (it == incoming->end() || it->is_null()) continue;
                auto before = stored->find(c);
                const json old = before == stored->end() ? json() : *before;
                // An empty string over a stored null or missing value is no change; "ANA" over
                // null is one, and is refused.
                const bool same = *it == old || (old.is_null() && it->is_string() && it->get<std::string>().empty());
                if (!same)
                    throw ReplayFailure(403, "El dispositivo no puede cambiar el responsable (" + c + ") de " + entity + ".");
            }
        }
    } else if (incoming) {
        if (auto owner = ownerOf(db, table, *incoming); owner && *owner != user)
            throw ReplayFailure(403, "El registro de " + entity + " pertenece a otro usuario.");
    }
}

bool WriteCheck::mayLoad(Database& db, const RegisteredTable& table, const std::string& keyText, const Viewer& viewer) {
    if (Membership::isMember(db, table, keyText, viewer)) return true;
    if (auto row = TableStore::find(db, table, keyText))
        if (auto owner = ownerOf(db, table, *row); owner && *owner == viewer.user) return true;
    auto stmt = db.prepare("SELECT 1 FROM load_offers WHERE user_id = ? AND tid = ? AND rowkey = ?");
    stmt.bind(1, viewer.user).bind(2, table.tid).bind(3, keyText);
    return stmt.step();
}

// With OR IGNORE, an offer that collides with one already stored is dropped instead of failing.
void WriteCheck::offer(Database& db, const std::string& user, const RegisteredTable& table, const std::string& keyText) {
    auto stmt = db.prepare("INSERT OR IGNORE INTO load_offers (user_id, tid, rowkey) VALUES (?, ?, ?)");
    stmt.bind(1, user).bind(2, table.tid).bind(3, keyText).run();
}

// Only logs the load: it neither asks mayLoad nor adds the row to the user's data.
void WriteCheck::recordLoad(Database& db, const std::string& user, const std::string& deviceId, const RegisteredTable& table,
                            const std::string& keyText) {
    auto stmt = db.prepare("INSERT INTO load_log (user_id, device_id, tid, rowkey, at) VALUES (?, ?, ?, ?, ?)");
    stmt.bind(1, user).bind(2, deviceId).bind(3, table.tid).bind(4, keyText).bind(5, formatServerTime(serverNow())).run();
    MLOG_INFO("load of %@ %@ for %@ accepted", table.layout.entity, mobile::escapeControls(keyText), user);
}

}  // namespace backend
