/*
 * Exercises the preferences store against real files in a temporary folder. The usual path is to
 * set values through one instance, then read them through a second one opened on the same file or
 * folder, so that a pass means the values reached the disk and not just memory. Some tests open a
 * single JSON file by its path; others use inFolder(), where a key may instead belong to
 * settings.ini or to the encrypted store. The standard instance, the key folder and the
 * private-key and work-key rules are shared by the whole process, so a test that sets one puts it
 * back before it ends.
 */
#include "foundation/UserDefaults.h"

#include "foundation/FoundationTestSupport.h"
#include "mobile/core/Paths.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSet>
#include <QTimeZone>

#include <sys/stat.h>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace testsupport;

using foundation::UserDefaults;

// One row of the round trip: the key to store under and the value that must compare equal after
// reopening. The key goes through fromLatin1, so it has to stay within Latin-1, unlike the text
// value, which is a QString.
struct TypedValue {
    const char* key;
    QVariant value;
};

TEST(UserDefaults, EveryKindOfValueSurvivesARestart) {
    testsupport::TempDir dir;
    // The 250 milliseconds matter: the date is compared exactly after the reload, so a store that
    // kept whole seconds would fail.
    const QDateTime when(QDate(2026, 12, 3), QTime(9, 30, 15, 250), QTimeZone::utc());
    // Several rows sit on an edge. The integer 1'700'000'000'123 is beyond the 32-bit maximum of
    // 2'147'483'647, so narrowing it would show. The bytes start with a zero and need their
    // explicit length 3, since a C string would end at once. The "$date" entry is an ordinary key
    // holding 7 and must come back as that number, not as a date.
    const std::vector<TypedValue> cases = {
        {"text", QStringLiteral("Atención: ñandú")},
        {"integer", QVariant::fromValue<qlonglong>(1'700'000'000'123)},
        {"negative", -42},
        {"fraction", 2.5},
        {"yes", true},
        {"no", false},
        {"date", when},
        {"bytes", QByteArray("\x00\x01\xff", 3)},
        {"list", QVariantList{QStringLiteral("a"), 1, true}},
        {"dictionary", QVariantMap{{QStringLiteral("nested"), QVariantList{1, 2}}, {QStringLiteral("$date"), 7}}},
        {"emptyList", QVariantList{}},
    };
    {
        // The inner scope destroys this instance before the file is reopened. No synchronize() is
        // called, so the values must be on disk by the time the destructor has run.
        UserDefaults defaults(folderOf(dir) + QStringLiteral("/prefs.json"));
        for (const auto& c : cases) EXPECT_TRUE(defaults.setObject(c.value, QString::fromLatin1(c.key))) << c.key;
    }
    UserDefaults reopened(folderOf(dir) + QStringLiteral("/prefs.json"));
    for (const auto& c : cases) {
        // QVariant compares numbers of different integer types by value, so an int that comes back
        // as a 64-bit integer still matches its row.
        const QVariant back = reopened.objectForKey(QString::fromLatin1(c.key));
        EXPECT_EQ(back, c.value) << c.key << " came back as " << back.toString().toStdString();
    }
    EXPECT_EQ(reopened.dateForKey(QStringLiteral("date")), when);
    EXPECT_EQ(reopened.integerForKey(QStringLiteral("integer")), 1'700'000'000'123);
    EXPECT_EQ(reopened.dictionaryForKey(QStringLiteral("dictionary")).value(QStringLiteral("$date")).toInt(), 7);
}

TEST(UserDefaults, RemovalAndSynchronizeReachTheFileWithoutDestroyingTheInstance) {
    testsupport::TempDir dir;
    const QString file = folderOf(dir) + QStringLiteral("/prefs.json");
    UserDefaults defaults(file);
    // The value comes first and the key second. Both are often strings, so swapping them compiles
    // and quietly stores the wrong entry.
    defaults.setObject(QStringLiteral("x"), QStringLiteral("gone"));
    defaults.setObject(QStringLiteral("y"), QStringLiteral("kept"));
    defaults.removeObjectForKey(QStringLiteral("gone"));
    ASSERT_TRUE(defaults.synchronize());

    // The first instance is still alive here, so the reader depends on what was written up to
    // synchronize(), not on a write at destruction.
    UserDefaults reader(folderOf(dir) + QStringLiteral("/prefs.json"));
    EXPECT_FALSE(reader.objectForKey(QStringLiteral("gone")).isValid());
    EXPECT_EQ(reader.stringForKey(QStringLiteral("kept")), QStringLiteral("y"));
}

