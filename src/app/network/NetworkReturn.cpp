/*
 * Turns reachability notices into calls of the caller's function. A notice that moves between two
 * kinds of network calls it too, as both count as reachable.
 */
#include "app/network/NetworkReturn.h"

#include "app/network/ZNetworkUtils.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Reachability.h"

foundation::ObserverToken NetworkReturn::watch(std::function<void()> back) {
    // Asked once so that the system's reachability exists and tells its changes from now on.
    ZNetworkUtils::checkNetwork();
    return foundation::NotificationCenter::defaultCenter().addObserver(foundation::kReachabilityChangedNotification, nullptr,
                                                                       nullptr,
                                                                       [back = std::move(back)](const foundation::Notification&) {
                                                                           // The notice itself is ignored and the state asked
                                                                           // again, because a loss is also a change.
                                                                           if (ZNetworkUtils::checkNetwork()) back();
                                                                       });
}
