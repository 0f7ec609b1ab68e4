#pragma once
// What a handler of a named back-end operation sees and may do while one uploaded replay record is replayed.
// It runs inside the synchronization's transaction: everything it changes is undone when it throws
// ReplayFailure (the record then comes back to the device as refused, with the failure's message in a log
// record). The uploaded row has passed the ownership checks before the handler runs. A handler works only
// through this context: it runs while the server's writer is held, so calling the Backend would wait forever.
#include "backend/TableLayout.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

class ReplayFailure : public std::runtime_error {
public:
    ReplayFailure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

class ReplayContext {
public:
    enum class Change { Create, Update, Upsert, Delete };

    virtual ~ReplayContext() = default;

    virtual const std::string& user() const = 0;
    virtual const std::string& deviceId() const = 0;
    virtual const std::string& package() const = 0;
    virtual const mobile::wire::ReplayRecord& record() const = 0;
    // The layout of the record's entity.
    virtual const TableLayout& layout() const = 0;
    // The uploaded object as the device sent it; what is here when the handler returns goes back to the
    // device (the stored row's columns are laid over it after a change of that row).
    virtual nlohmann::json& entity() = 0;
    // The entity's columns, checked; key columns always present.
    virtual const nlohmann::json& row() const = 0;
    // The stored row with the same key, before this replay.
    virtual const std::optional<nlohmann::json>& existingRow() const = 0;
    // Whether the row (or the row it hangs from) is the user's own, not another user's that only a search or a
    // load brought; a handler that may run on such a row changes nothing of it.
    virtual bool ownRow() const = 0;
    // The stored row with the device's values of the columns the operation may write (the whole uploaded row when
    // the rule names no columns); what a handler copies elsewhere (a closed activity) starts from it.
    virtual nlohmann::json grantedRow() const = 0;

    // The generic create, update, upsert or delete of the uploaded row.
    virtual void apply(Change change) = 0;

    // Rows of any entity of the package, by key object ({"KEY": value}).
    virtual std::optional<nlohmann::json> findRow(const std::string& entity, const nlohmann::json& key) = 0;
    virtual void upsertRow(const std::string& entity, const nlohmann::json& row) = 0;
    // A row the back end makes from its own data, with the owner it gives it (a point of sale's general data on
    // its first load, owned by its territory's representative whoever asked): written only when absent, never
    // over a stored row, and without the sender's ownership check, since the sender chose nothing of it.
    virtual void placeNewRow(const std::string& entity, const nlohmann::json& row) = 0;
    virtual void deleteRow(const std::string& entity, const nlohmann::json& key) = 0;
    // Every row the back end holds of the entity (for searches).
    virtual std::vector<nlohmann::json> rows(const std::string& entity) = 0;
    // Whether the row is in the authenticated user's data.
    virtual bool isMember(const std::string& entity, const nlohmann::json& key) = 0;
    // The same for a row of another package (a point of sale of the main package, for the marketing loads).
    virtual bool isMemberOf(const std::string& package, const std::string& entity, const nlohmann::json& key) = 0;
    // Whether a row of any package is in the user's own data: in it, and not only by a search or a load.
    virtual bool isOwnOf(const std::string& package, const std::string& entity, const nlohmann::json& key) = 0;
    // The user whose own data the back end put the row into (its territory), whoever asks; none for nobody's.
    virtual std::optional<std::string> holderOf(const std::string& entity, const nlohmann::json& key) = 0;
    // Puts a row into the user's data (a load request, a search) or takes it out.
    virtual void addMembership(const std::string& entity, const nlohmann::json& key, const std::string& tag = {}) = 0;
    virtual void removeMembership(const std::string& entity, const nlohmann::json& key) = 0;
    virtual void replaceMembership(const std::string& entity, const std::string& tag,
                                   const std::vector<nlohmann::json>& keys) = 0;
    // A row a search returned to the user: a later load request of it is accepted. addMembership refuses
    // (403) a row that is neither in the user's territory nor offered; writes through this context refuse
    // rows owned by another user and changes of owner columns.
    virtual void offerLoad(const std::string& entity, const nlohmann::json& key) = 0;
    // The back end itself hands a row to the user: one it made from the user's own row (a closed visit), or one
    // the handler found the user entitled to (a notice or task on the user's pre-load list, the leads of a point
    // of sale in the user's data). No load check; recorded as a load.
    virtual void grantMembership(const std::string& entity, const nlohmann::json& key, const std::string& tag = {}) = 0;

    // A line of the record's replay log.
    virtual void log(const std::string& text) = 0;
    // A message about the object for the device (kept also when the replay succeeds).
    virtual void addLogRecord(int level, int code, const std::string& message) = 0;
};

using OperationHandler = std::function<void(ReplayContext&)>;

}  // namespace backend
