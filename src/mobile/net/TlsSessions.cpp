#include "mobile/net/TlsSessions.h"

#include <openssl/ssl.h>

#include <map>
#include <mutex>

namespace mobile::net {

namespace {
namespace FILE_LOCAL {

// A device talks to a server or two; a load test's devices in one process each keep their own. Past this many
// keys the oldest one's session goes.
constexpr std::size_t kMaxKeys = 4096;

struct Kept {
    SSL_SESSION* session = nullptr;
    unsigned long age = 0;  // when the key was last given a session
};

struct Store {
    std::mutex mutex;
    std::map<std::string, Kept> byKey;
    unsigned long clock = 0;
};

Store& store() {
    static Store* s = new Store;  // never destroyed: connections may end during static destruction
    return *s;
}

void freeKey(void*, void* key, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<std::string*>(key); }

int keyIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, freeKey);
    return index;
}

const std::string* keyOf(SSL* ssl) {
    return static_cast<const std::string*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), keyIndex()));
}

// A session the server gave (with TLS 1.3, after the handshake): the key's latest replaces its last.
int kept(SSL* ssl, SSL_SESSION* session) {
    const std::string* key = keyOf(ssl);
    if (!key || !SSL_SESSION_is_resumable(session)) return 0;
    auto& s = store();
    SSL_SESSION* dropped = nullptr;
    {
        std::lock_guard lock(s.mutex);
        Kept& k = s.byKey[*key];
        dropped = k.session;
        k = {session, ++s.clock};
        if (!dropped && s.byKey.size() > kMaxKeys) {
            auto oldest = s.byKey.begin();
            for (auto it = s.byKey.begin(); it != s.byKey.end(); ++it)
                if (it->second.age < oldest->second.age) oldest = it;
            dropped = oldest->second.session;
            s.byKey.erase(oldest);
        }
    }
    if (dropped) SSL_SESSION_free(dropped);
    return 1;  // the store holds the reference
}

// Before the first handshake message: the key's session, if it has one, is offered.
void offer(const SSL* constSsl, int where, int) {
    if (!(where & SSL_CB_HANDSHAKE_START)) return;
    SSL* ssl = const_cast<SSL*>(constSsl);
    const std::string* key = keyOf(ssl);
    if (!key || SSL_get_session(ssl)) return;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    const auto it = s.byKey.find(*key);
    if (it == s.byKey.end()) return;
    // Each connection resumes from a copy of its own: connections under way at once never share one session
    // object, which a handshake updates.
    SSL_SESSION* copy = SSL_SESSION_dup(it->second.session);
    if (!copy) return;
    SSL_set_session(ssl, copy);  // takes a reference of its own
    SSL_SESSION_free(copy);
}

}  // namespace FILE_LOCAL
}  // namespace

void TlsSessions::keepFor(SSL_CTX* ctx, std::string key) {
    if (!ctx || FILE_LOCAL::keyIndex() < 0) return;
    SSL_CTX_set_ex_data(ctx, FILE_LOCAL::keyIndex(), new std::string(std::move(key)));
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(ctx, FILE_LOCAL::kept);
    SSL_CTX_set_info_callback(ctx, FILE_LOCAL::offer);
}

}  // namespace mobile::net
