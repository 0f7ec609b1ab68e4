// The bottle-parameter request: which answers fill the five dictionaries and which leave them as they were.
#include "FakeNetwork.h"
#include "app/AppTestSupport.h"
#include "app/common/Utils.h"
#include "app/sso/GetParametrizacionBotellaOp.h"
#include "kit/alert/AlertTestHook.h"
#include "support/EventLoopWait.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include <atomic>

namespace {
namespace FILE_LOCAL {

using ssotest::failure;
using ssotest::http;

// The five dictionaries that one answer fills. The seeding and the checks loop over this list, so
// a further dictionary is covered only once its key is added here.
const QStringList kKeys{Utils::kBotellaDescCorta, Utils::kBotellaDescLarga, Utils::kBotellaDesarrollo, Utils::kBotellaQuorvento,
                        Utils::kBotellaFacturaQelt};
// Path only, without host or query: the fake network is given its answers under it, while the
// request itself also carries $format=json.
const QString kService = QStringLiteral("/sap/opu/odata/SAP/ZCRM_AM_MA_LOAD_CONTROL_SRV/AttributeCusSet");

// Starts each test with an OLD row in all five dictionaries, so that a dictionary left alone can
// be told from one replaced by an empty one.
class BottleParameters : public apptest::SettingsTest {
protected:
    // The server name is in mixed case on purpose: the request test checks that it goes out in
    // lower case.
    void SetUp() override {
        SettingsTest::SetUp();
        set(ZSettingController::kServerName, QStringLiteral("GW.Example.NET"));
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZSettingController::kLdapPass, QStringLiteral("pw"));
        kit::AlertTestHook::reset();
        // What an earlier start stored.
        for (const QString& key : kKeys) set(key, QVariantMap{{QStringLiteral("OLD"), QStringLiteral("x")}});
    }
    // Alerts a test left open are tapped away and their events run while the test's settings are
    // still in place.
    void TearDown() override {
        for (const auto& alert : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(alert, 0);
        kit::AlertTestHook::processEvents();
        SettingsTest::TearDown();
    }
    QVariantMap dict(const QString& key) { return defaults().dictionaryForKey(key); }
    // Compares whole dictionaries, so an added row counts as a change just as a lost one does.
    bool untouched() {
        for (const QString& key : kKeys)
            if (dict(key) != QVariantMap{{QStringLiteral("OLD"), QStringLiteral("x")}}) return false;
        return true;
    }
    // Runs the whole operation and returns once its finished handler has been called, or fails
    // after ten seconds. The event loop has to turn meanwhile, so a plain blocking wait would not
    // do. The assertion leaves only this helper, not the calling test.
    void runOp() {
        std::atomic<bool> done{false};
        auto op = GetParametrizacionBotellaOp::create();
        op->setFinishedHandler([&done] { done = true; });
        op->start();
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 10000) testsupport::processEventsOrWait();
        ASSERT_TRUE(done.load());
        // Lets alert work that is still queued run, so that callers can read the visible alerts
        // straight away.
        kit::AlertTestHook::processEvents();
    }

