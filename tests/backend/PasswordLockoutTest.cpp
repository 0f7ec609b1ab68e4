// Every way in that checks a password or an activation code counts its failures: after a few, from one address
// for one user, the right password is refused unchecked on that way and on the devices' log-in alike.
#include "RawClient.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/sso/SignOnGateway.h"
#include "backend/web/WebEndpoints.h"
#include "mobile/net/HttpLib.h"
#include "support/CountingHasher.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lockouttest {

using nlohmann::json;

// The stand-in with its web front end and single sign-on, over TLS, locking out after three failures.
struct Rig {
    // `registeredFrom`: the address the device registers from, in process; empty: over the client, whose network
    // then proved the activation code.
    explicit Rig(const std::function<void(backend::BackendConfig&)>& tune = {}, const std::string& registeredFrom = {}) {
        auto config = testsupport::testBackendConfig(tmp.path() / "server");
        if (tune) tune(config);
        backend = std::make_unique<backend::Backend>(config);
        backend->addUser("USR1", "right", "code");
        backend::ServiceOptions options;
        options.maxFailedAttempts = 3;
        web = std::make_unique<backend::WebEndpoints>(*backend, "");
        sso = std::make_unique<backend::sso::SignOnGateway>(*backend);
        service = std::make_unique<backend::HttpService>(*backend, options);
        service->addRoutes([this](httplib::Server& s) { web->install(s); });
        sso->attach(*service);
        service->start();
        client = std::make_unique<httplib::Client>(service->url());
        client->set_ca_cert_path(service->caFile().string());
        client->set_read_timeout(30);
        if (!registeredFrom.empty()) {
            mobile::wire::RegisterRequest reg;
            reg.user = "USR1";
            reg.activationCode.value = "code";
            deviceId = backend->registerDevice(reg, registeredFrom).deviceId;
            return;
        }
        deviceId =
            json::parse(client
                            ->Post("/v1/register", json{{"user", "USR1"}, {"activationCode", "code"}, {"appId", "t"}}.dump(),
                                   "application/json")
                            ->body)
                .value("deviceId", std::string());
    }
    ~Rig() { service->stop(); }

    int login(const std::string& password) {
        auto r = client->Post("/v1/login", json{{"deviceId", deviceId}, {"user", "USR1"}, {"password", password}}.dump(),
                              "application/json");
        return r ? r->status : -1;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> backend;
    std::unique_ptr<backend::WebEndpoints> web;
    std::unique_ptr<backend::sso::SignOnGateway> sso;
    std::unique_ptr<backend::HttpService> service;
    std::unique_ptr<httplib::Client> client;
    std::string deviceId;
};

}  // namespace lockouttest

