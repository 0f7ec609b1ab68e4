#pragma once
#include "foundation/Notification.h"
#include "foundation/ObserverToken.h"

#include <QObject>

#include <functional>
#include <memory>

namespace foundation {

// Named notifications delivered to registered observers. A registration ends when its token is destroyed or
// its owner QObject is destroyed, whichever comes first; once ended its callback never starts again and, when
// it ended on another thread, a call still running has returned. Because ending waits for running calls, a
// callback must not itself wait for a thread that may end its registration (a callback on a background thread
// that calls mainSync while the main thread destroys its owner would wait forever): post to the main thread
// without waiting instead. The owner's `destroyed` comes only after its subclass members are gone: an owner whose
// callback uses its own members from other threads should reset its token first thing in its destructor.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide centre; tests may install their own.
    static NotificationCenter& defaultCenter();
    static std::shared_ptr<NotificationCenter> defaultCenterShared();
    static void setDefaultCenter(std::shared_ptr<NotificationCenter> center);

    // An empty name observes every notification; a null object observes every sender.
    [[nodiscard]] ObserverToken addObserver(const QString& name, const void* object, QObject* owner, Callback callback);

    // Calls the matching observers on the calling thread, in the order they were added.
    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);
    // Posts on the main thread. With waitUntilDone it returns after the observers ran (inline when called on the
    // main thread); without, the post is queued, also when called on the main thread.
    void postOnMainThread(const QString& name, const void* object, const QVariantMap& userInfo, bool waitUntilDone);

    std::size_t observerCount() const;

    struct Registry;

private:
    std::shared_ptr<Registry> registry_;
};

}  // namespace foundation
