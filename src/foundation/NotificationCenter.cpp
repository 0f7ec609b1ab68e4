#include "foundation/NotificationCenter.h"

#include "foundation/CallGuard.h"
#include "foundation/Dispatch.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace foundation {

// The registry is declared in the header, so the types it holds cannot be in the file's unique namespace.
struct NotificationCenter::Registry {
    struct Registration {
        QString name;
        const void* object = nullptr;
        NotificationCenter::Callback callback;
        CallGuard guard;
        std::mutex connectionMutex;
        QMetaObject::Connection ownerConnection;

        bool matches(const Notification& n) const {
            return (name.isEmpty() || name == n.name) && (!object || object == n.object);
        }
    };

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Registration>> registrations;

    void remove(const Registration* registration) {
        std::lock_guard lock(mutex);
        registrations.erase(
            std::remove_if(registrations.begin(), registrations.end(), [&](const auto& r) { return r.get() == registration; }),
            registrations.end());
    }

    static void deliver(const std::shared_ptr<Registry>& registry, const Notification& notification) {
        std::vector<std::shared_ptr<Registration>> matching;
        {
            std::lock_guard lock(registry->mutex);
            for (const auto& r : registry->registrations)
                if (r->matches(notification)) matching.push_back(r);
        }
        // The snapshot keeps each registration alive; its guard decides whether it may still be called.
        for (const auto& r : matching) r->guard.run([&] { r->callback(notification); });
    }
};

namespace {
namespace FILE_LOCAL {

using Registration = NotificationCenter::Registry::Registration;

// Ends a registration: no new call starts, calls on other threads are waited for, the owner is let go.
void endRegistration(const std::weak_ptr<NotificationCenter::Registry>& weakRegistry,
                     const std::shared_ptr<Registration>& registration) {
    registration->guard.close();
    if (auto registry = weakRegistry.lock()) registry->remove(registration.get());
    QMetaObject::Connection connection;
    {
        std::lock_guard lock(registration->connectionMutex);
        connection = std::exchange(registration->ownerConnection, {});
    }
    if (connection) QObject::disconnect(connection);
}

std::mutex& defaultCenterMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<NotificationCenter>& defaultCenterSlot() {
    static std::shared_ptr<NotificationCenter> slot;
    return slot;
}

}  // namespace FILE_LOCAL
}  // namespace

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::~NotificationCenter() {
    std::vector<std::shared_ptr<Registry::Registration>> remaining;
    {
        std::lock_guard lock(registry_->mutex);
        remaining.swap(registry_->registrations);
    }
    for (const auto& r : remaining) FILE_LOCAL::endRegistration({}, r);
}

NotificationCenter& NotificationCenter::defaultCenter() { return *defaultCenterShared(); }

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenterShared() {
    std::lock_guard lock(FILE_LOCAL::defaultCenterMutex());
    auto& slot = FILE_LOCAL::defaultCenterSlot();
    if (!slot) slot = std::make_shared<NotificationCenter>();
    return slot;
}

void NotificationCenter::setDefaultCenter(std::shared_ptr<NotificationCenter> center) {
    std::lock_guard lock(FILE_LOCAL::defaultCenterMutex());
    FILE_LOCAL::defaultCenterSlot() = std::move(center);
}

ObserverToken NotificationCenter::addObserver(const QString& name, const void* object, QObject* owner, Callback callback) {
    auto registration = std::make_shared<Registry::Registration>();
    registration->name = name;
    registration->object = object;
    registration->callback = std::move(callback);
    std::weak_ptr<Registry> weakRegistry = registry_;
    {
        std::lock_guard lock(registry_->mutex);
        registry_->registrations.push_back(registration);
    }
    if (owner) {
        std::weak_ptr<Registry::Registration> weakRegistration = registration;
        // Direct: runs on the thread that destroys the owner, while its QObject part still exists.
        auto connection = QObject::connect(owner, &QObject::destroyed, [weakRegistry, weakRegistration] {
            if (auto r = weakRegistration.lock()) FILE_LOCAL::endRegistration(weakRegistry, r);
        });
        std::lock_guard lock(registration->connectionMutex);
        registration->ownerConnection = connection;
    }
    return ObserverToken([weakRegistry, registration] { FILE_LOCAL::endRegistration(weakRegistry, registration); },
                         owner != nullptr);
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo) {
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) { Registry::deliver(registry_, notification); }

void NotificationCenter::postOnMainThread(const QString& name, const void* object, const QVariantMap& userInfo,
                                          bool waitUntilDone) {
    Notification notification{name, object, userInfo};
    if (waitUntilDone) {
        mainSync([&] { Registry::deliver(registry_, notification); });
        return;
    }
    mainAsync([registry = registry_, notification] { Registry::deliver(registry, notification); });
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(registry_->mutex);
    return registry_->registrations.size();
}

}  // namespace foundation