    ssotest::FakeNetwork network;
};

TEST_F(BottleParameters, RowsFillFiveDictionariesKeyedByCode) {
    // Row 01 has an empty Quorvento, and row 02 an empty DesarrollloBot and no FactQelt at all;
    // the checks below tell empty from absent.
    const QByteArray body = R"({"d":{"results":[
        {"Codigo":"01","DescripCorta":"Bot","DescripLarga":"Botellero","DesarrollloBot":"BO","Quorvento":"","FactQelt":"X"},
        {"Codigo":"02","DescripCorta":"Quo","DescripLarga":"Quorvento","DesarrollloBot":"","Quorvento":"QV"}]}})";
    ASSERT_TRUE(GetParametrizacionBotellaOp::storeAnswer(body));
    EXPECT_EQ(dict(Utils::kBotellaDescCorta),
              (QVariantMap{{QStringLiteral("01"), QStringLiteral("Bot")}, {QStringLiteral("02"), QStringLiteral("Quo")}}));
    EXPECT_EQ(dict(Utils::kBotellaDescLarga).size(), 2);
    // An empty string is still a value: code 02 is stored with "", which makes two entries. The
    // absent FactQelt of 02 stores nothing, so that dictionary has one entry.
    EXPECT_EQ(dict(Utils::kBotellaDesarrollo).size(), 2);
    EXPECT_EQ(dict(Utils::kBotellaQuorvento).value(QStringLiteral("02")), QStringLiteral("QV"));
    EXPECT_EQ(dict(Utils::kBotellaFacturaQelt), (QVariantMap{{QStringLiteral("01"), QStringLiteral("X")}}));
    // The readers see them.
    EXPECT_TRUE(Utils::paramBotella_EsDesarrolloBotella(QStringLiteral("01")));
    EXPECT_TRUE(Utils::paramBotella_EsQuorvento(QStringLiteral("02")));
    // Code 02 has no entry in this dictionary, and the reader takes that as no.
    EXPECT_FALSE(Utils::paramBotella_EsFacturadoPorQelt(QStringLiteral("02")));
}

TEST_F(BottleParameters, OddRowsAndValuesAreLeftOut) {
    // The first four entries have no usable code: a bare string, a missing code, the number 7 and
    // an empty string. Row 05 has a good code but a null and a number among its values. Code 06
    // comes twice.
    const QByteArray body = R"({"d":{"results":[
        "not a row", {"DescripCorta":"no code"}, {"Codigo":7,"DescripCorta":"numeric code"}, {"Codigo":"","DescripCorta":"empty"},
        {"Codigo":"05","DescripCorta":null,"DescripLarga":3,"Quorvento":"QV"},
        {"Codigo":"06","DescripCorta":"first"}, {"Codigo":"06","DescripCorta":"second"}]}})";
    // Odd rows do not make the answer a failure; they are skipped and the rest is stored.
    ASSERT_TRUE(GetParametrizacionBotellaOp::storeAnswer(body));
    // Row 05 is missing here because its short description is null, and the later of the two 06
    // rows wins.
    EXPECT_EQ(dict(Utils::kBotellaDescCorta), (QVariantMap{{QStringLiteral("06"), QStringLiteral("second")}}));
    // The only long description was the number 3, so nothing is left to store, and the OLD row is
    // gone as well.
    EXPECT_TRUE(dict(Utils::kBotellaDescLarga).isEmpty());
    // Values are judged one by one: row 05 loses two of them and still keeps its QV.
    EXPECT_EQ(dict(Utils::kBotellaQuorvento), (QVariantMap{{QStringLiteral("05"), QStringLiteral("QV")}}));
}

TEST_F(BottleParameters, AnEmptyResultReplacesWhatWasStored) {
    // An object under "d" without "results" counts as an empty result too, unlike a body without
    // "d", which is refused.
    for (const QByteArray& body : {QByteArray(R"({"d":{"results":[]}})"), QByteArray(R"({"d":{}})")}) {
        SCOPED_TRACE(body.toStdString());
        // Seeded again on each pass, since the first body has already emptied the dictionaries.
        for (const QString& key : kKeys) set(key, QVariantMap{{QStringLiteral("OLD"), QStringLiteral("x")}});
        ASSERT_TRUE(GetParametrizacionBotellaOp::storeAnswer(body));
        for (const QString& key : kKeys) {
            // The key must still hold a value, an empty dictionary; the emptiness check alone
            // might also pass for a removed key.
            EXPECT_TRUE(stored(key).isValid());
            EXPECT_TRUE(dict(key).isEmpty());
        }
    }
}