namespace {
namespace FILE_LOCAL {

using namespace lockouttest;
using backend::WebEndpoints;

// Every way in that checks a password or an activation code, sent from the rig's client.
struct Way {
    const char* way;
    std::function<int(Rig&, const std::string& secret)> send;
    int wrong;  // the answer to a wrong secret
};

std::vector<Way> waysIn() {
    const char* form = "application/x-www-form-urlencoded";
    return {
        {"device log-in", [](Rig& r, const std::string& pw) { return r.login(pw); }, 401},
        {"device registration",
         [](Rig& r, const std::string& pw) {
             const std::string code = pw == "right" ? "code" : pw;
             return r.client
                 ->Post("/v1/register", json{{"user", "USR1"}, {"activationCode", code}, {"appId", "t"}}.dump(),
                        "application/json")
                 ->status;
         },
         403},
        {"device request with a password",
         [](Rig& r, const std::string& pw) {
             return r.client
                 ->Get("/v1/settings",
                       {{"X-Device-Id", r.deviceId}, {"Authorization", backendtest::basicAuthorization("USR1", pw)}})
                 ->status;
         },
         401},
        {"sign-in servlet",
         [form](Rig& r, const std::string& pw) {
             return r.client->Post(WebEndpoints::kLdapServlet, "userid=USR1&password=" + pw + "&appAction=loginTablet", form)
                 ->status;
         },
         401},
        {"sales report servlet",
         [form](Rig& r, const std::string& pw) {
             return r.client->Post(WebEndpoints::kReportServlet, "accion=informeventas&user=USR1&pwd=" + pw, form)->status;
         },
         401},
        {"UI5 page",
         [](Rig& r, const std::string& pw) {
             return r.client->Get(WebEndpoints::kWorkflowPage, {{"Authorization", backendtest::basicAuthorization("USR1", pw)}})
                 ->status;
         },
         401},
        {"deduplication service",
         [](Rig& r, const std::string& pw) {
             return r.client
                 ->Post(WebEndpoints::kDeduplication + "?action=deduplicar",
                        {{"Authorization", backendtest::basicAuthorization("USR1", pw)}}, R"({"pdvs":["1"]})", "application/json")
                 ->status;
         },
         401},
        {"single sign-on",
         [](Rig& r, const std::string& pw) {
             return r.client
                 ->Get(backend::sso::SignOnGateway::kFirstPath, {{"Authorization", backendtest::basicAuthorization("USR1", pw)}})
                 ->status;
         },
         401},
    };
}

TEST(PasswordLockout, EveryWayInLocksTheUserAndTheAddressOut) {
    for (const auto& c : waysIn()) {
        SCOPED_TRACE(c.way);
        Rig rig;
        ASSERT_FALSE(rig.deviceId.empty());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.send(rig, "wrong" + std::to_string(i)), c.wrong);
        EXPECT_EQ(c.send(rig, "right"), 429) << "the right secret, unchecked while locked out";
        EXPECT_EQ(rig.login("right"), 429) << "and the devices' log-in is locked out with it";
    }
}

// A stranger's guesses, from places of their own, at the user's password, activation code and device: none of
// the ways in then refuses the user's right secret from where the user is.
TEST(PasswordLockout, AStrangersGuessesFromElsewhereRefuseNoWayInTheRightSecret) {
    for (const auto& c : waysIn()) {
        SCOPED_TRACE(c.way);
        Rig rig;
        ASSERT_FALSE(rig.deviceId.empty());
        for (int source = 0; source < 4; ++source) {
            const std::string address = "127.0.7." + std::to_string(source + 1);
            for (int i = 0; i < 5; ++i) {
                try {
                    rig.backend->checkUserPassword("USR1", "wrong", address);
                } catch (const backend::ApiError&) {
                }
                try {
                    mobile::wire::RegisterRequest reg;
                    reg.user = "USR1";
                    reg.activationCode.value = "wrong";
                    rig.backend->registerDevice(reg, address);
                } catch (const backend::ApiError&) {
                }
                try {
                    rig.backend->authenticatePassword(rig.deviceId, "USR1", "wrong", address);
                } catch (const backend::ApiError&) {
                }
            }
        }
        const int status = c.send(rig, "right");
        EXPECT_NE(status, 429) << "refused unchecked";
        EXPECT_NE(status, c.wrong) << "taken for a wrong secret";
        EXPECT_EQ(rig.login("right"), 200);
    }
}

// With every place for a hash taken and the line for one full, each way in answers that it is busy and when to
// come back: the right secret is neither taken for a wrong one nor an internal error.
TEST(PasswordLockout, EveryWayInAnswersBusyWhenNoPlaceForAHashIsFree) {
    for (const auto& c : waysIn()) {
        SCOPED_TRACE(c.way);
        auto hasher = std::make_shared<testsupport::CountingHasher>();
        // Registered from a network of its own: the client's has proven nothing for the user.
        Rig rig(
            [&](backend::BackendConfig& config) {
                config.hasher = hasher;
                config.maxConcurrentHashes = 1;
                config.maxHashesWaiting = 1;
            },
            "127.0.12.1");
        ASSERT_FALSE(rig.deviceId.empty());
        // Set anew: no secret of the user's has been proven right since, so none goes ahead of the line.
        rig.backend->addUser("USR1", "right", "code");
        hasher->hold("guess");
        std::vector<std::thread> guesses;
        for (const char* address : {"127.0.13.1", "127.0.13.2"})
            guesses.emplace_back([&rig, address] {
                try {
                    rig.backend->checkUserPassword("OTHER", "guess", address);
                } catch (const backend::ApiError&) {
                }
            });
        // One at the place, one in line (bounded: a broken line lets the test go on and fail below).
        for (int i = 0; i < 3000 && (hasher->held.load() < 1 || rig.backend->hashesWaiting() < 1); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(c.send(rig, "right"), 503);
        hasher->release();
        for (auto& t : guesses) t.join();
        const int after = c.send(rig, "right");
        EXPECT_NE(after, 503) << "the place given back";
        EXPECT_NE(after, c.wrong) << "taken for a wrong secret";
    }
}

}  // namespace FILE_LOCAL
}  // namespace
