#include "backend/HttpService.h"

#include "backend/ConnectionFront.h"
#include "backend/DownloadStream.h"
#include "backend/PlaceLines.h"
#include "backend/RequestPlaces.h"
#include "backend/SyncStages.h"
#include "backend/ThreadName.h"
#include "backend/TlsIdentity.h"
#include "mobile/log/Logger.h"
#include "mobile/net/Endpoint.h"
#include "mobile/net/HttpLib.h"
#include "mobile/sync/wire/JsonFields.h"
#include "mobile/sync/wire/StrictJson.h"
#include "mobile/sync/wire/WireError.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sodium.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace backend {

using nlohmann::json;
namespace wire = mobile::wire;

struct HttpService::ServerHolder {
    std::unique_ptr<httplib::Server> server;
    std::unique_ptr<ConnectionFront> front;
};

namespace {
namespace FILE_LOCAL {

void sendError(httplib::Response& res, int status, int code, const std::string& message) {
    res.status = status;
    res.set_content(wire::ErrorBody{code, message}.toJson().dump(), wire::kJsonType);
}

void sendJson(httplib::Response& res, const json& body) {
    res.status = 200;
    res.set_content(body.dump(), wire::kJsonType);
}

json parseBody(const httplib::Request& req) {
    json j = wire::parseStrict(req.body);
    if (!j.is_object()) throw wire::WireError("the request body is not a JSON object");
    return j;
}

std::string decodeBase64(const std::string& in) {
    std::string out(in.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), in.data(), in.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        throw ApiError(401, "malformed credentials");
    out.resize(len);
    return out;
}

// Runs a handler and turns every failure into an error body; nothing of a failure's inner detail leaks.
template <typename Fn>
void guarded(httplib::Response& res, Fn&& fn) {
    try {
        fn();
    } catch (const ApiError& e) {
        if (e.retryAfter() > 0) res.set_header("Retry-After", std::to_string(e.retryAfter()));
        sendError(res, e.httpStatus(), e.code(), e.what());
    } catch (const wire::WireError& e) {
        sendError(res, 400, 400, std::string("malformed request: ") + e.what());
    } catch (const LayoutError& e) {
        sendError(res, 400, 400, e.what());
    } catch (const json::exception& e) {
        sendError(res, 400, 400, "malformed request");
    } catch (const std::exception& e) {
        MLOG_ERROR("request failed: %@", e.what());
        sendError(res, 500, 500, "internal server error");
    }
}

// A device request: refused with 503 and Retry-After while the server is unavailable.
template <typename Fn>
void deviceCall(Backend& backend, httplib::Response& res, Fn&& fn) {
    if (!backend.available()) {
        res.set_header("Retry-After", std::to_string(backend.retryAfterSeconds()));
        sendError(res, 503, 503, "the server is busy; try again later");
        return;
    }
    guarded(res, std::forward<Fn>(fn));
}

void sendBusy(httplib::Response& res, int retryAfter) {
    res.set_header("Retry-After", std::to_string(retryAfter));
    // The client waits before it comes back: it comes back on a new connection, not one closed meanwhile.
    res.set_header("Connection", "close");
    sendError(res, 503, wire::ErrorCode::Busy, "busy, retry later");
}

using Clock = std::chrono::steady_clock;

// The HTTP library's server with the connections left to the front: the library's listener hands each
// accepted socket over, and a worker of the front has the library serve one request at a time on it.
template <class Base>
class FrontServer : public Base {
public:
    using Base::Base;

    ConnectionFront* front = nullptr;

    bool serve(httplib::Stream& stream, SSL* ssl, bool last, bool& closing, const std::shared_ptr<void>& waited) {
        const PlaceLines::Serving serving(waited);
        return this->process_request(stream, last, closing, [ssl](httplib::Request& req) { req.ssl = ssl; });
    }

