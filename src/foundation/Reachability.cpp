#include "foundation/Reachability.h"

#include "foundation/Dispatch.h"
#include "mobile/log/Logger.h"

#include <atomic>

namespace foundation {

namespace {
namespace FILE_LOCAL {

std::optional<NetworkStatus> fromEnvironment() {
    const QByteArray value = qgetenv("MIRVODA_REACHABILITY").trimmed().toLower();
    if (value == "none") return NetworkStatus::NotReachable;
    if (value == "wifi") return NetworkStatus::ReachableViaWiFi;
    if (value == "wwan") return NetworkStatus::ReachableViaWWAN;
    return std::nullopt;
}

std::atomic<Reachability*>& sharedInstance() {
    static std::atomic<Reachability*> instance{nullptr};
    return instance;
}

}  // namespace FILE_LOCAL
}  // namespace

Reachability::Reachability(std::shared_ptr<NotificationCenter> center, QObject* parent)
    : QObject(parent), center_(center ? std::move(center) : NotificationCenter::defaultCenterShared()) {
    if (auto forced = FILE_LOCAL::fromEnvironment()) override_ = static_cast<int>(*forced);
    // One backend serves every instance; loading it again is harmless.
    if (QNetworkInformation::instance() ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        auto* info = QNetworkInformation::instance();
        connect(info, &QNetworkInformation::reachabilityChanged, this, &Reachability::systemChanged);
        connect(info, &QNetworkInformation::transportMediumChanged, this, &Reachability::systemChanged);
        system_ = static_cast<int>(statusFrom(info->reachability(), info->transportMedium()));
    }
    published_ = static_cast<int>(currentReachabilityStatus());
}

Reachability::~Reachability() = default;

Reachability& Reachability::shared() {
    auto& instance = FILE_LOCAL::sharedInstance();
    if (Reachability* made = instance.load(std::memory_order_acquire)) return *made;
    // Only the main thread makes it, one caller after another: a thread waiting here holds nothing the main thread
    // could be waiting for, so one made ahead there (prepareShared) and one asked for here never block each other.
    mainSync([&instance] {
        if (!instance.load(std::memory_order_relaxed)) instance.store(new Reachability(), std::memory_order_release);
    });
    return *instance.load(std::memory_order_acquire);
}

void Reachability::prepareShared() {
    if (FILE_LOCAL::sharedInstance().load(std::memory_order_acquire)) return;
    mainAsync([] { shared(); });
}

NetworkStatus Reachability::statusFrom(QNetworkInformation::Reachability reachability,
                                       QNetworkInformation::TransportMedium medium) {
    using R = QNetworkInformation::Reachability;
    switch (reachability) {
        case R::Disconnected:
            return NetworkStatus::NotReachable;
        case R::Unknown:
            return NetworkStatus::ReachableViaWiFi;  // cannot tell: do not block the user
        // A network without a way to the internet may still hold the middleware server: let the exchange try.
        case R::Local:
        case R::Site:
        case R::Online:
            break;
    }
    return medium == QNetworkInformation::TransportMedium::Cellular ? NetworkStatus::ReachableViaWWAN
                                                                    : NetworkStatus::ReachableViaWiFi;
}

NetworkStatus Reachability::currentReachabilityStatus() const {
    const int forced = override_.load();
    return static_cast<NetworkStatus>(forced >= 0 ? forced : system_.load());
}

void Reachability::setOverride(std::optional<NetworkStatus> status) {
    override_ = status ? static_cast<int>(*status) : -1;
    publish();
}

void Reachability::systemChanged() {
    if (auto* info = QNetworkInformation::instance())
        system_ = static_cast<int>(statusFrom(info->reachability(), info->transportMedium()));
    publish();
}

void Reachability::publish() {
    const int now = static_cast<int>(currentReachabilityStatus());
    if (published_.exchange(now) == now) return;
    MLOG_INFO("Cambio de red: %d", now);
    center_->postOnMainThread(kReachabilityChangedNotification, this, {}, false);
}

}  // namespace foundation