TEST_F(BottleParameters, AnswersOfAnotherShapeChangeNothing) {
    // Covers bodies that do not parse (empty, plain text, cut short, bytes that are not UTF-8) and
    // JSON with the wrong type at the top, under "d" or under "results".
    const std::vector<QByteArray> bodies = {"",
                                            "not json",
                                            R"({"d":{"results":[{"Codigo":"01")",
                                            R"([{"d":{"results":[]}}])",
                                            R"({"d":"text"})",
                                            R"({"d":null})",
                                            R"({"results":[]})",
                                            R"({"d":{"results":{"Codigo":"01"}}})",
                                            R"({"d":{"results":"x"}})",
                                            QByteArray("\xff\xfe{}", 4)};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_FALSE(GetParametrizacionBotellaOp::storeAnswer(body));
        // No new seeding is needed between bodies: a body that changed anything would fail here.
        EXPECT_TRUE(untouched());
    }
}

TEST_F(BottleParameters, TheRequestGoesToTheLowerCasedServerThroughTheSignOn) {
    // The service first answers 401, which sets off the sign-on, and then 200 to the repeated
    // request. That makes three requests: service, sign-on, service.
    network.answer(kService, {http(401), http(200, R"({"d":{"results":[{"Codigo":"09","FactQelt":"X"}]}})")});
    network.answer(QStringLiteral("/sso/1/loginredirect"), {http(200)});
    runOp();
    const auto sent = network.sent();
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(
        sent[0].url.toString(QUrl::FullyEncoded),
        QStringLiteral("https://gw.example.net/sap/opu/odata/SAP/ZCRM_AM_MA_LOAD_CONTROL_SRV/AttributeCusSet?$format=json"));
    EXPECT_FALSE(sent[0].request.hasRawHeader("Authorization")) << "authentication is the sign-on's business";
    // The second request is the sign-on, which has to use the same lower-cased host.
    EXPECT_EQ(sent[1].url.host(), QStringLiteral("GW.Example.NET").toLower());
    EXPECT_EQ(dict(Utils::kBotellaFacturaQelt), (QVariantMap{{QStringLiteral("09"), QStringLiteral("X")}}));
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

// A request that goes well writes nothing at the usual level: its address, timing and answer are for debugging only.
TEST_F(BottleParameters, ASuccessfulRequestLogsNothingAtTheUsualLevel) {
    network.answer(kService, {http(200, R"({"d":{"results":[{"Codigo":"09","FactQelt":"X"}]}})")});
    apptest::LogCapture log;
    runOp();
    // Shows that the request really went through; without it, an operation that did nothing would
    // pass the log check.
    EXPECT_EQ(dict(Utils::kBotellaFacturaQelt), (QVariantMap{{QStringLiteral("09"), QStringLiteral("X")}}));
    for (const std::string& part : {GetParametrizacionBotellaOp::kLabel.toStdString(), std::string("FactQelt"),
                                    std::string("AttributeCusSet"), std::string("###")})
        EXPECT_FALSE(log.contains(part)) << part << " in:\n" << log.text();
}

TEST_F(BottleParameters, FailedAnswersKeepWhatWasStored) {
    struct Case {
        const char* name;
        ZURLSession::Response answer;
        bool alert;
    };
    // The 500 carries a well-formed empty result, which would clear the dictionaries if it were
    // stored; the OLD rows surviving show that the status decides first. Only a 401 that remains
    // after a successful sign-on is shown to the user.
    const std::vector<Case> cases = {
        {"server error", http(500, R"({"d":{"results":[]}})"), false},
        {"no network", failure(QNetworkReply::HostNotFoundError), false},
        {"bad JSON", http(200, "<html>gateway</html>"), false},
        {"refused after signing on", http(401), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A network for each case, so that no scripted answer carries over from the case before.
        ssotest::FakeNetwork net;
        net.answer(kService, {c.answer});
        net.answer(QStringLiteral("/sso/1/loginredirect"), {http(200)});
        runOp();
        EXPECT_TRUE(untouched());
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), c.alert ? 1 : 0);
        if (c.alert) {
            EXPECT_EQ(alerts[0].title(), QStringLiteral("Atención"));
            EXPECT_EQ(alerts[0].message(), GetParametrizacionBotellaOp::kUnauthorizedMessage);
            // Closed here so that the next case counts its alerts from zero.
            kit::AlertTestHook::tap(alerts[0], 0);
            kit::AlertTestHook::processEvents();
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
