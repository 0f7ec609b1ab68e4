#pragma once
// A server that is busy answers at once, having done nothing ("busy, retry later", 503 with code Busy and
// Retry-After): the call is made again after the wait it asked for, backing off with jitter, for a bounded
// total wait. A TLS handshake that failed is tried a few times more. Every other answer, failure or not,
// goes to the caller as it came.
#include "mobile/core/Clock.h"
#include "mobile/net/NetError.h"
#include "mobile/sync/wire/WireError.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>

namespace mobile::wire {

template <typename Fn>
auto retryWhileBusy(Fn&& fn, std::chrono::milliseconds budget = std::chrono::seconds(600)) {
    std::chrono::milliseconds backoff(250), waited(0);
    int handshakes = 0;
    auto pause = [&](std::chrono::milliseconds asked) {
        // Up to half again at random, so that devices turned away together do not come back together.
        const auto jitter = std::chrono::milliseconds(randombytes_uniform(static_cast<std::uint32_t>(backoff.count() / 2 + 1)));
        const auto wait = std::max(asked, backoff) + jitter;
        Clock::current().sleepFor(wait);
        waited += wait;
        backoff = std::min<std::chrono::milliseconds>(backoff * 2, std::chrono::seconds(8));
    };
    for (;;) {
        try {
            return fn();
        } catch (const ServerError& e) {
            if (e.code() != ErrorCode::Busy || waited >= budget) throw;
            pause(std::chrono::milliseconds(std::max(0, e.retryAfterSeconds()) * 1000));
        } catch (const net::NetError& e) {
            // A server too busy to finish the TLS handshake in time took nothing of the request: a few more
            // tries. (A refused connection or an untrusted certificate is not retried.)
            if (e.kind() != net::NetError::Kind::TlsHandshake || ++handshakes > 3) throw;
            pause(std::chrono::milliseconds(0));
        }
    }
}

}  // namespace mobile::wire