TEST(UserDefaults, RegisteredDefaultsAnswerUntilAValueIsStoredAndAreNeverWritten) {
    testsupport::TempDir dir;
    const QString file = folderOf(dir) + QStringLiteral("/prefs.json");
    {
        UserDefaults defaults(file);
        // Registered defaults are a fallback kept by the instance. objectForKey() and the typed
        // readers consult them when nothing is stored, while storedObjectForKey() ignores them,
        // which is how a caller tells the two apart.
        defaults.registerDefaults(
            {{QStringLiteral("navStatus"), QStringLiteral("nomando")}, {QStringLiteral("interval"), 10800}});
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("navStatus")), QStringLiteral("nomando"));
        EXPECT_FALSE(defaults.storedObjectForKey(QStringLiteral("navStatus")).isValid());
        defaults.setObject(QStringLiteral("mando"), QStringLiteral("navStatus"));
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("navStatus")), QStringLiteral("mando"));
        // Removing the stored "mando" uncovers the registered "nomando" again; it does not leave
        // the key without an answer.
        defaults.removeObjectForKey(QStringLiteral("navStatus"));
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("navStatus")), QStringLiteral("nomando"));
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("interval")), 10800);
    }
    // This instance registers nothing, so a default that had leaked into the file would show up
    // here. "navStatus" was stored and removed, "interval" was registered but not stored, and both
    // must be absent.
    UserDefaults reopened(file);
    EXPECT_FALSE(reopened.objectForKey(QStringLiteral("navStatus")).isValid());
    EXPECT_FALSE(reopened.objectForKey(QStringLiteral("interval")).isValid());
}

TEST(UserDefaults, TypedReadersAnswerOnlyForTheirKind) {
    testsupport::TempDir dir;
    UserDefaults defaults(folderOf(dir) + QStringLiteral("/prefs.json"));
    defaults.setInteger(5, QStringLiteral("number"));
    defaults.setObject(QStringLiteral("5"), QStringLiteral("text"));
    // The integer 5 is not turned into the string "5". stringForKey() returns an optional, so a
    // wrong kind and a missing key both give no value.
    EXPECT_FALSE(defaults.stringForKey(QStringLiteral("number")).has_value());
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("text")), QStringLiteral("5"));
    // The list and date readers have no optional: for a value of another kind they answer with an
    // empty list and an invalid date.
    EXPECT_TRUE(defaults.arrayForKey(QStringLiteral("text")).isEmpty());
    EXPECT_FALSE(defaults.dateForKey(QStringLiteral("text")).isValid());
    EXPECT_FALSE(defaults.stringForKey(QStringLiteral("missing")).has_value());
    // A missing flag reads as false, the same as a stored false. Where the difference matters,
    // check objectForKey(...).isValid().
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("missing")));
}

TEST(UserDefaults, AValueThatCannotBeStoredChangesNothing) {
    testsupport::TempDir dir;
    UserDefaults defaults(folderOf(dir) + QStringLiteral("/prefs.json"));
    defaults.setObject(QStringLiteral("before"), QStringLiteral("k"));
    QObject object;
    // A QObject pointer has no stored form. setObject() reports that by returning false and must
    // leave the earlier value in place.
    EXPECT_FALSE(defaults.setObject(QVariant::fromValue(&object), QStringLiteral("k")));
    // The check goes into containers: one unsupported element refuses the list as a whole, so no
    // partial list is stored.
    EXPECT_FALSE(defaults.setObject(QVariantList{QVariant::fromValue(&object)}, QStringLiteral("k")));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("k")), QStringLiteral("before"));
}

