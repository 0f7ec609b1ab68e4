#include "foundation/Timer.h"

#include "foundation/CallGuard.h"
#include "foundation/Dispatch.h"

#include <mutex>

namespace foundation {

struct Timer::State : std::enable_shared_from_this<Timer::State> {
    mobile::Duration interval{};
    bool repeats = false;
    Callback callback;
    std::shared_ptr<mobile::Clock> clock;
    CallGuard guard;

    mutable std::mutex mutex;
    mobile::TimerId clockTimer = 0;
    mobile::SystemTime fireDate;
    bool deliveryQueued = false;
    QMetaObject::Connection ownerConnection;

    void schedule() {
        std::lock_guard lock(mutex);
        if (!guard.isOpen()) return;
        clockTimer = clock->schedule(fireDate, [self = shared_from_this()] { self->due(); });
    }

    // On the clock's thread.
    void due() {
        {
            std::lock_guard lock(mutex);
            if (!guard.isOpen()) return;
            clockTimer = 0;
            if (repeats) {
                // Next beat from the planned one, skipping beats the clock is already past (no burst of catch-up).
                const auto now = clock->now();
                do fireDate += interval;
                while (fireDate <= now);
                clockTimer = clock->schedule(fireDate, [self = shared_from_this()] { self->due(); });
            }
            // While the main thread has not run the last beat yet, further beats coalesce with it.
            if (deliveryQueued) return;
            deliveryQueued = true;
        }
        if (isMainThread())
            deliver();
        else
            mainAsync([self = shared_from_this()] { self->deliver(); });
    }

    // On the main thread.
    void deliver() {
        {
            std::lock_guard lock(mutex);
            deliveryQueued = false;
        }
        guard.run(callback);
        if (!repeats) invalidate();
    }

    void invalidate() {
        guard.close();
        mobile::TimerId pending = 0;
        QMetaObject::Connection connection;
        {
            std::lock_guard lock(mutex);
            pending = std::exchange(clockTimer, 0);
            connection = std::exchange(ownerConnection, {});
        }
        // Outside the lock: a system clock's cancel waits for a due() that may be waiting for this lock.
        if (pending) clock->cancel(pending);
        if (connection) QObject::disconnect(connection);
    }
};

namespace {
namespace FILE_LOCAL {

std::shared_ptr<Timer::State> start(mobile::Duration interval, bool repeats, QObject* owner, Timer::Callback callback) {
    auto state = std::make_shared<Timer::State>();
    // A repeating timer without a period would spin the clock forever.
    state->interval = repeats ? std::max(interval, mobile::Duration(1)) : std::max(interval, mobile::Duration(0));
    state->repeats = repeats;
    state->callback = std::move(callback);
    state->clock = mobile::Clock::currentShared();
    state->fireDate = state->clock->now() + state->interval;
    if (owner) {
        std::weak_ptr<Timer::State> weak = state;
        auto connection = QObject::connect(owner, &QObject::destroyed, [weak] {
            if (auto s = weak.lock()) s->invalidate();
        });
        std::lock_guard lock(state->mutex);
        state->ownerConnection = connection;
    }
    state->schedule();
    return state;
}

}  // namespace FILE_LOCAL
}  // namespace

Timer::Timer(mobile::Duration interval, bool repeats, QObject* owner, Callback callback)
    : state_(FILE_LOCAL::start(interval, repeats, owner, std::move(callback))) {}

Timer::~Timer() { state_->invalidate(); }

std::unique_ptr<Timer> Timer::scheduledTimer(mobile::Duration interval, bool repeats, QObject* owner, Callback callback) {
    return std::make_unique<Timer>(interval, repeats, owner, std::move(callback));
}

void Timer::singleShot(mobile::Duration interval, QObject* owner, Callback callback) {
    // The clock's pending callback keeps the state alive until it fires.
    FILE_LOCAL::start(interval, false, owner, std::move(callback));
}

void Timer::invalidate() { state_->invalidate(); }

bool Timer::isValid() const { return state_->guard.isOpen(); }

mobile::SystemTime Timer::fireDate() const {
    std::lock_guard lock(state_->mutex);
    return state_->fireDate;
}

mobile::Duration Timer::timeInterval() const { return state_->interval; }

}  // namespace foundation
