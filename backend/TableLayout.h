#pragma once
// The back end's description of one synchronized table of a package: its columns with their declared SQL
// types, its key, its synchronization group, and whose rows a device may see. Layouts are registered by
// whoever knows the package metadata; everything the server does with a table (its SQL, the checks of
// uploaded rows, the membership of rows in a device's data) is derived from them.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace backend {

class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const std::string& message) : std::runtime_error(message) {}
};

struct ColumnLayout {
    std::string name;     // attribute name, also the member name on the wire ("PDV_KEY")
    std::string sqlType;  // as declared ("varchar(10)", "decimal(28,8)", "date", ...)
    bool nullable = true;
};

// Rows belong to the user named in a column; the device's synchronization parameter of that name must
// name its own authenticated user.
struct UserFilter {
    std::string column;
    std::string parameter = "SyncpUserid";
};

// A further equality filter whose value the device chooses with a synchronization parameter.
struct FilterParameter {
    std::string parameter;
    std::string column;
};

// Rows belong to whoever sees their parent row: child column -> parent key column.
struct ParentLink {
    std::string entity;
    std::vector<std::pair<std::string, std::string>> columns;
};

// An operation the device's model declares on a changeable entity, under the name its replay records carry:
// a named back-end operation, or "create", "update", "delete" for the generic change of that kind, or "" for a
// composite root that carries only its children's changes.
struct DeclaredOperation {
    enum class Kind { Create, Update, Delete };
    std::string name;
    Kind kind = Kind::Update;
    // The columns a generic change may write when no handler takes the operation; none: no generic change.
    std::optional<std::vector<std::string>> writes;
};

struct TableLayout {
    enum class Access {
        Shared,     // every user sees every row (value lists)
        PerUser,    // rows whose user column names the user
        ViaParent,  // rows whose parent row the user sees
        OnRequest,  // only rows a load request or a search put into the user's data
    };

    std::string package;  // "MIRVO"
    std::string entity;   // "PDV_HEAD"
    std::string table;    // "mirvo_1_0_pdv_head"
    std::string group;    // "SyncGrpPdvData"
    std::vector<ColumnLayout> columns;
    std::vector<std::string> keyColumns;
    std::optional<UserFilter> userFilter;
    std::optional<ParentLink> parent;
    std::vector<FilterParameter> filters;
    bool changeable = false;     // devices may create, update and delete rows
    bool onRequestOnly = false;  // without user filter or parent: rows reach users only on request
    // What a device may send for this entity; nothing else is replayed.
    std::vector<DeclaredOperation> operations;

    // Rows that a load request or a search adds for a user count in every kind but Shared.
    Access access() const;
    const ColumnLayout* column(const std::string& name) const;
    const DeclaredOperation* operation(const std::string& name) const;

    // Names are identifiers ([A-Za-z_][A-Za-z0-9_]*), types known, keys and filters name columns.
    // Throws LayoutError naming the fault.
    void validate() const;

    nlohmann::json toJson() const;
    static TableLayout fromJson(const nlohmann::json& j);
};

bool isIdentifier(const std::string& name);

}  // namespace backend
