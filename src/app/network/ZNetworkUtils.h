#pragma once
// Whether and how the device reaches the network, asked before every exchange with the server, and a watch
// loop that reports the loss and the return of the connection.
#include "foundation/Notification.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

namespace foundation {
class NotificationCenter;
class Reachability;
}  // namespace foundation

// Told by the watch loop when the connection is lost (on the loop's thread).
class ZNetworkUtilsProtocol {
public:
    virtual ~ZNetworkUtilsProtocol() = default;
    virtual void perdidaConexion() = 0;
};

class ZNetworkUtils {
public:
    static inline const QString kSinConexion = QStringLiteral("Sin conexión");
    static inline const QString kConexionWifi = QStringLiteral("Conexión Wifi");
    static inline const QString kConexion3G4G = QStringLiteral("Conexión 3G/4G");
    static inline const QString kConConexion = QStringLiteral("Con conexión");

    static inline const QString kConnectFailureNotification = QStringLiteral("SUPConnectFailure");
    static inline const QString kConnectRecoveryNotification = QStringLiteral("SUPConnectRecovery");

    static constexpr std::chrono::seconds kWatchInterval{5};

    // Notifications go to `center`, the default centre when none is given.
    explicit ZNetworkUtils(std::shared_ptr<foundation::NotificationCenter> center = {});

    // The internet connection is reachable by any means.
    static bool checkNetwork();
    // "Sin conexión", "Conexión Wifi", "Conexión 3G/4G" or "Con conexión".
    static QString checkNetworkConfig();
    // Sets up the process-wide reachability ahead of its first check, without waiting for it; nothing when one is
    // given instead.
    static void prepare();

    // The reachability of the internet and of the local Wi-Fi that the checks ask; nullptr goes back to the
    // process-wide reachability. Without a local one given, the internet one answers for both.
    static void setReachability(std::shared_ptr<foundation::Reachability> internet,
                                std::shared_ptr<foundation::Reachability> localWiFi = {});

    void setDelegate(std::weak_ptr<ZNetworkUtilsProtocol> delegate) { delegate_ = std::move(delegate); }

    // Blocks the calling thread: waits (on the process clock, in steps of kWatchInterval) while the network is
    // reachable, then tells the delegate and posts "SUPConnectFailure" on the main thread, waits while it is not
    // reachable, posts "SUPConnectRecovery" and returns. Returns early, posting nothing more, after cancel().
    void sondeoConexion();
    // Ends a running watch at its next check (from any thread).
    void cancel() { cancelled_ = true; }

    // Posts the notification to this object's centre on the calling thread.
    void sendNotification(const foundation::Notification& notification);

private:
    std::shared_ptr<foundation::NotificationCenter> center_;
    std::weak_ptr<ZNetworkUtilsProtocol> delegate_;
    std::atomic<bool> cancelled_{false};
};
