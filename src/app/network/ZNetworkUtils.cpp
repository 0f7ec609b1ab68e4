/*
 * Answers reachability questions from replaceable process-wide sources and runs a blocking watch
 * on the same check. Each query works on its own copy of the sources, so a replacement counts from
 * the next query on. A watch covers one loss and one return, and since cancelled_ is never reset,
 * a cancelled object cannot watch again.
 */
#include "app/network/ZNetworkUtils.h"

#include "foundation/NotificationCenter.h"
#include "foundation/Reachability.h"
#include "mobile/core/Clock.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

struct Sources {
    std::shared_ptr<foundation::Reachability> internet;
    std::shared_ptr<foundation::Reachability> localWiFi;
};

std::mutex& sourcesMutex() {
    static std::mutex m;
    return m;
}

Sources& sourcesSlot() {
    static Sources sources;
    return sources;
}

foundation::NetworkStatus statusOf(const std::shared_ptr<foundation::Reachability>& injected) {
    return injected ? injected->currentReachabilityStatus() : foundation::Reachability::shared().currentReachabilityStatus();
}

// Copies under the lock, asks outside it: an injected source stays alive while it is asked.
Sources currentSources() {
    std::lock_guard lock(sourcesMutex());
    Sources sources = sourcesSlot();
    // Filled in on the copy, so the stored slot still shows that no local source was given. With
    // neither given, both stay null and statusOf() asks the shared one.
    if (!sources.localWiFi) sources.localWiFi = sources.internet;
    return sources;
}

}  // namespace FILE_LOCAL
}  // namespace

ZNetworkUtils::ZNetworkUtils(std::shared_ptr<foundation::NotificationCenter> center)
    : center_(center ? std::move(center) : foundation::NotificationCenter::defaultCenterShared()) {}

void ZNetworkUtils::setReachability(std::shared_ptr<foundation::Reachability> internet,
                                    std::shared_ptr<foundation::Reachability> localWiFi) {
    std::lock_guard lock(FILE_LOCAL::sourcesMutex());
    FILE_LOCAL::sourcesSlot() = {std::move(internet), std::move(localWiFi)};
}

bool ZNetworkUtils::checkNetwork() {
    using foundation::NetworkStatus;
    return FILE_LOCAL::statusOf(FILE_LOCAL::currentSources().internet) != NetworkStatus::NotReachable;
}

void ZNetworkUtils::prepare() {
    if (!FILE_LOCAL::currentSources().internet) foundation::Reachability::prepareShared();
}

QString ZNetworkUtils::checkNetworkConfig() {
    using foundation::NetworkStatus;
    const auto sources = FILE_LOCAL::currentSources();
    const NetworkStatus internet = FILE_LOCAL::statusOf(sources.internet);
    // The order decides the text. Local Wi-Fi wins over an internet source that reports WWAN; an
    // internet source on Wi-Fi with a local one that is not falls through to the last text.
    if (internet == NetworkStatus::NotReachable) return kSinConexion;
    if (FILE_LOCAL::statusOf(sources.localWiFi) == NetworkStatus::ReachableViaWiFi) return kConexionWifi;
    if (internet == NetworkStatus::ReachableViaWWAN) return kConexion3G4G;
    return kConConexion;
}

void ZNetworkUtils::sondeoConexion() {
    // Held for the whole watch, so a clock swapped meanwhile cannot vanish under a sleep.
    const std::shared_ptr<mobile::Clock> clock = mobile::Clock::currentShared();
    const auto interval = std::chrono::duration_cast<mobile::Duration>(kWatchInterval);

    while (checkNetwork()) {
        // Read once per step, so a cancel during a sleep takes effect when that sleep of up to 5
        // seconds ends.
        if (cancelled_) return;
        clock->sleepFor(interval);
    }
    // The loop also ends here when the loss and the cancel fall in the same sleep; nothing is
    // reported then.
    if (cancelled_) return;
    // The lock keeps the delegate alive during the call, and one already destroyed is skipped.
    if (auto delegate = delegate_.lock()) delegate->perdidaConexion();
    center_->postOnMainThread(kConnectFailureNotification, nullptr, {}, false);

    while (!checkNetwork()) {
        if (cancelled_) return;
        clock->sleepFor(interval);
    }
    if (cancelled_) return;
    center_->postOnMainThread(kConnectRecoveryNotification, nullptr, {}, false);
}

void ZNetworkUtils::sendNotification(const foundation::Notification& notification) { center_->post(notification); }
