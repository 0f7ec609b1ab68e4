#pragma once
// The password of the application's data vault. It is no built-in value: the first start makes a random one
// and keeps it in an encrypted store of its own in the data folder (owner-only files), where every later start
// finds it. Never logged, never shown.
#include "mobile/log/Secret.h"

#include <QString>

#include <optional>
#include <string>

class VaultPassword {
public:
    // Not secret: mixed into the key derivation with the vault's own random salt.
    static inline const std::string kSalt = "mirvoda.messaging.vault";

    // The password kept in `folder` (default: "<data folder>/vault-key"), made on first use. A store that is there
    // and cannot be opened (its key went with the key folder) is set aside and a new password made: `lost` is then
    // set, and the vault the old one opened is lost with it. Raises std::runtime_error when the new one cannot be
    // kept.
    static mobile::Secret obtain(const QString& folder = {}, bool* lost = nullptr);
    // The password kept in `folder`, changing nothing: none when there is no store, it cannot be opened or holds
    // none. For a start that only looks, before the user has said whether anything may go.
    static std::optional<mobile::Secret> kept(const QString& folder = {});
};
