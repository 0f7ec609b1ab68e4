/*
 * Checks how device settings are kept on disk, each test in a temporary folder of its own. Plain
 * keys go to an editable settings.ini, while secret keys go encrypted to secrets.store, whose key
 * file lies apart. The tests write through one DeviceSettings object and then read through a
 * second one or look at the raw bytes, so that values held in memory can't hide what the files
 * contain. Batches and command-line options are checked to be applied whole or not at all.
 */
#include "foundation/DeviceSettings.h"
#include "foundation/SettingsBundle.h"
#include "foundation/SettingsCommandLine.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Paths.h"
#include "mobile/log/Logger.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sstream>
#include <vector>

namespace {

using namespace testsupport;

using foundation::DeviceSettings;
using foundation::SettingsCommandLine;

// ASSERT_TRUE returns from this helper alone, so a failed open marks the test as failed but the
// caller goes on. The file is closed by its destructor, which means the bytes are written out when
// the helper returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives the permission bits without the file type. A file that can't be examined gives 0, so a
// comparison with 0600 or 0700 also fails when the file is missing.
unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Every line the logger writes while the fixture lives.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the capture must stay where it was built
        // until the destructor removes the sink.
        id_ = mobile::Logger::shared().addSink([this](mobile::LogLevel, const std::string& line) { lines_ += line + "\n"; });
    }
    ~LogCapture() { mobile::Logger::shared().removeSink(id_); }
    const std::string& text() const { return lines_; }

private:
    int id_ = 0;
    std::string lines_;
};

TEST(SettingsBundle, ListsTheSpecifiersInOrderWithDefaultsOnlyForTheServerKeys) {
    const QVariantList specifiers = foundation::SettingsBundle::preferenceSpecifiers();
    QStringList keys;
    // Specifiers without a Key are passed over here, but the loop below still requires a Type of
    // them.
    for (const QVariant& s : specifiers)
        if (s.toMap().contains(QStringLiteral("Key"))) keys << s.toMap().value(QStringLiteral("Key")).toString();
    EXPECT_EQ(keys, (QStringList{"supservername", "supserverport", "supfarmid", "urlprefix", "supusername", "activationcode",
                                 "ldap_user", "ldap_pass", "syncTemp_user"}));
    for (const QVariant& s : specifiers) EXPECT_TRUE(s.toMap().contains(QStringLiteral("Type")));

    const QVariantMap defaults = foundation::SettingsBundle::specifierDefaults();
    // Comparing the whole map also proves that no other key, a secret among them, has gained a
    // default.
    EXPECT_EQ(defaults, (QVariantMap{{"supservername", "127.0.0.1"},
                                     {"supserverport", "2480"},
                                     {"supfarmid", "MBMIRVODA"},
                                     {"urlprefix", "/ias_relay_server/client/rs_client.dll"}}));
}

TEST(DeviceSettings, PlainSettingsLiveInAnEditableFileThatKeepsTheUsersComments) {
    testsupport::TempDir dir;
    const QString ini = folderOf(dir) + QStringLiteral("/settings.ini");
    writeFile(ini, "# servidor de pruebas\nsupservername = srv.local \n\nunknown=kept\n");
    DeviceSettings settings(folderOf(dir));
    // Spaces around the value in the file are not part of it.
    EXPECT_EQ(settings.value(QStringLiteral("supservername")).toString(), QStringLiteral("srv.local"));
    // A key missing from the file reads as invalid. The default that SettingsBundle lists for this
    // one is not filled in here.
    EXPECT_FALSE(settings.value(QStringLiteral("supserverport")).isValid());

    EXPECT_TRUE(settings.setValue(QStringLiteral("supserverport"), 2481));
    EXPECT_TRUE(settings.setValue(QStringLiteral("supservername"), QStringLiteral("otro")));
    EXPECT_TRUE(settings.setValue(QStringLiteral("farmOverriden"), true));
    // A known key is rewritten on its own line and new keys are added at the end. The comment, the
    // blank line and the unknown key keep their places, and numbers and booleans are stored as
    // text.
    EXPECT_EQ(fileBytes(ini),
              "# servidor de pruebas\nsupservername=otro\n\nunknown=kept\nsupserverport=2481\nfarmOverriden=true\n");

    // The file holds one setting per line, so a value with a line break would be read back as two
    // lines. A list and a key that is not a device setting are refused as well, and a refusal
    // leaves nothing behind.
    EXPECT_FALSE(settings.setValue(QStringLiteral("supusername"), QStringLiteral("two\nlines")));
    EXPECT_FALSE(settings.setValue(QStringLiteral("supusername"), QVariantList{1}));
    EXPECT_FALSE(settings.setValue(QStringLiteral("notADeviceKey"), QStringLiteral("x")));
    EXPECT_FALSE(settings.value(QStringLiteral("supusername")).isValid());
}