    // The library listens with a short backlog; listening again on the bound socket widens it.
    void widenBacklog(int backlog) { ::listen(this->svr_sock_, backlog); }
    // A connection is handed to the listener only once its first bytes have come: a client speaks first here, so
    // a socket that sends nothing waits in the system for this long, costing no place of the front's, before it
    // is handed over (and one reopened as soon as it was shed waits as long again).
    void deferAccept(std::chrono::seconds wait) {
        const int seconds = static_cast<int>(wait.count());
        ::setsockopt(this->svr_sock_, IPPROTO_TCP, TCP_DEFER_ACCEPT, &seconds, sizeof seconds);
    }

private:
    bool process_and_close_socket(socket_t sock) override {
        front->adopt(sock);
        return true;
    }
};

// A login that shows a device credential costs a keyed digest and a session's row, not a hash: it waits among the
// light requests, neither behind the hashes nor behind the synchronizations. The place is chosen before the body is
// read, by its mention of a credential alone.
bool showsADeviceCredential(std::string_view body) { return body.find("\"credential\"") != std::string_view::npos; }

// Hand-over takes no time: the listener runs it itself.
class InlineQueue : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace FILE_LOCAL
}  // namespace

// What the service counts to keep serving under load: device requests at work, log-ins waiting for a password
// hash, and long polls per user.
struct HttpService::Limits {
    explicit Limits(const ServiceOptions& o)
        : options(o),
          active(o.maxActiveRequests, o.maxQueuedRequests, std::chrono::milliseconds(o.queueWaitMilliseconds)),
          light(o.maxActiveLightRequests, o.maxQueuedLightRequests, std::chrono::milliseconds(o.queueWaitMilliseconds)) {}

    // A place among the requests at work, waited for in line (at the front, or now); none when turned away.
    std::shared_ptr<void> enter() { return PlaceLines::enter(active); }
    // Log-ins and registrations wait for a password-hash slot among their own places, not among the
    // synchronizations': a queue of log-ins never turns a synchronization away.
    std::shared_ptr<void> enterLogin() { return take(logins, options.maxWaitingLogins); }
    // A place among the light requests, waited for in line.
    std::shared_ptr<void> enterLight() { return PlaceLines::enter(light); }

    std::shared_ptr<void> enterPoll(const std::string& user) {
        std::lock_guard lock(mutex);
        int& n = polls[user];
        if (n >= options.maxLongPollsPerUser) return nullptr;
        ++n;
        return std::shared_ptr<void>(static_cast<void*>(this), [this, user](void*) {
            std::lock_guard l(mutex);
            if (--polls[user] <= 0) polls.erase(user);
        });
    }

    std::shared_ptr<void> take(std::atomic<int>& count, int cap) {
        if (count.fetch_add(1) >= cap) {
            --count;
            return nullptr;
        }
        // Not null (a null pointer would read as no place): the deleter gives the place back.
        return std::shared_ptr<void>(static_cast<void*>(this), [&count](void*) { --count; });
    }

    const ServiceOptions& options;
    RequestPlaces active;
    RequestPlaces light;
    // Each route's line, for the front to place a request in before a thread takes it up.
    PlaceLines lines;
    std::atomic<int> logins{0};
    std::mutex mutex;
    std::map<std::string, int> polls;
};

struct HttpService::Routes {
    static Caller authenticate(Backend& backend, const httplib::Request& req) {
        const std::string device = req.get_header_value("X-Device-Id");
        const std::string auth = req.get_header_value("Authorization");
        if (device.empty()) throw ApiError(401, "missing X-Device-Id");
        if (auth.rfind("Bearer ", 0) == 0) return backend.authenticateToken(device, auth.substr(7));
        if (auth.rfind("Basic ", 0) == 0) {
            std::string pair = FILE_LOCAL::decodeBase64(auth.substr(6));
            auto colon = pair.find(':');
            if (colon == std::string::npos) throw ApiError(401, "malformed credentials");
            std::string user = pair.substr(0, colon);
            std::string password = pair.substr(colon + 1);
            sodium_memzero(pair.data(), pair.size());
            return backend.authenticatePassword(device, user, password, req.remote_addr);
        }
        throw ApiError(401, "missing credentials");
    }

