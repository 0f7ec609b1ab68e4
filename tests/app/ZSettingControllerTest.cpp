/*
 * Checks ZSettingController by writing settings into the store of the SettingsTest fixture, making
 * a call, and comparing the answer, the values left in the store and the lines logged. The
 * parameterized suites take settings, call and expectation from a table, so a new rule is mostly a
 * new row. The bundle defaults come from the fixture's specifiers_, which a test clears to run
 * without a bundle. The profile tests install a recording SyncProfileAccess through a static
 * setter, so that access and the replay state outlive a single object and have to be put into a
 * known state before they are compared.
 */
#include "app/settings/ZSettingController.h"

#include "app/AppTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using apptest::LogCapture;
using apptest::SettingsTest;
using Z = ZSettingController;

// Keeps "nothing stored" apart from "empty text stored": an invalid QVariant gives nullopt, a
// stored "" gives QString(""). The login user and sync user cases differ in just this point.
std::optional<QString> text(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

// --- Defaults from the settings bundle ---------------------------------------------------------------------

struct DefaultsCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the suite and
    // made of letters, digits and underscores.
    const char* name;
    QVariantMap settings;  // stored before the call
    // A callable rather than a value, because the table is built before the fixture of the test
    // exists; the call may run only after the settings have been written.
    std::function<std::optional<QString>()> call;
    std::optional<QString> answer;
    // Only the keys listed here are looked at. A key that the call writes and the row leaves out
    // goes unnoticed, so list with kNothing whatever must stay untouched.
    QMap<QString, std::optional<QString>> storedAfter;  // key -> stored text, or nothing stored
};

// The fixture comes first as the base so that each row of the table starts from the store that
// SettingsTest prepares.
class SettingsDefaultsTest : public SettingsTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(SettingsDefaultsTest, AnswersAndStoresAsTheDefaultRulesSay) {
    const DefaultsCase& c = GetParam();
    for (auto it = c.settings.cbegin(); it != c.settings.cend(); ++it) set(it.key(), it.value());
    // The answer is compared before the store is read; some getters write as they answer, and the
    // loop below checks that side effect.
    EXPECT_EQ(c.call(), c.answer);
    for (auto it = c.storedAfter.cbegin(); it != c.storedAfter.cend(); ++it)
        EXPECT_EQ(text(stored(it.key())), it.value()) << it.key().toStdString();
}

// Stands for no answer as well as for no stored value. It is not equal to QString(""), which is a
// value.
const std::optional<QString> kNothing;

