/*
 * Exercises the settings clean-up against seeded defaults, cookies, a vault and a counting
 * service, then the rules for the corporate web address. The defaults and data folder are private
 * to each test through SettingsTest, but the cookie store is shared by the process, so the fixture
 * here empties it after each test.
 */
#include "app/config/VaultIdentity.h"
#include "app/settings/SharedCookieStore.h"
#include "app/settings/ZSettingController.h"
#include "mobile/vault/DataVault.h"

#include "app/AppTestSupport.h"

#include <gtest/gtest.h>
#include <QNetworkCookie>

namespace {

using apptest::LogCapture;
using apptest::SettingsTest;
using Z = ZSettingController;

// Counts the calls instead of resetting anything; the test keeps its own pointer to read the count
// afterwards.
class CountingPendingClosing : public PendingClosingReset {
public:
    void reinicarListaPendientesCierre() override { ++calls; }
    int calls = 0;
};

// The path is "/" for every cookie, so only the domain decides which ones the clean-up picks.
QNetworkCookie cookie(const char* name, const char* domain) {
    QNetworkCookie c(name, "v");
    c.setDomain(QString::fromLatin1(domain));
    c.setPath(QStringLiteral("/"));
    return c;
}

// Sorted, so that expectations do not depend on the order in which the store returns its cookies.
QStringList cookieNames() {
    QStringList names;
    for (const QNetworkCookie& c : SharedCookieStore::shared().cookies()) names << QString::fromLatin1(c.name());
    names.sort();
    return names;
}

class CleanSettingsTest : public SettingsTest {
protected:
    void TearDown() override {
        for (const QNetworkCookie& c : SharedCookieStore::shared().cookies()) SharedCookieStore::shared().deleteCookie(c);
        SettingsTest::TearDown();
    }
};

TEST_F(CleanSettingsTest, ForgetsTheEarlierStateAndKeepsSettingsMarksAndHistory) {
    const QStringList removed{"old_syn_user",    "old_supservername", "kLastAllSync", "kLastActSync",
                              "ACTVTCloPending", "navStatus",         "SUP_VERSION"};
    const QStringList kept{"supservername", "ldap_user",   "ldap_pass", "activationcode", "farmOverriden",
                           "version_num",   "version_New", "bread",     "kLastAsk"};
    // Placeholders go in first; the typed values that follow replace some of them, so the order
    // matters.
    for (const QString& key : removed) set(key, QStringLiteral("x"));
    set("kLastAllSync", 1.7e9);
    set("ACTVTCloPending", QVariantList{"A1", "A2"});
    for (const QString& key : kept) set(key, QStringLiteral("kept"));
    set("supservername", "Portal.Example.com");
    set("bread", QVariantList{QVariantMap{{"kind", "NavigationController"}, {"key", ""}}});

    auto& jar = SharedCookieStore::shared();
    // The server name was stored as "Portal.Example.com", so this cookie is found only when case
    // is ignored.
    jar.insertCookie(cookie("site", "portal.example.com"));
    jar.insertCookie(cookie("parent", ".example.com"));         // served to the site as well
    jar.insertCookie(cookie("sub", "sso.portal.example.com"));  // not sent to the site: stays
    jar.insertCookie(cookie("other", "elsewhere.org"));

    auto pending = std::make_shared<CountingPendingClosing>();
    Z::setPendingClosingReset(pending);
    const std::string vault(kMessagingVaultIdentifier);
    mobile::DataVault::createVault(vault, mobile::Secret{"pw"}, "salt", {}, mobile::DataVault::KdfLimits::minimal());
    // Without this check the last expectation would also hold if the vault had never been created.
    ASSERT_TRUE(mobile::DataVault::vaultExists(vault));

    Z::cleanSettings();

    for (const QString& key : removed) EXPECT_FALSE(stored(key).isValid()) << key.toStdString();
    for (const QString& key : kept) EXPECT_TRUE(stored(key).isValid()) << key.toStdString();
    EXPECT_EQ(Z::statusNav(), std::nullopt);
    // The one "bread" entry seeded above must still be readable, not merely present.
    EXPECT_EQ(Z::navViewControllers().size(), 1);
    EXPECT_EQ(cookieNames(), (QStringList{"other", "sub"}));
    EXPECT_EQ(pending->calls, 1);
    EXPECT_FALSE(mobile::DataVault::vaultExists(vault));
}

// No closing service is set here and no vault is created, so the clean-up has to pass over both
// quietly.
TEST_F(CleanSettingsTest, WithoutAVaultOrServicesNothingIsDeletedAndNothingWritten) {
    set("supservername", "portal.example.com");
    SharedCookieStore::shared().insertCookie(cookie("other", "elsewhere.org"));
    LogCapture log;
    Z::cleanSettings();
    EXPECT_FALSE(log.contains(" : "));  // the console line of a failed vault look-up
    EXPECT_EQ(cookieNames(), QStringList{"other"});
}

TEST_F(CleanSettingsTest, TheCorporateAddressIsASettingAndNeverBuiltFromABadServerName) {
    set("supservername", "Portal.Example.com:8443");
    // The host comes back in lower case and the port is kept.
    EXPECT_EQ(Z::corporateWebAddress(), QUrl("https://portal.example.com:8443"));
    set("supservername", "evil.example/x?");
    EXPECT_TRUE(Z::corporateWebAddress().isEmpty());
    set("corporateWebAddress", "https://intranet.example.org/inicio");
    // The bad server name is still stored, so this shows that the explicit setting takes
    // precedence over it.
    EXPECT_EQ(Z::corporateWebAddress().host(), QString("intranet.example.org"));
    set("corporateWebAddress", "javascript:alert(1)");
    // An explicit setting is checked too: a "javascript:" address yields an empty URL.
    EXPECT_TRUE(Z::corporateWebAddress().isEmpty());
}

}  // namespace