    static void checkAdmin(const ServiceOptions& options, const httplib::Request& req) {
        const std::string token = req.get_header_value("X-Admin-Token");
        if (options.adminToken.empty() || !mobile::net::isLoopbackHost(req.remote_addr) ||
            token.size() != options.adminToken.size() ||
            sodium_memcmp(token.data(), options.adminToken.data(), token.size()) != 0)
            throw ApiError(403, "admin API refused");
    }

    static void install(httplib::Server& s, Backend& b, const ServiceOptions& o, Limits& lim) {
        installSession(s, b, o, lim);
        installSubscriptions(s, b, lim);
        installSynchronization(s, b, o, lim);
        installAdmin(s, b, o);
    }

    // A device route that first takes a place from `enter`: with none free the device is told when to come back,
    // else the handler runs with the place, which it may hold past the answer (a streamed download).
    template <class Enter, class Handler>
    static httplib::Server::Handler admitted(const ServiceOptions& o, Enter enter, Handler handler) {
        return [&o, enter, handler](const httplib::Request& req, httplib::Response& res) {
            std::shared_ptr<void> place = enter();
            if (!place) return FILE_LOCAL::sendBusy(res, o.busyRetryAfterSeconds);
            handler(req, res, place);
        };
    }

    // A device route whose requests wait in `line` for their place, at the front before a thread takes them up.
    template <class Handler>
    static void postInLine(httplib::Server& s, Limits& lim, const char* path, RequestPlaces& line, Handler handler) {
        lim.lines.route("POST", path, [&line](std::string_view) { return &line; });
        s.Post(path, admitted(
                         lim.options, [&line] { return PlaceLines::enter(line); }, handler));
    }

