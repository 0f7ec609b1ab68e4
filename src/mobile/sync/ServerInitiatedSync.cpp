#include "mobile/sync/ServerInitiatedSync.h"

#include "mobile/log/Logger.h"
#include "mobile/meta/PackageMetaData.h"
#include "mobile/sync/PackageClient.h"

#include <algorithm>

namespace mobile::sync {

ServerInitiatedSync::~ServerInitiatedSync() { stop(); }

void ServerInitiatedSync::start() {
    TimerId pending = 0;
    {
        std::lock_guard lock(mutex_);
        if (started_) {
            // Already running: the settings may have changed, so the next check is worked out again.
            pending = timer_;
            timer_ = 0;
        } else {
            started_ = true;
            clock_ = Clock::currentShared();
            lastCheck_.clear();
        }
        ++generation_;
    }
    if (pending) clock_->cancel(pending);
    scheduleNext();
}

void ServerInitiatedSync::stop() {
    TimerId timer = 0;
    std::shared_ptr<Clock> clock;
    {
        std::lock_guard lock(mutex_);
        if (!started_) return;
        started_ = false;
        ++generation_;
        timer = timer_;
        timer_ = 0;
        clock = clock_;
    }
    if (timer && clock) clock->cancel(timer);
}

bool ServerInitiatedSync::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void ServerInitiatedSync::scheduleNext() {
    auto client = client_.lock();
    if (!client) return;
    std::vector<SisSetting> settings;
    try {
        settings = client->sisSettings();
    } catch (const std::exception& e) {
        MLOG_WARN("server-initiated settings of %@ unreadable: %@", client->package().identity().package, e.what());
    }
    std::lock_guard lock(mutex_);
    if (!started_) return;
    const SystemTime now = clock_->now();
    SystemTime next = now + kIdleCheck;
    for (const auto& s : settings) {
        if (!s.enable || s.interval <= 0) continue;
        auto [it, fresh] = lastCheck_.emplace(s.group, now);
        next = std::min(next, it->second + std::chrono::minutes(s.interval));
    }
    const std::uint64_t generation = generation_;
    std::weak_ptr<PackageClient> weak = client_;
    ServerInitiatedSync* self = this;
    // The callback reaches this object only through its client, which owns it and stops it before it goes.
    timer_ = clock_->schedule(next, [weak, self, generation] {
        if (auto c = weak.lock()) self->tick(generation);
    });
}

void ServerInitiatedSync::tick(std::uint64_t generation) {
    auto client = client_.lock();
    if (!client) return;
    std::vector<std::string> due;
    {
        std::lock_guard lock(mutex_);
        if (!started_ || generation != generation_) return;
        timer_ = 0;
    }
    std::vector<SisSetting> settings;
    try {
        settings = client->sisSettings();
    } catch (const std::exception&) {
    }
    {
        std::lock_guard lock(mutex_);
        const SystemTime now = clock_->now();
        for (const auto& s : settings) {
            if (!s.enable || s.interval <= 0) continue;
            auto [it, fresh] = lastCheck_.emplace(s.group, now);
            if (!fresh && it->second + std::chrono::minutes(s.interval) <= now) {
                due.push_back(s.group);
                it->second = now;
            }
        }
    }
    if (!due.empty()) client->checkServerChangesInBackground(due);
    // The message queue rides on the same polls.
    if (client->queueConnection()->listening() && client->application()) {
        try {
            client->queueConnection()->poll();
        } catch (const std::exception& e) {
            MLOG_WARN("messages of %@ not polled: %@", client->package().identity().package, e.what());
        }
    }
    scheduleNext();
}

}  // namespace mobile::sync