// Eight threads append 150 items each to one list, so 1200 distinct items must survive.
TEST(UserDefaults, ConcurrentUpdatesOfOneListLoseNothing) {
    testsupport::TempDir dir;
    const QString file = folderOf(dir) + QStringLiteral("/prefs.json");
    constexpr int kThreads = 8;
    constexpr int kEach = 150;
    {
        UserDefaults defaults(file);
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            // The thread index is captured by value because the loop variable changes while the
            // threads run. The store is captured by reference, which holds because the threads are
            // joined before its scope ends.
            writers.emplace_back([&defaults, t] {
                for (int i = 0; i < kEach; ++i) {
                    // update() must read, change and store as one step. With a separate read and
                    // write, two threads could start from the same list and the later write would
                    // drop the other's item. On the first call the current value is empty and
                    // toList() gives an empty list.
                    defaults.update(QStringLiteral("ACTVTCrePending"), [&](const QVariant& current) {
                        QVariantList list = current.toList();
                        // Thread and step number make the item unique: thread 3 at step 7 appends
                        // "3-7".
                        list.append(QStringLiteral("%1-%2").arg(t).arg(i));
                        return QVariant(list);
                    });
                    // Plain reads and writes of other keys run between the updates.
                    defaults.setInteger(i, QStringLiteral("counter-%1").arg(t));
                }
            });
        }
        // Joining comes before the count, which needs the writers finished, and before the vector
        // is destroyed, since destroying a joinable std::thread ends the program.
        for (auto& w : writers) w.join();
        EXPECT_EQ(defaults.arrayForKey(QStringLiteral("ACTVTCrePending")).size(), kThreads * kEach);
    }
    UserDefaults reopened(file);
    const QVariantList list = reopened.arrayForKey(QStringLiteral("ACTVTCrePending"));
    ASSERT_EQ(list.size(), kThreads * kEach);
    // The size alone would accept one item lost and another stored twice; the set shows that the
    // 1200 entries are different ones.
    QSet<QString> distinct;
    for (const QVariant& v : list) distinct.insert(v.toString());
    EXPECT_EQ(distinct.size(), kThreads * kEach);
}

TEST(UserDefaults, ADamagedFileIsSetAsideNotOverwritten) {
    testsupport::TempDir dir;
    const QString file = folderOf(dir) + QStringLiteral("/prefs.json");
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The JSON stops after the colon, so it cannot be parsed. The enclosing scope closes the
        // QFile, which flushes these bytes before the store opens the path.
        damaged.write("{\"kLastAllSync\": ");
    }
    {
        UserDefaults defaults(file);
        // An unreadable file gives a store that works but is empty; opening it does not fail.
        EXPECT_FALSE(defaults.objectForKey(QStringLiteral("kLastAllSync")).isValid());
        defaults.setBool(true, QStringLiteral("fresh"));
    }
    // The old bytes are kept unchanged beside the file under an added ".corrupt", while the
    // original path holds a new file with the value written since.
    EXPECT_EQ(fileBytes(file + QStringLiteral(".corrupt")), QByteArray("{\"kLastAllSync\": "));
    EXPECT_TRUE(UserDefaults(file).boolForKey(QStringLiteral("fresh")));
}

TEST(UserDefaults, DeviceSettingKeysGoToTheDeviceSettingsNotToThePreferencesFile) {
    testsupport::TempDir dir;
    const QString folder = folderOf(dir);
    {
        // inFolder() sends a value to one file or another by its key. The caller uses the same
        // setters and readers for both and need not know which file answers.
        auto defaults = UserDefaults::inFolder(folder);
        defaults->setObject(QStringLiteral("10.0.0.7"), QStringLiteral("supservername"));
        defaults->setObject(QStringLiteral("zz-clave-secreta-1"), QStringLiteral("ldap_pass"));
        defaults->setBool(false, QStringLiteral("UIUseLegacyUI"));
        EXPECT_EQ(defaults->deviceSettings().value(QStringLiteral("supservername")).toString(), QStringLiteral("10.0.0.7"));
    }
    const QByteArray prefs = fileBytes(folder + QStringLiteral("/userdefaults.json"));
    // This key is the control: finding it shows that the preferences file was written, which gives
    // the two absence checks after it their meaning.
    EXPECT_TRUE(prefs.contains("UIUseLegacyUI"));
    EXPECT_FALSE(prefs.contains("supservername"));
    EXPECT_FALSE(prefs.contains("zz-clave-secreta-1"));
    EXPECT_TRUE(fileBytes(folder + QStringLiteral("/settings.ini")).contains("supservername=10.0.0.7"));

    auto reopened = UserDefaults::inFolder(folder);
    EXPECT_EQ(reopened->stringForKey(QStringLiteral("ldap_pass")), QStringLiteral("zz-clave-secreta-1"));
    EXPECT_EQ(reopened->stringForKey(QStringLiteral("supservername")), QStringLiteral("10.0.0.7"));
}

