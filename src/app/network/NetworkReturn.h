#pragma once
// Hears the system say that the network is there again, so that whatever waits for it (the middleware connection
// being tried again) tries at once instead of waiting out its pause.
#include "foundation/ObserverToken.h"

#include <functional>

class NetworkReturn {
public:
    // `back` runs on the main thread each time a reachability change leaves the device with a network; the watch
    // ends with the token.
    [[nodiscard]] static foundation::ObserverToken watch(std::function<void()> back);
};