TEST(DeviceSettings, AnEditByAnotherProcessIsSeenAfterSynchronizeAndNotOverwritten) {
    testsupport::TempDir dir;
    const QString ini = folderOf(dir) + QStringLiteral("/settings.ini");
    DeviceSettings settings(folderOf(dir));
    settings.setValue(QStringLiteral("supservername"), QStringLiteral("first"));

    writeFile(ini, "supservername=edited-by-hand-and-longer\n");
    settings.synchronize();
    EXPECT_EQ(settings.value(QStringLiteral("supservername")).toString(), QStringLiteral("edited-by-hand-and-longer"));

    // There is no synchronize() this time, so the object last read the earlier edit. Writing from
    // memory alone would bring that text back and lose the user's change.
    writeFile(ini, "supservername=edited-again-by-the-user\n");
    settings.setValue(QStringLiteral("supfarmid"), QStringLiteral("MBX"));  // a write re-reads first
    EXPECT_EQ(fileBytes(ini), "supservername=edited-again-by-the-user\nsupfarmid=MBX\n");
}

TEST(DeviceSettings, SecretsAreEncryptedPrivateAndNeverInThePlainFileOrTheLog) {
    testsupport::TempDir dir;
    const QString folder = folderOf(dir);
    const QString secret = QStringLiteral("Pa55-secreta-77");
    // Started before the settings are opened, so that lines logged while secrets are written are
    // captured too.
    LogCapture log;
    {
        DeviceSettings settings(folder);
        ASSERT_TRUE(settings.setValue(QStringLiteral("ldap_pass"), secret));
        ASSERT_TRUE(settings.setValue(QStringLiteral("activationcode"), QStringLiteral("ACT-998877")));
        ASSERT_TRUE(settings.setValue(QStringLiteral("ldap_user"), QStringLiteral("jperez")));
        // Logs the secret itself on purpose: the line must reach the sinks without it.
        MLOG_INFO("conectando con %@", secret.toStdString());
    }
    // The first object is gone by now, so these values can come only from the files.
    DeviceSettings reopened(folder);
    EXPECT_EQ(reopened.value(QStringLiteral("ldap_pass")).toString(), secret);
    EXPECT_EQ(reopened.value(QStringLiteral("activationcode")).toString(), QStringLiteral("ACT-998877"));

    const QByteArray store = fileBytes(folder + QStringLiteral("/secrets.store"));
    // An empty store would pass each of the "does not contain" checks below and prove nothing.
    ASSERT_FALSE(store.isEmpty());
    EXPECT_FALSE(store.contains(secret.toUtf8()));
    EXPECT_FALSE(store.contains("ACT-998877"));
    // Key names must be unreadable as well, since they would tell which secrets are stored.
    EXPECT_FALSE(store.contains("ldap_pass"));
    EXPECT_EQ(modeOf(folder + QStringLiteral("/secrets.store")), 0600u);
    EXPECT_EQ(modeOf(foundation::SecretStore(folder).keyPath()), 0600u);

    const QByteArray ini = fileBytes(folder + QStringLiteral("/settings.ini"));
    // The user name is a plain setting, unlike the password, and stays readable in the editable
    // file.
    EXPECT_TRUE(ini.contains("ldap_user=jperez"));
    EXPECT_FALSE(ini.contains("ldap_pass"));
    EXPECT_FALSE(ini.contains(secret.toUtf8()));

    // Shows that the line was logged at all, without which the next check would pass on an empty
    // log.
    EXPECT_NE(log.text().find("conectando con"), std::string::npos);
    EXPECT_EQ(log.text().find(secret.toStdString()), std::string::npos) << log.text();
}

