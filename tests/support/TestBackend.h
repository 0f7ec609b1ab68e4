#pragma once
// A back end's configuration for tests: its own data folder, and password hashing as cheap as the
// cryptography library allows (the real cost only slows the suites down).
#include "backend/Backend.h"

#include <sodium.h>

#include <filesystem>
#include <stdexcept>

namespace testsupport {

inline backend::BackendConfig testBackendConfig(const std::filesystem::path& dataDir) {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    backend::BackendConfig config;
    config.dataDir = dataDir;
    config.hashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.hashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    return config;
}

}  // namespace testsupport
