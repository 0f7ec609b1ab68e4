#pragma once
// A proxy on 127.0.0.1 (plain HTTP, which the client accepts between loopback ends) in front of the stand-in:
// it forwards every request, and can rewrite or cut the answer of a synchronization after the server has done
// its work, answer it with an error instead, or hold it: the faults a device must survive.
#include "SyncFixture.h"
#include "mobile/net/HttpLib.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace synctest {

class TamperProxy {
public:
    explicit TamperProxy(const StandIn& upstream) : upstream_(upstream) {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { forward(req, res); };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TamperProxy() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    sync::ConnectionProperties properties() const {
        sync::ConnectionProperties p;
        p.serverName = "127.0.0.1";
        p.portNumber = port_;
        p.plainHttp = true;
        return p;
    }

    // The synchronization answer as the server sent it, rewritten before the device sees it.
    void rewriteSync(std::function<std::string(const std::string&)> fn) {
        std::lock_guard lock(mutex_);
        rewrite_ = std::move(fn);
    }
    // Sends only this many bytes of the answer, then drops the connection.
    void cutSyncAfter(std::optional<std::size_t> bytes) {
        std::lock_guard lock(mutex_);
        cutAfter_ = bytes;
    }
    // Answers synchronizations with this HTTP status (and the protocol's error body) without forwarding them.
    void failSync(int status) { failStatus_ = status; }
    void delay(std::chrono::milliseconds d) { delayMs_ = static_cast<int>(d.count()); }
    void reset() {
        rewriteSync(nullptr);
        cutSyncAfter(std::nullopt);
        failSync(0);
        delay(std::chrono::milliseconds(0));
    }
    int syncCalls() const { return syncCalls_.load(); }

private:
    void forward(const httplib::Request& req, httplib::Response& res) {
        const bool isSync = req.path == "/v1/sync";
        if (isSync) ++syncCalls_;
        if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
        if (isSync && failStatus_ != 0) {
            res.status = failStatus_;
            if (failStatus_ == 503) res.set_header("Retry-After", "1");
            res.set_content(nlohmann::json{{"error", {{"code", failStatus_.load()}, {"message", "prueba"}}}}.dump(),
                            "application/json");
            return;
        }
        httplib::SSLClient client("127.0.0.1", upstream_.http->port());
        client.enable_server_certificate_verification(true);
        client.set_ca_cert_path(upstream_.http->caFile().string());
        client.set_read_timeout(60, 0);
        httplib::Headers headers;
        for (const char* h : {"Authorization", "X-Device-Id", "X-Admin-Token"})
            if (req.has_header(h)) headers.emplace(h, req.get_header_value(h));
        httplib::Result r = req.method == "GET"
                                ? client.Get(req.target, headers)
                                : client.Post(req.target, headers, req.body, req.get_header_value("Content-Type"));
        if (!r) {
            res.status = 502;
            return;
        }
        std::string body = r->body;
        std::function<std::string(const std::string&)> rewrite;
        {
            std::lock_guard lock(mutex_);
            rewrite = rewrite_;
        }
        res.status = r->status;
        for (const char* h : {"Retry-After"})
            if (r->has_header(h)) res.set_header(h, r->get_header_value(h));
        const std::string type = r->get_header_value("Content-Type");
        if (isSync && r->status == 200 && rewrite) body = rewrite(body);
        std::optional<std::size_t> cut;
        {
            std::lock_guard lock(mutex_);
            cut = cutAfter_;
        }
        if (isSync && r->status == 200 && cut) {
            auto shared = std::make_shared<std::string>(body.substr(0, std::min(*cut, body.size())));
            res.set_chunked_content_provider(type, [shared](std::size_t offset, httplib::DataSink& sink) {
                if (offset < shared->size()) {
                    sink.write(shared->data() + offset, shared->size() - offset);
                    return true;
                }
                return false;  // drops the connection without ending the answer
            });
            return;
        }
        res.set_content(body, type);
    }

    const StandIn& upstream_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::function<std::string(const std::string&)> rewrite_;
    std::optional<std::size_t> cutAfter_;
    std::atomic<int> failStatus_{0};
    std::atomic<int> delayMs_{0};
    std::atomic<int> syncCalls_{0};
};

// The frames of a synchronization answer, one JSON object each, and back.
inline std::vector<nlohmann::json> frames(const std::string& body) {
    std::vector<nlohmann::json> out;
    std::size_t start = 0;
    while (start < body.size()) {
        auto nl = body.find('\n', start);
        if (nl == std::string::npos) nl = body.size();
        if (nl > start) out.push_back(nlohmann::json::parse(body.substr(start, nl - start)));
        start = nl + 1;
    }
    return out;
}

inline std::string joinFrames(const std::vector<nlohmann::json>& fs) {
    std::string out;
    for (const auto& f : fs) out += f.dump() + "\n";
    return out;
}

}  // namespace synctest