// The key lies in a folder of its own, outside the data folder: a copy of the data folder opens nothing, and a
// key an earlier version kept beside the store is moved there on first use.
TEST(DeviceSettings, TheKeyIsKeptApartSoACopyOfTheDataFolderOpensNothing) {
    testsupport::TempDir dir;
    const QString folder = folderOf(dir) + QStringLiteral("/data"), keys = folderOf(dir) + QStringLiteral("/keys");
    QDir().mkpath(folder);
    // Must come before the first SecretStore or DeviceSettings of the test, because the paths
    // below are expected to follow this folder.
    mobile::Paths::setKeyFolder(keys.toStdString());
    const QString key = foundation::SecretStore(folder).keyPath();
    ASSERT_TRUE(DeviceSettings(folder).setValue(QStringLiteral("ldap_pass"), QStringLiteral("secreta")));
    EXPECT_EQ(QFileInfo(key).absolutePath(), QDir(keys).absolutePath());
    EXPECT_EQ(modeOf(keys), 0700u);
    EXPECT_EQ(modeOf(key), 0600u);

    const QString copy = folderOf(dir) + QStringLiteral("/copia");
    QDir().mkpath(copy);
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        EXPECT_FALSE(name.endsWith(QStringLiteral(".key"))) << name.toStdString();
        ASSERT_TRUE(QFile::copy(folder + "/" + name, copy + "/" + name));
    }
    // The key folder is still set and still holds the key of the original, yet the copied store
    // doesn't open: reading the secret gives an invalid value, not an error.
    EXPECT_FALSE(DeviceSettings(copy).value(QStringLiteral("ldap_pass")).isValid());

    // The layout of an earlier version: the key beside the store.
    ASSERT_TRUE(QFile::rename(key, folder + QStringLiteral("/secrets.key")));
    // Reading through a new object is enough to move the key back and open the store with it.
    EXPECT_EQ(DeviceSettings(folder).value(QStringLiteral("ldap_pass")).toString(), QStringLiteral("secreta"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/secrets.key")));
    // The rename above emptied this path, so mode 0600 proves both that the key has returned and
    // that it is private again.
    EXPECT_EQ(modeOf(key), 0600u);
    // The key folder is a setting of the whole process. Left as it is, it would send the keys of
    // later tests to this test's temporary folder.
    mobile::Paths::setKeyFolder({});
}

// A secret found in settings.ini still counts, but by the time it has been read its line is gone
// from the plain file. The ordinary line beside it stays as it was.
TEST(DeviceSettings, ASecretTypedIntoThePlainFileMovesToTheEncryptedStore) {
    testsupport::TempDir dir;
    const QString folder = folderOf(dir);
    writeFile(folder + QStringLiteral("/settings.ini"), "ldap_user=ana\nldap_pass=escrita-a-mano\n");
    DeviceSettings settings(folder);
    EXPECT_EQ(settings.value(QStringLiteral("ldap_pass")).toString(), QStringLiteral("escrita-a-mano"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/settings.ini")), "ldap_user=ana\n");
    EXPECT_FALSE(fileBytes(folder + QStringLiteral("/secrets.store")).contains("escrita-a-mano"));
}

TEST(DeviceSettings, AStoreWhoseKeyIsLostReadsAsEmptyInsteadOfFailing) {
    testsupport::TempDir dir;
    const QString folder = folderOf(dir);
    DeviceSettings(folder).setValue(QStringLiteral("ldap_pass"), QStringLiteral("perdida"));
    // The store itself remains, now with nothing to decrypt it.
    QFile::remove(foundation::SecretStore(folder).keyPath());
    DeviceSettings settings(folder);
    EXPECT_FALSE(settings.value(QStringLiteral("ldap_pass")).isValid());
    // Losing the key must not block new secrets. The next line reads through another object, which
    // shows that the new value can be opened from disk and not just from memory.
    EXPECT_TRUE(settings.setValue(QStringLiteral("ldap_pass"), QStringLiteral("nueva")));
    EXPECT_EQ(DeviceSettings(folder).value(QStringLiteral("ldap_pass")).toString(), QStringLiteral("nueva"));
}

// One batch of changes and its expected outcome. An invalid QVariant stands for removing the key.
// The name becomes part of the test's name, so it must be unique and made of characters GoogleTest
// accepts there.
struct BatchCase {
    const char* name;
    std::vector<std::pair<const char*, QVariant>> changes;
    const char* refused;  // empty when the whole batch is stored
};

class DeviceSettingsBatchTest : public ::testing::TestWithParam<BatchCase> {};

// Several changes at once (as the command line gives them) are stored together, a removal and a secret with them,
// or not at all: one refused change leaves every earlier value in place, in both files.
TEST_P(DeviceSettingsBatchTest, StoresEveryChangeOrNone) {
    const BatchCase& c = GetParam();
    testsupport::TempDir dir;
    const QString folder = folderOf(dir);
    {
        // Puts earlier values in both files, two plain and one secret, so that a batch stored by
        // halves would show in either of them.
        DeviceSettings before(folder);
        ASSERT_TRUE(before.setValue(QStringLiteral("supservername"), QStringLiteral("antes")));
        ASSERT_TRUE(before.setValue(QStringLiteral("supfarmid"), QStringLiteral("granja")));
        ASSERT_TRUE(before.setValue(QStringLiteral("ldap_pass"), QStringLiteral("vieja")));
    }
    DeviceSettings settings(folder);
    QList<std::pair<QString, QVariant>> changes;
    for (const auto& [key, value] : c.changes) changes.append({QString::fromLatin1(key), value});
    // The result is the key that was refused, or empty text when the batch was stored.
    EXPECT_EQ(settings.setValues(changes), QString::fromLatin1(c.refused));

    const bool stored = QString::fromLatin1(c.refused).isEmpty();
    DeviceSettings reread(folder);  // what the files hold
    // The same checks run on the object that took the batch and on one that read the files
    // afterwards. A refusal that undid the change in only one of the two places would be caught.
    for (const DeviceSettings* s : {&settings, &reread}) {
        EXPECT_EQ(s->value(QStringLiteral("supservername")).toString(),
                  stored ? QStringLiteral("10.1.1.1") : QStringLiteral("antes"));
        // The accepted batch removes this key, so it is there exactly when the batch was refused.
        // For supserverport it is the other way round, because only the batch sets it.
        EXPECT_EQ(s->value(QStringLiteral("supfarmid")).isValid(), !stored);
        EXPECT_EQ(s->value(QStringLiteral("ldap_pass")).toString(), stored ? QStringLiteral("nueva") : QStringLiteral("vieja"));
        EXPECT_EQ(s->value(QStringLiteral("supserverport")).isValid(), stored);
    }
}

// The refused change comes last, in the middle or first, depending on the case. In
// "unknownKeyLast" three valid changes go before it, so storing them one by one would leave three
// new values behind.
INSTANTIATE_TEST_SUITE_P(Changes, DeviceSettingsBatchTest,
                         ::testing::Values(BatchCase{"allStored",
                                                     {{"supservername", QStringLiteral("10.1.1.1")},
                                                      {"supfarmid", QVariant()},
                                                      {"ldap_pass", QStringLiteral("nueva")},
                                                      {"supserverport", 2480}},
                                                     ""},
                                           BatchCase{"unknownKeyLast",
                                                     {{"supservername", QStringLiteral("10.1.1.1")},
                                                      {"ldap_pass", QStringLiteral("nueva")},
                                                      {"supserverport", 2480},
                                                      {"supservrname", QStringLiteral("x")}},
                                                     "supservrname"},
                                           BatchCase{"lineBreakInASecret",
                                                     {{"supservername", QStringLiteral("10.1.1.1")},
                                                      {"ldap_pass", QStringLiteral("nue\nva")},
                                                      {"supfarmid", QVariant()}},
                                                     "ldap_pass"},
                                           BatchCase{"aList",
                                                     {{"supserverport", QVariantList{1, 2}},
                                                      {"supservername", QStringLiteral("10.1.1.1")}},
                                                     "supserverport"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Plain entries have the form key=value. Secret keys are given by name alone, and their values are
// read from the input, one line for each. The expected mention is looked at only when the options
// are refused.
struct CommandLineCase {
    const char* name;
    QStringList plain;
    QStringList secretKeys;
    std::string input;
    bool accepted;
    const char* errorMentions;
};

class SettingsCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(SettingsCommandLineTest, AppliesOrRefusesAsAWholeAndNeverEchoesAValue) {
    const CommandLineCase& c = GetParam();
    testsupport::TempDir dir;
    const QString folder = folderOf(dir);
    DeviceSettings settings(folder);
    // Takes the place of the stream from which a user's secrets would be read.
    std::istringstream input(c.input);
    const QString error = SettingsCommandLine::apply(settings, c.plain, c.secretKeys, input);

    EXPECT_EQ(error.isEmpty(), c.accepted) << error.toStdString();
    if (!c.accepted) {
        // The message has to name the key or the option to use, but must not repeat the value,
        // which could be a secret typed in the wrong place.
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.errorMentions))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("clave-en-claro")));
        // Nothing is written when one option is refused.
        EXPECT_FALSE(settings.value(QStringLiteral("supservername")).isValid());
    }
    const QByteArray ini = fileBytes(folder + QStringLiteral("/settings.ini"));
    EXPECT_FALSE(ini.contains("clave-en-claro"));
    EXPECT_FALSE(ini.contains("ldap_pass"));
}

// In "secretFromInput" the first line goes to ldap_pass and the second to activationcode. In
// "secretInputMissing" the input ends before the secret, and the valid supservername is then not
// written either. "plainKeyAsSecret" is the reverse mistake, where the message points back to
// --set.
INSTANTIATE_TEST_SUITE_P(
    Options, SettingsCommandLineTest,
    ::testing::Values(
        CommandLineCase{"plain", {"supservername=10.1.1.1", "supserverport=2480"}, {}, "", true, ""},
        CommandLineCase{"secretOnTheCommandLine",
                        {"supservername=10.1.1.1", "ldap_pass=clave-en-claro"},
                        {},
                        "",
                        false,
                        "--set-secret ldap_pass"},
        CommandLineCase{"activationCodeOnTheCommandLine", {"activationcode=clave-en-claro"}, {}, "", false, "activationcode"},
        CommandLineCase{"unknownKey", {"supservername=10.1.1.1", "supservrname=x"}, {}, "", false, "supservrname"},
        CommandLineCase{"noEquals", {"supservername"}, {}, "", false, "clave=valor"},
        CommandLineCase{"secretFromInput", {}, {"ldap_pass", "activationcode"}, "clave-en-claro\r\nACT-1\n", true, ""},
        CommandLineCase{"secretInputMissing", {"supservername=10.1.1.1"}, {"ldap_pass"}, "", false, "ldap_pass"},
        CommandLineCase{"plainKeyAsSecret", {"supservername=10.1.1.1"}, {"ldap_user"}, "x\n", false, "--set ldap_user"}),
    [](const auto& p) { return std::string(p.param.name); });

// The line ends in CR LF, and reading up to the LF alone would leave a CR at the end of the
// password. Spaces inside the value are part of it and stay.
TEST(SettingsCommandLine, ASecretReadFromInputIsStoredWithoutItsLineEnding) {
    testsupport::TempDir dir;
    DeviceSettings settings(folderOf(dir));
    std::istringstream input("clave con espacios\r\n");
    ASSERT_TRUE(SettingsCommandLine::apply(settings, {}, {"ldap_pass"}, input).isEmpty());
    EXPECT_EQ(settings.value(QStringLiteral("ldap_pass")).toString(), QStringLiteral("clave con espacios"));
}

}  // namespace
