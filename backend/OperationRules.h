#pragma once
// The one table every replayed record is decided by. An operation is accepted only when the entity's layout
// declares it (the operations the device's own model declares, see declaredOperations) on a changeable table
// that is not a value list; anything else is refused (403) before any handler runs. Who may send it:
// - by default the user whose own data holds the row (the row's owner, a row the back end assigned to the
//   user, or a point of sale the user is team leader of, and the rows that hang from such a row);
// - on a row that came into the user's data only by a search or a load (another representative's point of
//   sale), only the operations granted below: the load requests that bring the rest of that point of sale
//   and the front-change request, which goes to approval.
// Which columns: the handler's own, else every column of the layout but the owner columns (WriteCheck).
#include "backend/LayoutRegistry.h"
#include "backend/Membership.h"
#include "backend/Sqlite.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace backend {

enum class Reach {
    OwnRows,     // rows of the user's own data
    LoadedRows,  // also rows of another user's point of sale that a search or a load brought
};

struct OperationRule {
    DeclaredOperation operation;
    Reach reach = Reach::OwnRows;
};

// An operation that may also be sent on a row the user only holds by a search or a load.
struct LoadedRowGrant {
    const char* package;
    const char* entity;
    const char* operation;
    const char* why;
};

// How a row stands in a user's data.
enum class Standing {
    Outside,  // not in the user's data
    Loaded,   // only by a search or a load (the membership tags "load" and "search")
    Own,
};

class OperationRules {
public:
    static const std::vector<LoadedRowGrant>& loadedRowGrants();

    // The rule of an operation on the table; none when a device may not send it.
    static std::optional<OperationRule> find(const RegisteredTable& table, const std::string& operation);

    // The standing of a stored row (or of the row a new row would hang from) for the user.
    static Standing standing(Database& db, const LayoutRegistry& registry, const RegisteredTable& table,
                             const nlohmann::json& row, const std::string& user);
};

}  // namespace backend
