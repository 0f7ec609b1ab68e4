#include "mobile/sync/wire/SyncServiceClient.h"
#include "net/ClosingServer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mobile::wire;
using mobile::net::testing::ClosingServer;

namespace {
namespace FILE_LOCAL {

struct Ignored : SyncStreamHandler {
    void onHeader(const SyncHeader&) override {}
    void onRows(const RowChunk&) override {}
    void onEnd(const SyncEnd&) override {}
};

// Each request of the device goes again after its kept connection closed under it only if the server does the same
// when it comes twice; the others fail there, having gone once. Whatever the server then answers is beside the point.
TEST(ResendByRequestKind, OnlyRequestsTheServerDoesOnceWhenSentTwiceGoAgain) {
    struct Case {
        const char* name;
        std::function<void(SyncServiceClient&)> call;
        bool resent;
    };
    const Case cases[] = {
        {"register",
         [](SyncServiceClient& c) {
             c.registerDevice({"U1", {"code"}});
         },
         false},
        {"login",
         [](SyncServiceClient& c) {
             c.login({"D1", "U1", {"pw"}});
         },
         false},
        {"logout", [](SyncServiceClient& c) { c.logout(); }, false},
        {"settings", [](SyncServiceClient& c) { c.settings(); }, true},
        {"subscribe", [](SyncServiceClient& c) { c.subscribe("MIRVO"); }, true},
        {"unsubscribe", [](SyncServiceClient& c) { c.unsubscribe("MIRVO"); }, true},
        {"synchronize",
         [](SyncServiceClient& c) {
             SyncRequest r;
             r.package = "MIRVO";
             r.groups = {"system"};
             Ignored handler;
             c.synchronize(r, handler);
         },
         true},
        {"acknowledge", [](SyncServiceClient& c) { c.acknowledge("MIRVO", "t"); }, true},
        {"poll for changes", [](SyncServiceClient& c) { c.pollChanges("MIRVO", 0); }, true},
        {"acknowledge messages", [](SyncServiceClient& c) { c.acknowledgeMessages("MIRVO", 3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingServer s(2, false);
        SyncServiceClient client(s.endpoint());
        client.setSession("D1", {"token"});
        try {
            client.ping();  // the connection the next request finds kept
        } catch (const std::exception&) {
        }
        try {
            c.call(client);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(s.arrived(), c.resent ? 3 : 2);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
