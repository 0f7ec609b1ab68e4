#pragma once
// Where the sign-on and the requests behind it are sent: the process's shared web session, unless another
// sender is installed (tests script the answers of the network this way).
#include "app/common/ZURLSession.h"

#include <functional>

class SSOSession {
public:
    // Sends one request; the completion runs once, on the sender's thread.
    using Send = std::function<void(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                                    ZURLSession::Completion completion)>;

    SSOSession() = delete;

    // The installed sender, else the shared web session's.
    static Send shared();
    // An empty sender goes back to the shared web session.
    static void setShared(Send send);
    static Send of(ZURLSession& session);
};