// The first three rows fix when farmOverriden is written: it stays absent when the server name is
// configured, and becomes "true" once the server name or the farm had to come from the bundle. In
// the numeric port row urlprefix stays unset, because a port that is found starts no storing of
// defaults. The two rows without ldap_user answer the same empty text, but upperCaseLoginUser()
// stores it and upperCaseSyncUser() does not.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDefaultsTest,
    ::testing::Values(
        DefaultsCase{"LowerCaseServerNameIsAnsweredAsConfigured",
                     {{"supservername", "srv.example.com"}},
                     [] { return std::optional<QString>(Z::upperCaseServerName()); },
                     QString("srv.example.com"),
                     {{"supservername", QString("srv.example.com")}, {"farmOverriden", kNothing}}},
        DefaultsCase{"MissingServerNameTakesAndStoresTheBundleDefault",
                     {},
                     [] { return std::optional<QString>(Z::upperCaseServerName()); },
                     QString("default.example.net"),
                     {{"supservername", QString("default.example.net")}, {"farmOverriden", QString("true")}}},
        DefaultsCase{"MissingFarmTakesTheBundleDefault",
                     {{"supservername", "srv"}},
                     [] { return std::optional<QString>(Z::farmId()); },
                     QString("MBFARM"),
                     {{"supfarmid", QString("MBFARM")}, {"farmOverriden", QString("true")}}},
        // One miss stores the defaults of every plain specifier, and of server and farm when unset; the
        // personal keys never take one, even when the bundle offers it.
        DefaultsCase{"MissingPortStoresEveryPlainDefault",
                     {{"supservername", "configured"}},
                     [] { return Z::portNumber(); },
                     QString("2480"),
                     {{"supserverport", QString("2480")},
                      {"urlprefix", QString("/relay")},
                      {"supfarmid", QString("MBFARM")},
                      {"supservername", QString("configured")},
                      {"supusername", kNothing},
                      {"ldap_user", kNothing},
                      {"ldap_pass", kNothing}}},
        DefaultsCase{"NumericPortIsAnsweredAsText",
                     {{"supserverport", 8443}},
                     [] { return Z::portNumber(); },
                     QString("8443"),
                     {{"urlprefix", kNothing}}},
        DefaultsCase{
            "ActivationUserNeverTakesADefault", {}, [] { return Z::activationUser(); }, kNothing, {{"supusername", kNothing}}},
        DefaultsCase{"NoDirectoryUserGivesEmptySyncUserAndStoresNothing",
                     {},
                     [] { return std::optional<QString>(Z::upperCaseSyncUser()); },
                     QString(""),
                     {{"ldap_user", kNothing}}},
        DefaultsCase{"NoDirectoryUserStoresTheEmptyLoginUser",
                     {},
                     [] { return std::optional<QString>(Z::upperCaseLoginUser()); },
                     QString(""),
                     {{"ldap_user", QString("")}}},
        DefaultsCase{"LoginUserIsStoredBackUpperCased",
                     {{"ldap_user", "jperez"}},
                     [] { return std::optional<QString>(Z::upperCaseLoginUser()); },
                     QString("JPEREZ"),
                     {{"ldap_user", QString("JPEREZ")}}},
        DefaultsCase{"PasswordKeepsItsCase",
                     {{"ldap_pass", "PaSs"}},
                     [] { return std::optional<QString>(Z::syncPass()); },
                     QString("PaSs"),
                     {}},
        DefaultsCase{"NoDirectoryUserRemovesTheRecordedUser",
                     {{"old_syn_user", "OLD"}},
                     [] {
                         // The save has to come before the read. Without an ldap_user it removes
                         // the recorded "OLD" instead of overwriting it with empty text, so the
                         // key ends up absent while the getter still answers "".
                         Z::saveUpperCaseSyncUserFromLdapUser();
                         return std::optional<QString>(Z::upperCaseOldSyncUser());
                     },
                     QString(""),
                     {{"old_syn_user", kNothing}}},
        DefaultsCase{"RecordedServerNameIsUpperCased",
                     {{"supservername", "srv.example.com"}},
                     [] {
                         // Records SRV.EXAMPLE.COM while supservername keeps its lower case. The
                         // answer "same" therefore requires a comparison that does not set the two
                         // stored texts side by side as they are.
                         Z::saveUpperCaseServerName();
                         return std::optional<QString>(Z::serverNameChange() ? "changed" : "same");
                     },
                     QString("same"),
                     {{"old_supservername", QString("SRV.EXAMPLE.COM")}}}),
    [](const auto& p) { return std::string(p.param.name); });

// With no specifiers the server name falls back to a null or empty string and the port to nullopt;
// reading a setting must stay silent about the absent bundle.
TEST_F(SettingsTest, WithoutABundleNothingTakesADefaultAndOnlyRegistrationComplains) {
    specifiers_.clear();
    LogCapture log;
    EXPECT_EQ(Z::upperCaseServerName(), QString());
    EXPECT_EQ(Z::portNumber(), std::nullopt);
    // Has to be checked before the registration below, which logs this very message; afterwards
    // the log could no longer show that the two getters were quiet.
    EXPECT_FALSE(log.contains("Could not find Settings.bundle"));
    Z::registerDefaultsFromSettingsBundle();
    EXPECT_TRUE(log.contains("Could not find Settings.bundle"));
}

// Registered defaults answer a lookup without becoming stored values. This differs from
// portNumber() on a missing port, which writes 2480 into the store.
TEST_F(SettingsTest, RegisteredBundleDefaultsAnswerWithoutBeingStored) {
    Z::registerDefaultsFromSettingsBundle();
    EXPECT_EQ(Z::retrieveFromUserDefaults("supserverport"), QString("2480"));
    EXPECT_FALSE(stored("supserverport").isValid());
}

// --- Change tests of the reset rule -----------------------------------------------------------------------