TEST(UserDefaults, StandardIsTheInstanceATestInstalls) {
    testsupport::TempDir dir;
    auto mine = UserDefaults::inFolder(folderOf(dir));
    // standard() must now hand out this very instance, so a write made through it is visible
    // through the local pointer.
    UserDefaults::setStandard(mine);
    UserDefaults::standard().setBool(false, QStringLiteral("UIUseLegacyUI"));
    // The stored value is false, so the check is for presence; reading the flag would give false
    // even if nothing had been stored.
    EXPECT_TRUE(mine->objectForKey(QStringLiteral("UIUseLegacyUI")).isValid());
    // The standard instance is process-wide, so leaving this one installed would hand it to the
    // tests that follow.
    UserDefaults::setStandard(nullptr);
}

// A write replaces only the part (the plain file, the encrypted store) whose content changed, and every value, in
// either part, comes back after a restart. A replaced file has a new inode.
TEST(UserDefaults, AWriteReplacesOnlyThePartThatChangedAndKeepsBoth) {
    testsupport::TempDir dir;
    // The key folder and the private-key rule are set before the store is opened. With this rule
    // "secretA" belongs to the encrypted store and "shown" to the plain file.
    mobile::Paths::setKeyFolder(dir.path() / "keys");
    UserDefaults::setPrivateKeys([](const QString& key) { return key.startsWith(QStringLiteral("secret")); });
    const QString folder = folderOf(dir);
    const QString plainFile = folder + QStringLiteral("/userdefaults.json");
    const QString store = folder + QStringLiteral("/private/secrets.store");
    // A missing file gives 0, so creating a file counts as replacing it. The first step relies on
    // this, as neither file exists before it.
    auto inode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    struct Step {
        const char* what;
        // An invalid QVariant in this map asks for the key to be removed, not stored.
        QVariantMap set;
        bool plainReplaced, storeReplaced;
    };
    // The rows run in order on one store and build on each other. "A value set as it was" changes
    // nothing only because "shown" was already made 2 by the second row, so moving a row changes
    // what is expected.
    const std::vector<Step> steps = {
        {"both parts", {{QStringLiteral("shown"), 1}, {QStringLiteral("secretA"), QStringLiteral("uno")}}, true, true},
        {"a plain value", {{QStringLiteral("shown"), 2}}, true, false},
        {"a private value", {{QStringLiteral("secretA"), QStringLiteral("dos")}}, false, true},
        {"a value set as it was", {{QStringLiteral("shown"), 2}}, false, false},
        {"a private value removed", {{QStringLiteral("secretA"), QVariant()}}, false, true},
    };
    QVariantMap expected;
    auto defaults = UserDefaults::inFolder(folder);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const ino_t plainBefore = inode(plainFile), storeBefore = inode(store);
        for (auto it = step.set.cbegin(); it != step.set.cend(); ++it) {
            if (it.value().isValid()) {
                ASSERT_TRUE(defaults->setObject(it.value(), it.key()));
                expected.insert(it.key(), it.value());
            } else {
                defaults->removeObjectForKey(it.key());
                expected.remove(it.key());
            }
        }
        ASSERT_TRUE(defaults->synchronize());
        EXPECT_EQ(inode(plainFile) != plainBefore, step.plainReplaced);
        EXPECT_EQ(inode(store) != storeBefore, step.storeReplaced);
        EXPECT_FALSE(fileBytes(plainFile).contains("uno")) << "a private value in clear";
        auto reopened = UserDefaults::inFolder(folder);
        for (const QString& key : {QStringLiteral("shown"), QStringLiteral("secretA")}) {
            const QVariant back = reopened->storedObjectForKey(key);
            // For a removed key expected.value() gives an invalid QVariant, so the last row also
            // checks that the private value is gone after a restart.
            EXPECT_EQ(back, expected.value(key)) << key.toStdString();
        }
    }
    // The store is closed while its key rule and key folder are still in force, before both are
    // put back.
    defaults.reset();
    UserDefaults::setPrivateKeys(nullptr);
    mobile::Paths::setKeyFolder({});
}

