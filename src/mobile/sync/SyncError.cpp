#include "mobile/sync/SyncError.h"

#include "mobile/net/NetError.h"
#include "mobile/sync/SyncTypes.h"
#include "mobile/sync/wire/WireError.h"

namespace mobile::sync {

SynchronizationError::SynchronizationError(Kind kind, int code, std::string message, int serverCode)
    : PersistenceError(code, std::move(message), {std::to_string(serverCode)}), kind_(kind), serverCode_(serverCode) {}

std::unique_ptr<SynchronizationError> translateFailure(const std::exception& e) {
    using Kind = SynchronizationError::Kind;
    if (auto s = dynamic_cast<const SynchronizationError*>(&e)) return std::make_unique<SynchronizationError>(*s);
    if (auto n = dynamic_cast<const net::NetError*>(&e)) {
        switch (n->kind()) {
            case net::NetError::Kind::Timeout:
                return std::make_unique<SynchronizationError>(Kind::Timeout, errc::kTimeout, n->what());
            case net::NetError::Kind::TlsHandshake:
            case net::NetError::Kind::TlsVerification:
                return std::make_unique<SynchronizationError>(Kind::Trust, errc::kTrust, n->what());
            case net::NetError::Kind::Canceled:
                return std::make_unique<SynchronizationError>(Kind::Cancelled, errc::kCancelled, n->what());
            case net::NetError::Kind::InvalidUrl:
            case net::NetError::Kind::PlainTextRefused:
                return std::make_unique<SynchronizationError>(Kind::Trust, errc::kTrust, n->what());
            default:
                return std::make_unique<SynchronizationError>(Kind::Network, errc::kNetwork, n->what());
        }
    }
    if (auto s = dynamic_cast<const wire::ServerError*>(&e)) {
        const int code = s->code();
        if (code == wire::ErrorCode::RegistrationRefused)
            return std::make_unique<SynchronizationError>(Kind::RegistrationRefused, errc::kRegistrationRefused, s->what(), code);
        if (code == wire::ErrorCode::Unauthorized)
            return std::make_unique<SynchronizationError>(Kind::Credentials, errc::kCredentials, s->what(), code);
        if (code == wire::ErrorCode::Unavailable)
            return std::make_unique<SynchronizationError>(Kind::Busy, errc::kBusy, s->what(), code);
        return std::make_unique<SynchronizationError>(Kind::Server, errc::kServer, s->what(), code);
    }
    if (auto w = dynamic_cast<const wire::WireError*>(&e))
        return std::make_unique<SynchronizationError>(Kind::Malformed, errc::kMalformed, w->what());
    return nullptr;
}

int connectionStatusFor(const SynchronizationError& e) {
    using Kind = SynchronizationError::Kind;
    switch (e.kind()) {
        case Kind::Network:
        case Kind::Timeout:
            return ConnectionStatus::kDisconnected;
        case Kind::Busy:
            return ConnectionStatus::kWaiting;
        case Kind::Cancelled:
        case Kind::NoApplication:
        case Kind::NotRegistered:
            return 0;
        default:
            return ConnectionStatus::kError;
    }
}

}  // namespace mobile::sync