struct ChangeCase {
    // Written to old_syn_user, while current goes to ldap_user; nullopt leaves the key unset
    // instead of storing empty text.
    std::optional<QString> recorded;
    std::optional<QString> current;
    bool changed;
};

class SyncUserChangeTest : public SettingsTest, public ::testing::WithParamInterface<ChangeCase> {};

// The current user is upper-cased before the comparison, so "ana" against a recorded "ANA" is no
// change. Comparing the raw texts would report a change for the same person whenever the login is
// typed in lower case.
TEST_P(SyncUserChangeTest, ComparesTheRecordedUserUpperCased) {
    if (GetParam().recorded) set("old_syn_user", *GetParam().recorded);
    if (GetParam().current) set("ldap_user", *GetParam().current);
    EXPECT_EQ(Z::syncUserChange(), GetParam().changed);
}

// An absent value on either side counts as a change: no recorded user with "ana" logged in, and a
// recorded "ANA" with no current user, both give true.
INSTANTIATE_TEST_SUITE_P(Settings, SyncUserChangeTest,
                         ::testing::Values(ChangeCase{std::nullopt, QString("ana"), true},  // first start
                                           ChangeCase{QString("ANA"), QString("ana"), false},
                                           ChangeCase{QString("ANA"), QString("luis"), true},
                                           ChangeCase{QString("ANA"), std::nullopt, true}));

// --- Provisioning --------------------------------------------------------------------------------------------

struct ProvisioningCase {
    const char* name;
    QVariantMap settings;
    // False empties the specifiers before the call, so that server and farm can come only from the
    // stored settings.
    bool bundle;
    bool provisioned;
};

class ProvisioningTest : public SettingsTest, public ::testing::WithParamInterface<ProvisioningCase> {};

// All three values must be present and not empty. Server and farm may be filled from the bundle,
// the activation user may not.
TEST_P(ProvisioningTest, NeedsServerActivationUserAndFarm) {
    if (!GetParam().bundle) specifiers_.clear();
    for (auto it = GetParam().settings.cbegin(); it != GetParam().settings.cend(); ++it) set(it.key(), it.value());
    EXPECT_EQ(Z::isProvisioning(), GetParam().provisioned);
}

