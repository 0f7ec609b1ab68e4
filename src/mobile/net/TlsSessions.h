#pragma once
// The last TLS session each server gave this process, by connection (server, authority, local address). A new
// connection offers it, so that the server resumes the session instead of a full handshake with its certificate
// and signature; a server that no longer knows the session shakes hands in full. A session is offered only on
// connections with the key it was made on: never to another server, nor under another authority.
#include <string>

using SSL_CTX = struct ssl_ctx_st;

namespace mobile::net {

class TlsSessions {
public:
    // Has the client context `ctx` keep the sessions it is given under `key` and offer them again.
    static void keepFor(SSL_CTX* ctx, std::string key);
};

}  // namespace mobile::net
