#pragma once
// A server that is busy answers at once, having done nothing ("busy, retry later", 503 with code Busy and
// Retry-After): the call is made again after the wait it asked for, backing off with jitter, for a bounded
// total wait. Every other answer, failure or not, goes to the caller as it came.
#include "mobile/core/Clock.h"
#include "mobile/sync/wire/WireError.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>

namespace mobile::wire {

template <typename Fn>
auto retryWhileBusy(Fn&& fn, std::chrono::milliseconds budget = std::chrono::seconds(180)) {
    std::chrono::milliseconds backoff(250), waited(0);
    for (;;) {
        try {
            return fn();
        } catch (const ServerError& e) {
            if (e.code() != ErrorCode::Busy || waited >= budget) throw;
            const std::chrono::milliseconds asked(std::max(0, e.retryAfterSeconds()) * 1000);
            // Up to half again at random, so that devices turned away together do not come back together.
            const auto jitter = std::chrono::milliseconds(randombytes_uniform(static_cast<std::uint32_t>(backoff.count() / 2 + 1)));
            const auto wait = std::max(asked, backoff) + jitter;
            Clock::current().sleepFor(wait);
            waited += wait;
            backoff = std::min<std::chrono::milliseconds>(backoff * 2, std::chrono::seconds(8));
        }
    }
}

}  // namespace mobile::wire