// An empty text that is stored counts as configured: in EmptyFarm the "" blocks the default MBFARM
// and provisioning fails, whereas a farm that is absent altogether takes the default and passes.
// The last three rows leave the farm to the bundle, so only the form of the server name decides
// between them.
INSTANTIATE_TEST_SUITE_P(
    Settings, ProvisioningTest,
    ::testing::Values(
        ProvisioningCase{"AllSet", {{"supservername", "srv.example.com"}, {"supusername", "u"}, {"supfarmid", "F"}}, true, true},
        ProvisioningCase{"ServerAndFarmFromTheBundle", {{"supusername", "u"}}, true, true},
        ProvisioningCase{"EmptyFarm", {{"supservername", "srv"}, {"supusername", "u"}, {"supfarmid", ""}}, true, false},
        ProvisioningCase{"NoActivationUser", {{"supservername", "srv"}, {"supfarmid", "F"}}, true, false},
        ProvisioningCase{"EmptyActivationUser", {{"supservername", "srv"}, {"supusername", ""}}, true, false},
        ProvisioningCase{"NoServerAndNoBundle", {{"supusername", "u"}, {"supfarmid", "F"}}, false, false},
        ProvisioningCase{"ServerWithPort", {{"supservername", "10.0.0.7:8443"}, {"supusername", "u"}}, true, true},
        // A name a URL cannot safely be built from is refused before anything connects.
        ProvisioningCase{"ServerWithAPath", {{"supservername", "evil.example/x?y="}, {"supusername", "u"}}, true, false},
        ProvisioningCase{"ServerWithCredentials", {{"supservername", "a@evil.example"}, {"supusername", "u"}}, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsTest, ProvisioningLogsTheConfigurationButNeverTheSecrets) {
    set("supservername", "srv.example.com");
    set("supusername", "activador");
    set("ldap_user", "jperez");
    set("ldap_pass", "Pw-4f9Zq");
    set("activationcode", "AC-771903");
    // Registered secrets would be masked; forget them so that a leak shows in clear.
    mobile::Logger::shared().forgetSecrets();
    // Capturing starts after the secrets are forgotten, so that what is searched below was logged
    // without masking.
    LogCapture log;
    EXPECT_TRUE(Z::isProvisioning());
    Z::configureMIRVODB();  // no profile access installed: reads nothing secret, logs a warning
    EXPECT_TRUE(log.contains("Servidor              srv.example.com"));
    // The directory user is stored as "jperez" but logged in upper case, whereas the activation
    // user is logged as it was stored.
    EXPECT_TRUE(log.contains("Usr LDAP              JPEREZ"));
    EXPECT_TRUE(log.contains("Usr Activación        activador"));
    // The row of asterisks is searched for as well, so a line that passes a secret to the logger
    // fails even if the logger masks it.
    for (const char* secret : {"Pw-4f9Zq", "AC-771903", "********"}) EXPECT_FALSE(log.contains(secret)) << secret;

    // Brings the settings to disk first; otherwise the files read below might not yet hold the
    // values set in this test and the search would prove nothing.
    defaults().synchronize();
    // Looks at the files directly in the folder, without descending into subfolders.
    for (const QString& file : QDir(folder()).entryList(QDir::Files)) {
        QFile f(QDir(folder()).filePath(file));
        // An assertion rather than an expectation: a file that cannot be opened would read as
        // empty bytes and pass both searches.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("Pw-4f9Zq")) << file.toStdString();
        EXPECT_FALSE(bytes.contains("AC-771903")) << file.toStdString();
    }
}

// --- Server names -------------------------------------------------------------------------------------------

TEST(ServerName, OnlyHostAndPortAreValid) {
    // A port is optional, an underscore is allowed within a label, and an IPv6 address needs its
    // brackets, since its own colons could not be told from the one before the port.
    for (const char* good : {"srv", "srv.example.com", "SRV-01.Example.com", "10.1.2.3", "10.1.2.3:2480", "host_1.intra:443",
                             "[::1]", "[2001:db8::1]:8443"})
        EXPECT_TRUE(Z::validServerName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"",          "https://srv", "srv/path", "srv?x=1",  "srv#f",      "user@srv", "srv:0",   "srv:65536",
                            "srv:80:81", "srv:",        "srv:8a",   "-srv.com", "srv-.com",   "a..b",     "srv com", " srv",
                            "10.1.2",    "300.1.2.3",   "::1",      "[::1",     "[10.0.0.1]", "[::1]x",   "sérv.es"})
        EXPECT_FALSE(Z::validServerName(QString::fromUtf8(bad))) << bad;
}

// The port of the server name is the web pages'; the middleware is reached on the host alone.
TEST(ServerName, MiddlewareHostDropsTheWebPort) {
    // An invalid name gives an empty host, not its usable beginning: "srv:80:81" must not become
    // "srv". For IPv6 the brackets stay and only what follows the closing one is dropped, so
    // [2001:db8::1]:8443 gives [2001:db8::1].
    const std::pair<const char*, const char*> cases[] = {
        {"srv", "srv"},
        {"srv.example.com:8443", "srv.example.com"},
        {"10.1.2.3:2480", "10.1.2.3"},
        {"[::1]", "[::1]"},
        {"[2001:db8::1]:8443", "[2001:db8::1]"},
        {"srv:80:81", ""},
        {"https://srv", ""},
        {"", ""},
    };
    for (const auto& [name, host] : cases) EXPECT_EQ(Z::middlewareHost(QString::fromUtf8(name)), QString::fromUtf8(host)) << name;
}

// --- Versions -------------------------------------------------------------------------------------------------

TEST_F(SettingsTest, UpdateTypeUiNeverReportsAVersionChange) {
    set("version_num", "MirvodaJOQ V.0.1");
    set("version_New", "MirvodaJOQ V.0.1");
    // Called without an argument this answers false although both stored marks are old, and brings
    // both to the current version on the way. The comparisons below check that second effect.
    EXPECT_FALSE(Z::haCambiadoVersion());
    // The mark is composed from the running version instead of being written out, so the test
    // survives a version increase.
    const QString mark = QStringLiteral("MirvodaJOQ V.") + Z::obtenerSUPVersion();
    EXPECT_EQ(text(stored("version_num")), mark);
    EXPECT_EQ(text(stored("version_New")), mark);
}

TEST_F(SettingsTest, UpdateTypeModelReportsAChangeOnceAndUpperCasesTheTemporaryUser) {
    set("syncTemp_user", "temp");
    // With no marks stored there is nothing to compare with, so a new installation must not be
    // taken for an update.
    EXPECT_FALSE(Z::haCambiadoVersion("MODEL"));  // first run records the mark
    EXPECT_FALSE(Z::haCambiadoVersion("MODEL"));
    set("version_New", "MirvodaJOQ V.0.1");  // as left by an older version
    EXPECT_TRUE(Z::haCambiadoVersion("MODEL"));
    // Until its reset has run, the change is asked for again (a reset stopped on the way is not lost).
    EXPECT_TRUE(Z::haCambiadoVersion("MODEL"));
    // This call, not the question itself, settles the change. If haCambiadoVersion("MODEL")
    // recorded the new mark, an interrupted reset would never be repeated.
    Z::registrarVersion();
    EXPECT_FALSE(Z::haCambiadoVersion("MODEL"));
    EXPECT_EQ(text(stored("syncTemp_user")), QString("TEMP"));
}

// The third number is ignored and a missing minor number is accepted, as "6" shows.
TEST(SystemVersion, TestsCompareMajorAndMinor) {
    struct Case {
        const char* version;
        bool ios6;
        bool ios7;
    };
    // 7.2 is the edge: 7.0 and 7.1.2 count as iOS 7 but 7.2 does not, so the test is not on the
    // major number alone.
    for (const Case& c :
         {Case{"6.1.3", true, false}, Case{"6", true, false}, Case{"7.0", false, true}, Case{"7.1.2", false, true},
          Case{"7.2", false, false}, Case{"5.1", false, false}, Case{"9.3", false, false}}) {
        EXPECT_EQ(Z::isIOS6(QString::fromLatin1(c.version)), c.ios6) << c.version;
        EXPECT_EQ(Z::isIOS7(QString::fromLatin1(c.version)), c.ios7) << c.version;
    }
    EXPECT_FALSE(Z::isIOS7());
}

// --- Synchronization profiles ------------------------------------------------------------------------------

class RecordingProfiles : public SyncProfileAccess {
public:
    // Appends each call, repeated ones included, so that the tests can check order and number and
    // not just the final state.
    void setAsyncReplay(PackageDatabase package, bool on) override { switches.push_back({package, on}); }
    void configure(PackageDatabase package, const SyncProfileSettings& s) override {
        configured.push_back(package);
        last = s;
    }
    std::vector<std::pair<PackageDatabase, bool>> switches;
    std::vector<PackageDatabase> configured;
    // Holds the settings of the latest configure() only; check the configured list first to know
    // which package they belong to.
    SyncProfileSettings last;
};

TEST_F(SettingsTest, AsyncSwitchesGoToTheThreeProfilesInOrder) {
    // The test keeps its own reference to the recorder, because it reads the calls from it after
    // handing it to the controller.
    auto profiles = std::make_shared<RecordingProfiles>();
    ZSettingController::setSyncProfileAccess(profiles);
    LogCapture log;
    Z::activarAsync();
    Z::desactivarAsync();
    using P = PackageDatabase;
    // Pairs are compared as one sequence: MIRVO, CMKT and JOQ00 are all switched on before the
    // first of them is switched off.
    EXPECT_EQ(profiles->switches,
              (std::vector<std::pair<P, bool>>{
                  {P::MIRVO, true}, {P::CMKT, true}, {P::JOQ00, true}, {P::MIRVO, false}, {P::CMKT, false}, {P::JOQ00, false}}));
    EXPECT_TRUE(log.contains("ACTIVAR SINCRONIZACION"));
    EXPECT_TRUE(log.contains("DESACTIVAR SINCRONIZACION"));
}

// Each step is a letter: 'A'/'B' start the pause of that worker, 'a'/'b' end it, '+' activarAsync, '-'
// desactivarAsync. What reaches the profiles is written as 1 (on) and 0 (off).
struct ReplayCase {
    const char* name;
    // The steps run from left to right, and a worker's small letter is meant to follow its
    // capital.
    std::string steps;
    std::string switches;
};

TEST_F(SettingsTest, OverlappingPausesKeepReplayOffUntilTheLastEnds) {
    // Take "AB+ab": the start of A writes 0, the start of B adds nothing, the request to turn on
    // is held while pauses exist, and 1 is written when B, the last, ends, giving "01". In "A-a"
    // the request to turn off replaces the state to return to, so no 1 follows.
    const std::vector<ReplayCase> cases{
        {"one pause", "Aa", "01"},
        {"overlapping, first ends first", "ABab", "01"},
        {"overlapping, last started ends first", "ABba", "01"},
        {"turning on under a pause waits for its end", "A+a", "01"},
        {"turning on under two pauses waits for both", "AB+ab", "01"},
        {"turning off under a pause is the last word", "A-a", "0"},
        {"turning off then on under a pause", "A-+a", "01"},
        {"off before the pause stays off after it", "-Aa", "00"},
        {"without a pause the switches apply at once", "+-+", "101"},
        {"a pause after another has ended", "AaBb", "0101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto profiles = std::make_shared<RecordingProfiles>();
        ZSettingController::setSyncProfileAccess(profiles);
        // The cases share the controller's state, and one such as "A-a" ends with replay off. Each
        // therefore starts by turning it on, and the switches this causes are cleared so that they
        // are not counted.
        Z::activarAsync();
        profiles->switches.clear();
        // A pause lasts as long as its object. The optionals let a step end it at a chosen moment
        // and in either order, which plain local variables, destroyed in reverse order, would not
        // allow.
        std::optional<Z::AsyncReplayPause> a, b;
        for (const char step : c.steps) {
            switch (step) {
                case 'A':
                    a.emplace();
                    break;
                case 'B':
                    b.emplace();
                    break;
                case 'a':
                    a.reset();
                    break;
                case 'b':
                    b.reset();
                    break;
                case '+':
                    Z::activarAsync();
                    break;
                case '-':
                    Z::desactivarAsync();
                    break;
            }
        }
        std::string seen;
        // One character per switch is enough, so only MIRVO is written down; the size check below
        // then demands three calls for each character, one per profile.
        for (const auto& [package, on] : profiles->switches)
            if (package == PackageDatabase::MIRVO) seen += on ? '1' : '0';
        EXPECT_EQ(seen, c.switches);
        EXPECT_EQ(profiles->switches.size(), 3 * seen.size());
    }
    // Leaves replay on after the last case, whatever state that case ended in.
    Z::activarAsync();
}

TEST_F(SettingsTest, ConfiguringAProfileSetsUserPasswordAndServerWithReplayOff) {
    auto profiles = std::make_shared<RecordingProfiles>();
    ZSettingController::setSyncProfileAccess(profiles);
    set("ldap_user", "jperez");
    set("ldap_pass", "Pw");
    set("supservername", "srv.example.com");
    // Configures a single profile: the list below must hold JOQ00 and nothing else.
    Z::configureJOQDB();
    ASSERT_EQ(profiles->configured, std::vector<PackageDatabase>{PackageDatabase::JOQ00});
    // Replay stays off in the settings handed over; turning it on is left to activarAsync().
    EXPECT_FALSE(profiles->last.asyncReplay);
    EXPECT_EQ(profiles->last.user, QString("JPEREZ"));
    EXPECT_EQ(profiles->last.password, QString("Pw"));
    EXPECT_EQ(profiles->last.serverName, QString("srv.example.com"));
}

// Installs no profile access, so it relies on the fixture not carrying over a recorder from the
// tests above. Both calls must return normally and leave a line in the log.
TEST_F(SettingsTest, WithoutProfileAccessTheSwitchesOnlyLog) {
    LogCapture log;
    Z::activarAsync();
    Z::configureCMKTDB();
    EXPECT_TRUE(log.contains("Perfiles de sincronizacion no disponibles"));
    EXPECT_TRUE(log.contains("Perfil de sincronizacion de CMKT no disponible"));
}

}  // namespace
