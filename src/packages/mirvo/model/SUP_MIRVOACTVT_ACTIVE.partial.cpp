// The planner's name filters of SUP_MIRVOACTVT_ACTIVE (declared by the member lines of actvt_active.mbo).
#include "SUP_MIRVOACTVT_ACTIVE.h"

#include "mobile/entity/Finder.h"

mobile::ObjectList<SUP_MIRVOACTVT_ACTIVE> SUP_MIRVOACTVT_ACTIVE::findByPdvName(const std::string& name,
                                                                               const std::string& status) {
    return findByStatusAndPdvName(status, name);
}

mobile::ObjectList<SUP_MIRVOACTVT_ACTIVE> SUP_MIRVOACTVT_ACTIVE::findByPdvName(const std::string& name, const std::string& status,
                                                                               std::int32_t skip, std::int32_t take) {
    return findByStatusAndPdvName(status, name, skip, take);
}

mobile::ObjectList<SUP_MIRVOACTVT_ACTIVE> SUP_MIRVOACTVT_ACTIVE::findByResellerName(const std::string& name,
                                                                                    const std::string& status) {
    return findByResellerName(name, status, 0, mobile::Finder::kAll);
}

// Activities with the status whose partner is a visible distributor whose name matches the pattern. The
// distributors' table comes with their own model; until it is in the database the statement fails to
// prepare and the error reaches the caller.
mobile::ObjectList<SUP_MIRVOACTVT_ACTIVE> SUP_MIRVOACTVT_ACTIVE::findByResellerName(const std::string& name,
                                                                                    const std::string& status, std::int32_t skip,
                                                                                    std::int32_t take) {
    static const std::string kSql =
        "select" + metaData().sql().selectText +
        " where x.\"n\" = ? AND x.\"l\" in ( SELECT y.\"a\" FROM \"mirvo_1_0_reseller\" y where "
        "(((y.\"pending\" = 1 or not exists (select y_os.\"j\" from \"mirvo_1_0_reseller_os\" y_os where y_os.\"j\" = y.\"j\"))) "
        "and ((x.\"pending\" = 1 or not exists (select x_os.\"z\" from \"mirvo_1_0_actvt_active_os\" x_os where x_os.\"z\" = "
        "x.\"z\")))) "
        "and ( y.\"b\" like ? ))";
    return mobile::Finder::list<SUP_MIRVOACTVT_ACTIVE>(currentDatabase(), kSql, {mobile::Value(status), mobile::Value(name)},
                                                       "findByResellerName", skip, take);
}
