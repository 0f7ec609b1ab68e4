#pragma once
#include "foundation/NotificationCenter.h"

#include <QNetworkInformation>
#include <QObject>

#include <atomic>
#include <memory>
#include <optional>

namespace foundation {

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

inline const QString kReachabilityChangedNotification = QStringLiteral("kReachabilityChangedNotification");

// Whether the back end can be reached, from the system's network information. When the system cannot tell (no
// network manager, as on build machines) the network counts as reachable over WiFi. Tests set an override.
// Every change of the answer posts kReachabilityChangedNotification (object: this) on the main thread.
class Reachability : public QObject {
    Q_OBJECT
public:
    // The environment variable MIRVODA_REACHABILITY ("none", "wifi", "wwan") sets an initial override, so that
    // a whole application run can be started offline.
    explicit Reachability(std::shared_ptr<NotificationCenter> center = {}, QObject* parent = nullptr);
    ~Reachability() override;

    // The process-wide instance, made on the main thread on first use.
    static Reachability& shared();
    // Has the main thread make the shared one on a later turn, without waiting for it.
    static void prepareShared();

    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }

    // A fixed answer in place of the system's; nullopt goes back to the system's.
    void setOverride(std::optional<NetworkStatus> status);

    // The answer for what the system reports.
    static NetworkStatus statusFrom(QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);

private:
    void systemChanged();
    void publish();

    std::shared_ptr<NotificationCenter> center_;
    std::atomic<int> system_{static_cast<int>(NetworkStatus::ReachableViaWiFi)};
    std::atomic<int> override_{-1};
    std::atomic<int> published_{-1};
};

}  // namespace foundation
