#pragma once
// The password of the application's data vault. It is no built-in value: the first start makes a random one
// and keeps it in an encrypted store of its own in the data folder (owner-only files), where every later start
// finds it. Never logged, never shown.
#include "mobile/log/Secret.h"

#include <QString>

#include <string>

class VaultPassword {
public:
    // Not secret: mixed into the key derivation with the vault's own random salt.
    static inline const std::string kSalt = "mirvoda.messaging.vault";

    // The password kept in `folder` (default: "<data folder>/vault-key"), made on first use. Raises
    // std::runtime_error when it can be neither read nor kept.
    static mobile::Secret obtain(const QString& folder = {});
};