    // Ping, registration, log-in and log-out, and the application settings.
    static void installSession(httplib::Server& s, Backend& b, const ServiceOptions& o, Limits& lim) {
        auto login = [&lim] { return lim.enterLogin(); };
        s.Get("/v1/ping", [&b](const httplib::Request&, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] { FILE_LOCAL::sendJson(res, b.ping().toJson()); });
        });
        s.Post(
            "/v1/register",
            admitted(o, login, [&b](const httplib::Request& req, httplib::Response& res, const std::shared_ptr<void>&) {
                FILE_LOCAL::deviceCall(b, res, [&] {
                    FILE_LOCAL::sendJson(
                        res,
                        b.registerDevice(wire::RegisterRequest::fromJson(FILE_LOCAL::parseBody(req)), req.remote_addr).toJson());
                });
            }));
        lim.lines.route("POST", "/v1/login", [&lim](std::string_view body) {
            return FILE_LOCAL::showsADeviceCredential(body) ? &lim.light : nullptr;
        });
        auto loginPlace = [&lim](const httplib::Request& req) {
            return FILE_LOCAL::showsADeviceCredential(req.body) ? lim.enterLight() : lim.enterLogin();
        };
        s.Post("/v1/login", [&b, &o, loginPlace](const httplib::Request& req, httplib::Response& res) {
            std::shared_ptr<void> place = loginPlace(req);
            if (!place) return FILE_LOCAL::sendBusy(res, o.busyRetryAfterSeconds);
            FILE_LOCAL::deviceCall(b, res, [&] {
                FILE_LOCAL::sendJson(res,
                                     b.login(wire::LoginRequest::fromJson(FILE_LOCAL::parseBody(req)), req.remote_addr).toJson());
            });
        });
        s.Post("/v1/logout", [&b](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::deviceCall(b, res, [&] {
                Caller c = authenticate(b, req);
                const std::string auth = req.get_header_value("Authorization");
                if (auth.rfind("Bearer ", 0) == 0) b.logout(c.deviceId, auth.substr(7));
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Get("/v1/settings", [&b](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::deviceCall(b, res, [&] {
                authenticate(b, req);
                FILE_LOCAL::sendJson(res, {{"settings", b.settings().toJson()}});
            });
        });
    }

    // Subscription to a package and its end.
    static void installSubscriptions(httplib::Server& s, Backend& b, Limits& lim) {
        // A subscription is a row read (a device subscribed already, its every connect) or written.
        postInLine(s, lim, "/v1/subscribe", lim.light,
                   [&b](const httplib::Request& req, httplib::Response& res, const std::shared_ptr<void>&) {
                       FILE_LOCAL::deviceCall(b, res, [&] {
                           Caller c = authenticate(b, req);
                           auto r = wire::SubscribeRequest::fromJson(FILE_LOCAL::parseBody(req));
                           FILE_LOCAL::sendJson(res, b.subscribe(c, r.package).toJson());
                       });
                   });
        postInLine(s, lim, "/v1/unsubscribe", lim.active,
                   [&b](const httplib::Request& req, httplib::Response& res, const std::shared_ptr<void>&) {
                       FILE_LOCAL::deviceCall(b, res, [&] {
                           Caller c = authenticate(b, req);
                           auto r = wire::SubscribeRequest::fromJson(FILE_LOCAL::parseBody(req));
                           b.unsubscribe(c, r.package);
                           FILE_LOCAL::sendJson(res, json::object());
                       });
                   });
    }

    // The download, its acknowledgement and the long poll for changes.
    static void installSynchronization(httplib::Server& s, Backend& b, const ServiceOptions& o, Limits& lim) {
        // The place is held until the download has streamed. A load that times the stages gets a record of each.
        lim.lines.route("POST", "/v1/sync", [&lim](std::string_view) { return &lim.active; });
        s.Post("/v1/sync", [&b, &o, &lim](const httplib::Request& req, httplib::Response& res) {
            std::shared_ptr<SyncStages> stages = SyncStages::begin();
            const SyncStages::Serving serving(stages.get());
            std::shared_ptr<void> place = lim.enter();
            if (!place) return FILE_LOCAL::sendBusy(res, o.busyRetryAfterSeconds);
            if (stages) {
                stages->stamp(SyncStage::Place);
                stages->placeTaken();
            }
            FILE_LOCAL::deviceCall(b, res, [&] {
                Caller c = authenticate(b, req);
                wire::SyncRequest request = wire::SyncRequest::fromJson(FILE_LOCAL::parseBody(req));
                if (stages) stages->stamp(SyncStage::Parse);
                std::shared_ptr<DownloadStream> stream = b.synchronize(c, request);
                res.status = 200;
                // The buffers keep their room from one write to the next: a large download does not allocate per frame.
                auto buffers = std::make_shared<std::pair<std::string, std::string>>();
                res.set_chunked_content_provider(wire::kStreamType,
                                                 [stream, place, buffers, stages](size_t, httplib::DataSink& sink) {
                                                     const SyncStages::Serving streaming(stages.get());
                                                     // A few frames per write keeps the chunks reasonably large.
                                                     auto& [batch, line] = *buffers;
                                                     batch.clear();
                                                     bool more = true;
                                                     while (batch.size() < (64u << 10) && (more = stream->next(line)))
                                                         batch += line;
                                                     if (!batch.empty() && !sink.write(batch.data(), batch.size())) return false;
                                                     if (!more) {
                                                         // Kept before the end goes: whoever has the whole answer finds its
                                                         // record.
                                                         if (stages) {
                                                             stages->stamp(SyncStage::Answer);
                                                             stages->placeGivenBack();
                                                             SyncStages::keep(*stages);
                                                         }
                                                         sink.done();
                                                     }
                                                     return true;
                                                 });
            });
        });
        // An acknowledgement writes a row or two: it waits among the light requests, not a second time behind the
        // synchronizations of the whole fleet.
        postInLine(s, lim, "/v1/sync/ack", lim.light,
                   [&b](const httplib::Request& req, httplib::Response& res, const std::shared_ptr<void>&) {
                       FILE_LOCAL::deviceCall(b, res, [&] {
                           Caller c = authenticate(b, req);
                           b.acknowledge(c, wire::AckRequest::fromJson(FILE_LOCAL::parseBody(req)));
                           FILE_LOCAL::sendJson(res, json::object());
                       });
                   });
        postInLine(s, lim, "/v1/messages/ack", lim.active,
                   [&b](const httplib::Request& req, httplib::Response& res, const std::shared_ptr<void>&) {
                       FILE_LOCAL::deviceCall(b, res, [&] {
                           Caller c = authenticate(b, req);
                           b.acknowledgeMessages(c, wire::MessageAckRequest::fromJson(FILE_LOCAL::parseBody(req)));
                           FILE_LOCAL::sendJson(res, json::object());
                       });
                   });
        s.Get("/v1/changes", [&b, &lim, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::deviceCall(b, res, [&] {
                Caller c = authenticate(b, req);
                // Each held poll holds a connection and a thread: a few per user.
                std::shared_ptr<void> poll = lim.enterPoll(c.user);
                if (!poll) return FILE_LOCAL::sendBusy(res, o.busyRetryAfterSeconds);
                if (!req.has_param("package")) throw ApiError(400, "missing parameter package");
                FILE_LOCAL::sendJson(res, b.changes(c, req.get_param_value("package"), numberParam(req, "since"),
                                                    groupsParam(req), static_cast<int>(numberParam(req, "wait")))
                                              .toJson());
            });
        });
    }

    // A whole-number query parameter; 0 when absent.
    static std::int64_t numberParam(const httplib::Request& req, const char* name) {
        if (!req.has_param(name)) return 0;
        const std::string v = req.get_param_value(name);
        try {
            std::size_t used = 0;
            long long n = std::stoll(v, &used);
            if (used != v.size()) throw ApiError(400, std::string("bad parameter ") + name);
            return n;
        } catch (const std::logic_error&) {
            throw ApiError(400, std::string("bad parameter ") + name);
        }
    }

    // The comma-separated groups of the query, empty ones left out.
    static std::vector<std::string> groupsParam(const httplib::Request& req) {
        std::vector<std::string> groups;
        if (req.has_param("groups")) {
            std::string list = req.get_param_value("groups");
            std::size_t start = 0;
            while (start <= list.size()) {
                auto comma = list.find(',', start);
                std::string g = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!g.empty()) groups.push_back(g);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        return groups;
    }

    // The admin API, loopback only.
    static void installAdmin(httplib::Server& s, Backend& b, const ServiceOptions& o) {
        namespace fields = wire::fields;
        s.Post("/v1/admin/users", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                json j = FILE_LOCAL::parseBody(req);
                b.addUser(fields::text(j, "user"), fields::text(j, "password"), fields::text(j, "activationCode"));
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Post("/v1/admin/settings", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                for (const auto& [k, v] : wire::Settings::fromJson(FILE_LOCAL::parseBody(req)).values) b.setSetting(k, v);
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Post("/v1/admin/layouts", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                for (const auto& l : fields::array(FILE_LOCAL::parseBody(req), "layouts"))
                    b.registerLayout(TableLayout::fromJson(l));
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Post("/v1/admin/rows", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                json j = FILE_LOCAL::parseBody(req);
                auto list = [&](const char* name) {
                    std::vector<json> out;
                    for (const auto& r : fields::optionalArray(j, name)) out.push_back(r);
                    return out;
                };
                const std::string package = fields::text(j, "package"), entity = fields::text(j, "entity");
                if (auto up = list("upserts"); !up.empty()) b.upsertRows(package, entity, up);
                if (auto del = list("deletes"); !del.empty()) b.deleteRows(package, entity, del);
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Post("/v1/admin/membership", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                json j = FILE_LOCAL::parseBody(req);
                const std::string user = fields::text(j, "user"), package = fields::text(j, "package"),
                                  entity = fields::text(j, "entity");
                const bool remove = fields::boolean(j, "remove", false);
                for (const auto& key : fields::array(j, "keys")) {
                    if (remove)
                        b.removeMembership(user, package, entity, key);
                    else
                        b.addMembership(user, package, entity, key, fields::text(j, "tag", ""));
                }
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Post("/v1/admin/failures", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                json j = FILE_LOCAL::parseBody(req);
                ScriptedFailure f;
                f.operation = fields::text(j, "operation", "*");
                f.key = fields::text(j, "key", "*");
                f.entity = fields::text(j, "entity", "*");
                f.message = fields::text(j, "message");
                f.code = static_cast<int>(fields::integer(j, "code", 500));
                f.times = static_cast<int>(fields::integer(j, "times", -1));
                b.scriptFailure(f);
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Delete("/v1/admin/failures", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                b.clearScriptedFailures();
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
        s.Post("/v1/admin/availability", [&b, &o](const httplib::Request& req, httplib::Response& res) {
            FILE_LOCAL::guarded(res, [&] {
                checkAdmin(o, req);
                json j = FILE_LOCAL::parseBody(req);
                b.setAvailable(fields::boolean(j, "available", true), static_cast<int>(fields::integer(j, "retryAfter", 5)));
                FILE_LOCAL::sendJson(res, json::object());
            });
        });
    }
};

HttpService::HttpService(Backend& backend, ServiceOptions options) : backend_(backend), options_(std::move(options)) {
    if (!options_.tls && !mobile::net::isLoopbackHost(options_.host))
        throw std::invalid_argument("plain HTTP is served only on a loopback address; use TLS for " + options_.host);
    // Each download holds a read connection while it streams, and the light requests read beside them: one opened
    // past those kept would be opened again (its schema read, its statements prepared anew) at every request.
    backend_.readAtOnce(static_cast<std::size_t>(std::max(0, options_.maxActiveRequests)) +
                        static_cast<std::size_t>(std::max(0, options_.maxActiveLightRequests)));
}

HttpService::~HttpService() { stop(); }

std::string HttpService::url() const {
    mobile::net::Endpoint ep;
    ep.scheme = options_.tls ? mobile::net::Scheme::Https : mobile::net::Scheme::Http;
    ep.host = options_.host == "0.0.0.0" ? "127.0.0.1" : options_.host == "::" ? "::1" : options_.host;
    ep.port = port_;
    return ep.url();
}

int HttpService::start() {
    server_ = std::make_unique<ServerHolder>();
    FrontOptions front;
    front.head.maxBodyBytes = options_.maxBodyBytes;
    front.maxConnections = options_.maxConnections;
    front.bodyTimeout = std::chrono::seconds(options_.bodySeconds);
    front.minBodyRate = options_.minBodyBytesPerSecond;
    front.maxWorkers = options_.threads;
    front.handshakeThreads = options_.handshakeThreads;
    front.headTimeout = front.readTimeout = std::chrono::seconds(options_.readTimeoutSeconds);
    front.idleTimeout = std::chrono::seconds(options_.idleSeconds);
    front.busyRetryAfterSeconds = options_.busyRetryAfterSeconds;
    limits_ = std::make_shared<Limits>(options_);
    // Routes are installed before the first request comes, so the front reads their lines unlocked.
    AdmitRequest admit = [lines = &limits_->lines](std::string_view request, std::function<void(std::shared_ptr<void>)> go) {
        lines->admit(request, std::move(go));
    };
    // The same front for a TLS server and a plain one: it serves each whole request through the server's own loop.
    auto behindTheFront = [&](auto server, SSL_CTX* tls) {
        server_->front = std::make_unique<ConnectionFront>(
            front, tls,
            [s = server.get()](httplib::Stream& st, SSL* ssl, bool last, bool& closing, const std::shared_ptr<void>& waited) {
                return s->serve(st, ssl, last, closing, waited);
            },
            admit);
        server->front = server_->front.get();
        server_->server = std::move(server);
    };
    if (options_.tls) {
        auto dir = options_.tlsDir.empty() ? backend_.config().dataDir / "tls" : options_.tlsDir;
        std::vector<std::string> names = options_.tlsNames;
        names.push_back(options_.host);
        TlsFiles files = ensureTlsIdentity(dir, names);
        caFile_ = files.caCert;
        auto server =
            std::make_unique<FILE_LOCAL::FrontServer<httplib::SSLServer>>(files.serverCert.c_str(), files.serverKey.c_str());
        if (!server->is_valid()) throw std::runtime_error("the HTTP server cannot start (certificate or key unreadable)");
        // A client keeps one session per server to resume: a second ticket after each handshake is only work.
        SSL_CTX_set_num_tickets(server->ssl_context(), 1);
        SSL_CTX* const tls = server->ssl_context();
        behindTheFront(std::move(server), tls);
    } else {
        behindTheFront(std::make_unique<FILE_LOCAL::FrontServer<httplib::Server>>(), nullptr);
    }
    auto& s = *server_->server;
    s.new_task_queue = [] { return new FILE_LOCAL::InlineQueue; };
    s.set_payload_max_length(options_.maxBodyBytes);
    s.set_tcp_nodelay(true);  // answers are written in pieces: no waiting for the client's delayed ack
    const bool plain = !options_.tls;
    s.set_pre_routing_handler([this, plain](const httplib::Request& req, httplib::Response& res) {
        if (plain && !mobile::net::isLoopbackHost(req.remote_addr)) {
            // Answered before the body is read: the front closes the connection after it.
            res.set_header("Connection", "close");
            FILE_LOCAL::sendError(res, 403, 403, "plain HTTP is served to loopback peers only");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (long long ms = delayMs_.load(); ms > 0) {
            std::unique_lock lock(delayMutex_);
            delayLifted_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return delayMs_.load() == 0; });
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        MLOG_DEBUG("%@ %@ -> %d", mobile::escapeControls(req.method), mobile::escapeControls(req.path), res.status);
    });
    backend_.passwordGuard().setPolicy({options_.maxFailedAttempts, std::chrono::seconds(options_.lockoutSeconds)});
    Routes::install(s, backend_, options_, *limits_);
    for (const auto& install : installers_) install(s);
    if (options_.port == 0) {
        port_ = s.bind_to_any_port(options_.host);
        if (port_ <= 0) throw std::runtime_error("cannot listen on " + options_.host);
    } else {
        if (!s.bind_to_port(options_.host, options_.port))
            throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
        port_ = options_.port;
    }
    const auto listenWell = [this](auto& server) {
        server.widenBacklog(options_.listenBacklog);
        server.deferAccept(std::chrono::seconds(options_.acceptDeferSeconds));
    };
    if (auto* tls = dynamic_cast<FILE_LOCAL::FrontServer<httplib::SSLServer>*>(&s))
        listenWell(*tls);
    else if (auto* http = dynamic_cast<FILE_LOCAL::FrontServer<httplib::Server>*>(&s))
        listenWell(*http);
    thread_ = std::thread([&s] {
        nameThisThread("listen");
        s.listen_after_bind();
    });
    // Until the loop runs, stop() could not end it.
    while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

int HttpService::requestsAtWork() const { return server_ && server_->front ? server_->front->requestsAtWork() : 0; }

int HttpService::connectionsOpen() const { return server_ && server_->front ? server_->front->connectionsOpen() : 0; }

std::int64_t HttpService::connectionsShed() const { return server_ && server_->front ? server_->front->shed() : 0; }

HttpService::Handshakes HttpService::tlsHandshakes() const {
    const auto* tls = server_ ? dynamic_cast<const httplib::SSLServer*>(server_->server.get()) : nullptr;
    if (!tls) return {};
    return {SSL_CTX_sess_accept_good(tls->ssl_context()), SSL_CTX_sess_hits(tls->ssl_context())};
}

std::int64_t HttpService::requestsTurnedAway() const { return limits_ ? limits_->active.turnedAway() : 0; }

std::int64_t HttpService::requestsAnsweredBusyByTheFront() const {
    return server_ && server_->front ? server_->front->busyAnswers() : 0;
}

void HttpService::stop() {
    // Whoever waits in line is turned away before the front stops: none is left waiting on it.
    if (limits_) {
        limits_->active.close();
        limits_->light.close();
    }
    backend_.wakePollers();
    if (server_ && server_->server) server_->server->stop();
    if (thread_.joinable()) thread_.join();
    if (server_ && server_->front) server_->front->stop();
    server_.reset();
}

void HttpService::setResponseDelay(std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(delayMutex_);
        delayMs_ = delay.count();
    }
    delayLifted_.notify_all();
}

}  // namespace backend