// Writes asked for inside a WritesTogether are on disk once the scope ends (or finishes), and what must be on disk at
// once still is: a work key's change, and a synchronize() on another thread. Read back by a fresh store of the file.
TEST(UserDefaults, WritesTogetherLeaveNothingUnwrittenPastTheirScope) {
    testsupport::TempDir dir;
    UserDefaults::setWorkKeys([](const QString& key) { return key == QStringLiteral("work"); });
    const QString folder = folderOf(dir);
    // Opens a separate store on each call, so it sees what the files hold and nothing that the
    // instance under test still keeps in memory.
    auto onDisk = [&](const QString& key) { return UserDefaults::inFolder(folder)->storedObjectForKey(key); };
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<UserDefaults>&)> inside;
        const char* key;
        // True demands the value on disk inside the scope. False makes no demand there; the value
        // is then checked only after the scope.
        bool mustBeOnDiskInside;  // before the scope ends
    };
    const std::vector<Case> cases = {
        {"a synchronize on this thread",
         [](const auto& d) {
             d->setInteger(1, QStringLiteral("a"));
             d->synchronize();
         },
         "a", false},
        {"a work key", [](const auto& d) { d->setInteger(2, QStringLiteral("work")); }, "work", true},
        {"a synchronize on another thread",
         [](const auto& d) {
             d->setInteger(3, QStringLiteral("b"));
             // Holding back writes applies to the thread that opened the scope, so a synchronize()
             // from another thread must write at once. The join makes sure it has finished before
             // the file is read.
             std::thread([d] { d->synchronize(); }).join();
         },
         "b", true},
        {"an inner scope's end",
         [](const auto& d) {
             { UserDefaults::WritesTogether inner(d); }
             d->setInteger(4, QStringLiteral("c"));
             {
                 // The inner scope ends while the outer one is still open. The value has to be on
                 // disk at the latest when the outer scope closes.
                 UserDefaults::WritesTogether inner(d);
                 d->synchronize();
             }
         },
         "c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share a folder and the files keep earlier values. Each case uses its own key,
        // so an earlier write cannot satisfy a later check.
        auto defaults = UserDefaults::inFolder(folder);
        const QString key = QString::fromLatin1(c.key);
        QVariant written;
        {
            UserDefaults::WritesTogether together(defaults);
            c.inside(defaults);
            written = defaults->storedObjectForKey(key);
            if (c.mustBeOnDiskInside) {
                EXPECT_EQ(onDisk(key), written);
            }
        }
        // The instance is still alive here, so it is the end of the scope, not the store's
        // destructor, that must have written the value.
        EXPECT_EQ(onDisk(key), written);
    }
    {
        // finish() writes now, and a synchronize after it writes at once.
        auto defaults = UserDefaults::inFolder(folder);
        // After finish() this object still exists but no longer holds anything back, which is why
        // the synchronize() further down must reach the file at once.
        UserDefaults::WritesTogether together(defaults);
        defaults->setInteger(5, QStringLiteral("d"));
        EXPECT_TRUE(together.finish());
        EXPECT_EQ(onDisk(QStringLiteral("d")), QVariant::fromValue<qlonglong>(5));
        defaults->setInteger(6, QStringLiteral("e"));
        ASSERT_TRUE(defaults->synchronize());
        EXPECT_EQ(onDisk(QStringLiteral("e")), QVariant::fromValue<qlonglong>(6));
    }
    UserDefaults::setWorkKeys(nullptr);
}

}  // namespace
