#pragma once
// What a download runs for one table and viewer: the query of the viewer's rows and the digest of the rule they are
// read by. For a viewer without filter values the user is the only thing that differs from one viewer to the next,
// and only as a bound value: the query's text and the digest's start are the table's, made once when it is
// registered, instead of again for every table of every download.
#include "backend/LayoutRegistry.h"
#include "backend/Membership.h"
#include "backend/Sqlite.h"

#include <cstdint>
#include <optional>
#include <string>

namespace backend {

class DownloadQuery {
public:
    // Made for a stand-in user: fails where a part would bind more than the user.
    static RegisteredTable::DownloadSql keptFor(const RegisteredTable& table);
    // The digest of what decides which rows of the table are the viewer's: its layout and its condition with the
    // values bound. The device's rows of the table are compared only with those read under the same one.
    static std::string ruleDigest(const RegisteredTable& table, const Viewer& viewer);
    // The viewer's rows, bound: key, version, then the columns as the table's select list; only those of a version
    // above `newerThan` when one is given.
    static Statement rows(Database& reader, const RegisteredTable& table, const Viewer& viewer,
                          std::optional<std::int64_t> newerThan);
};

}  // namespace backend
