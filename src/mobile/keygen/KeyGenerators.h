#pragma once
// The two generators of one package database, made from its key-generator classes on first use.
#include "mobile/keygen/LocalKeyGenerator.h"
#include "mobile/keygen/ServerKeyGenerator.h"
#include "mobile/meta/PackageMetaData.h"

#include <optional>

namespace mobile {

class KeyGenerators {
public:
    explicit KeyGenerators(const PackageMetaData& package) : package_(package) {}

    ServerKeyGenerator& server();
    LocalKeyGenerator& local();
    void invalidate() {
        if (server_) server_->invalidate();
        if (local_) local_->invalidate();
    }

private:
    const PackageMetaData& package_;
    std::optional<ServerKeyGenerator> server_;
    std::optional<LocalKeyGenerator> local_;
};

}  // namespace mobile
