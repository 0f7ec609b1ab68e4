#pragma once
// The one table every replayed record is decided by. An operation is accepted only when the entity's layout
// declares it (the operations the device's own model declares, see declaredOperations) on a changeable table
// that is not a value list; anything else is refused (403) before any handler runs. Who may send it:
// - by default the user whose own data holds the row (the row's owner, a row the back end assigned to the
//   user, or a point of sale the user is team leader of, and the rows that hang from such a row);
// - on a row that came into the user's data only by a search or a load (another representative's point of
//   sale), only the operations granted below: the load requests that bring the rest of that point of sale
//   and the front-change request, which goes to approval.
// What it may do: its handler, or a generic change of the columns granted below (columnGrants), whose created
// rows belong to the sender. A declared operation with neither is refused. A grant also narrows what a
// handler's generic change of the record's own row writes: the device's values of the granted columns over the
// stored row, the rest kept. Owner columns are never written from the device (WriteCheck).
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
    // The columns of the record's row the operation may write; none: the handler decides.
    std::optional<std::vector<std::string>> columns;
};

// The columns an operation writes of its own row: the generic change of a declared operation without a handler,
// or the one a handler makes of a row others hold too or whose other columns are the back end's.
struct ColumnGrant {
    const char* package;
    const char* entity;
    const char* operation;
    std::vector<std::string> columns;
    const char* why;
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
    static const std::vector<ColumnGrant>& columnGrants();

    // The rule of an operation on the table; none when a device may not send it.
    static std::optional<OperationRule> find(const RegisteredTable& table, const std::string& operation);

    // The standing of a stored row (or of the row a new row would hang from) for the user.
    static Standing standing(Database& db, const LayoutRegistry& registry, const RegisteredTable& table,
                             const nlohmann::json& row, const std::string& user);
};

}  // namespace backend
