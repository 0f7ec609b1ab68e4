/*
 * Builds each key generator on first request from the first package class of the matching kind,
 * and returns that same object afterwards.
 */
#include "mobile/keygen/KeyGenerators.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/PackageMetaData.h"

namespace mobile {

namespace {
const EntityMetaData& keyClass(const PackageMetaData& package, ClassKind kind) {
    for (const EntityMetaData* e : package.entities())
        if (e->kind() == kind) return *e;
    throw PersistenceError(errc::kSql, "the package has no key generator class", {package.identity().prefix});
}
}  // namespace

ServerKeyGenerator& KeyGenerators::server() {
    // The table is resolved before emplace runs, so a throw leaves the optional empty and the next
    // call tries again.
    if (!server_) server_.emplace(KeyRangeTable::from(keyClass(package_, ClassKind::ServerKeyGenerator)));
    return *server_;
}

LocalKeyGenerator& KeyGenerators::local() {
    if (!local_) local_.emplace(KeyRangeTable::from(keyClass(package_, ClassKind::LocalKeyGenerator)));
    return *local_;
}

}  // namespace mobile
