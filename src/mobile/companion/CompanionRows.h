#pragma once
// What the synchronization client uploads of a package besides its replay queue, read from the
// package's companion tables through the metadata (no generated class needed):
//
//   pullQueryRows            every row of every pull query ("<E>_pull_pq"): entity E, the parameter's
//                            name (SyncpUserid, pUserId), user name, value, id, remote id
//   synchronizationParameters  per synchronized entity, the value of its parameter in force for the
//                            current synchronization user (the stored row's, else the default a new
//                            object would record), as the pull query receives it at save
//   personalizationKeys      the personalization keys as name and value, without the password
//
// The server-initiated subscription rows come from SisSubscriptionGroup::rows.
#include "mobile/db/Database.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

struct PullQueryRow {
    std::string entity;     // "PDV_HEAD"
    std::string parameter;  // "SyncpUserid"
    std::optional<std::string> username;
    std::optional<std::string> value;
    std::optional<std::string> remoteId;
    std::int64_t id = 0;
};

struct EntityParameter {
    std::string entity;     // "PDV_HEAD"
    std::string parameter;  // "SyncpUserid"
    std::optional<std::string> value;
    bool userDefined = false;
};

class CompanionRows {
public:
    static std::vector<PullQueryRow> pullQueryRows(const std::shared_ptr<Database>& db);
    static std::vector<EntityParameter> synchronizationParameters(const std::shared_ptr<Database>& db);
    static std::map<std::string, std::string> personalizationKeys(const std::shared_ptr<Database>& db);
    // The entities of the package that have companions, in registration order.
    static std::vector<std::string> synchronizedEntities(const PackageMetaData& package);
};

}  // namespace mobile
