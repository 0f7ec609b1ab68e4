// Package databases under a key only the vault holds: unreadable without it, rekeyed without losing a row or a
// pending change, encrypted when a plain one meets its vault, and whole after a process killed during a rekey; one
// made while its vault is awaited is never plain, and one that no key opens is set aside whole.
#include "RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Connection.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/vault/DataVault.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace {
namespace FILE_LOCAL {
constexpr const char* kVaultId = "keys";

class EncryptionTest : public RuntimeTest {
protected:
    std::shared_ptr<mobile::DataVault> newVault(const std::string& id = kVaultId) {
        return mobile::DataVault::createVault(id, mobile::Secret{"pw"}, "salt", tmp.path() / "vault",
                                              mobile::DataVault::KdfLimits::minimal());
    }
    // The vault as another start finds it on disk.
    std::shared_ptr<mobile::DataVault> reopenVault(const std::string& id = kVaultId) {
        auto v = mobile::DataVault::getVault(id, tmp.path() / "vault");
        v->unlock(mobile::Secret{"pw"}, "salt");
        return v;
    }
    // Delivered rows and pending changes, the user's work among them.
    void fill() {
        for (int i = 0; i < 40; ++i) deliverOrder(500 + i, "K" + std::to_string(i));
        deliverOrder(600, "K600")->SET_STATUS("SHIP", std::nullopt);
        auto created = SUP_TSTORDER::getInstance();
        created->setORDER_KEY("NEW");
        created->save();
    }
    struct Work {
        std::int64_t rows = 0;
        std::int64_t pending = 0;
        bool operator==(const Work&) const = default;
    };
    static Work workOf(mobile::Database& d) {
        return {testsupport::countOf(d, "SELECT count(*) FROM " + SUP_TSTORDER::metaData().table()), d.countPendingOperations()};
    }
    // The same file as a later start opens it, with the given vault or none.
    std::shared_ptr<mobile::Database> reopen(std::shared_ptr<mobile::DataVault> vault) {
        auto d = SUP_TSTTSTDB::newInstance(tmp.path());
        if (vault) d->useVault(std::move(vault));
        return d;
    }
    // Runs `work` in a child process and kills it `after` that long; true when the kill ended it.
    static bool killedAfter(std::chrono::milliseconds after, const std::function<void()>& work) {
        const pid_t child = ::fork();
        if (child < 0) return false;
        if (child == 0) {
            try {
                work();
            } catch (...) {
            }
            ::_exit(3);
        }
        std::this_thread::sleep_for(after);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }
    static void expectKeyError(const std::function<void()>& f) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const mobile::PersistenceError& e) {
            EXPECT_EQ(e.code(), mobile::errc::kDatabaseKey) << e.what();
        }
    }
};

TEST_F(EncryptionTest, AnEncryptedDatabaseOpensWithItsKeyOnlyAndIsNeverReplaced) {
    db->useVault(newVault());
    fill();
    const Work work = workOf(*db);
    ASSERT_TRUE(db->encrypted());
    db->closeConnection();
    const auto size = std::filesystem::file_size(db->path());

    // No key, and a vault whose key is another: a clear error, and neither a read nor a creation makes a new file.
    auto wrongVault = newVault("other");
    mobile::DatabaseKeys(wrongVault, SUP_TSTTSTDB::metaData().identity().databaseName)
        .setCurrent(mobile::DatabaseKeys::generate());
    auto plain = reopen(nullptr);
    expectKeyError([&] { plain->reader(); });
    expectKeyError([&] { plain->createDatabase(); });
    expectKeyError([&] { reopen(wrongVault); });
    EXPECT_EQ(std::filesystem::file_size(db->path()), size);
    db.reset();
    scope.reset();
    auto again = reopen(reopenVault());
    EXPECT_EQ(workOf(*again), work);
}

TEST_F(EncryptionTest, ARekeyKeepsEveryRowAndPendingChange) {
    auto vault = newVault();
    db->useVault(vault);
    fill();
    const Work work = workOf(*db);
    const std::vector<std::pair<const char*, std::function<void()>>> rekeys{
        {"generateEncryptionKey", [&] { SUP_TSTTSTDB::generateEncryptionKey(); }},
        {"changeEncryptionKey", [&] { SUP_TSTTSTDB::changeEncryptionKey(mobile::Secret{"a key of the caller's own"}); }},
    };
    const mobile::DatabaseKeys keys(vault, SUP_TSTTSTDB::metaData().identity().databaseName);
    for (const auto& [name, rekey] : rekeys) {
        SCOPED_TRACE(name);
        const auto before = keys.current();
        rekey();
        EXPECT_NE(keys.current(), before);
        EXPECT_FALSE(keys.next());
        EXPECT_TRUE(db->encrypted());
        EXPECT_EQ(workOf(*db), work);
        // The old key opens nothing any more.
        auto stale = newVault(std::string("stale-") + name);
        mobile::DatabaseKeys(stale, SUP_TSTTSTDB::metaData().identity().databaseName).setCurrent(*before);
        expectKeyError([&] { reopen(stale); });
        EXPECT_EQ(workOf(*reopen(reopenVault())), work);
    }
    expectKeyError([] { SUP_TSTTSTDB::changeEncryptionKey(mobile::Secret{}); });
}

TEST_F(EncryptionTest, APlainDatabaseIsEncryptedWhenItMeetsItsVault) {
    fill();
    const Work work = workOf(*db);
    ASSERT_FALSE(db->encrypted());
    // No vault, no key to keep: a rekey is refused and the file stays as it is.
    expectKeyError([] { SUP_TSTTSTDB::generateEncryptionKey(); });
    EXPECT_EQ(workOf(*db), work);

    db->useVault(newVault());
    EXPECT_TRUE(db->encrypted());
    EXPECT_EQ(workOf(*db), work);
    expectKeyError([&] { reopen(nullptr)->reader(); });
}

TEST_F(EncryptionTest, DeletingTheDatabaseDeletesItsKeyAndANewOneGetsAnother) {
    auto vault = newVault();
    db->useVault(vault);
    const mobile::DatabaseKeys keys(vault, SUP_TSTTSTDB::metaData().identity().databaseName);
    const auto first = keys.current();
    ASSERT_TRUE(first);
    db->deleteDatabase();
    EXPECT_FALSE(keys.current());
    db->createDatabase();
    EXPECT_TRUE(db->encrypted());
    EXPECT_TRUE(keys.current());
    EXPECT_NE(keys.current(), first);
}

// A child process rekeys over and over and is killed at a different moment each time: the file left opens under
// one of the vault's keys, with every row and pending change.
TEST_F(EncryptionTest, AKillDuringARekeyLeavesADatabaseThatOpens) {
    db->useVault(newVault());
    fill();
    const Work work = workOf(*db);
    db->closeConnection();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(killedAfter(std::chrono::milliseconds(5 + 7 * round), [&] {
            auto d = reopen(reopenVault());
            for (;;) d->generateEncryptionKey();
        })) << "the child stopped by itself";
        auto after = reopen(reopenVault());
        EXPECT_EQ(workOf(*after), work);
        after->closeConnection();
    }
}

// A child process deletes and makes the database over and over and is killed at a different moment each time: the
// next start finds no database, or one whose schema is whole, never an empty file it would take for a made one.
TEST_F(EncryptionTest, AKillDuringACreationLeavesNoDatabaseOrAWholeOne) {
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        const std::string vaultId = encrypted ? "made" : "";
        if (encrypted) newVault(vaultId);
        scope.reset();
        db.reset();
        int found = 0;
        // Rounds go on past 16 until a kill has come after a creation: a slow child may spend the first ones starting.
        for (int round = 0; round < 16 || (found == 0 && round < 64); ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(killedAfter(std::chrono::milliseconds(3 + 5 * round), [&] {
                auto d = reopen(encrypted ? reopenVault(vaultId) : nullptr);
                for (;;) {
                    d->deleteDatabase();
                    d->createDatabase();
                }
            })) << "the child stopped by itself";
            auto after = reopen(encrypted ? reopenVault(vaultId) : nullptr);
            if (!after->databaseExists()) continue;
            ++found;
            EXPECT_EQ(workOf(*after), Work{});
            after->closeConnection();
        }
        EXPECT_GT(found, 0) << "no kill came after a creation";
    }
}

// Made while the vault's key is still being derived: nothing plain is ever written, nothing is at the database's
// place until the vault keeps its key, and what comes next decides what becomes of the file made aside.
TEST_F(EncryptionTest, ADatabaseMadeWhileItsVaultIsAwaitedIsNeverPlain) {
    struct Case {
        const char* name;
        bool vaultCame;          // the vault given to the same instance (else nothing, as after a crash)
        bool laterStart;         // a new instance, as the next start after a crash
        bool createdAfterwards;  // encrypted when made again
    };
    const Case cases[] = {
        {"its vault comes", true, false, true},
        {"no vault comes", false, false, false},
        {"the process died before its vault came", true, true, true},
    };
    const std::string name = SUP_TSTTSTDB::metaData().identity().databaseName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scope.reset();
        db->deleteDatabase();
        db->awaitVault();
        db->createDatabase();
        EXPECT_FALSE(db->databaseExists());
        ASSERT_TRUE(std::filesystem::exists(db->asidePath()));
        EXPECT_FALSE(mobile::Connection::plainFile(db->asidePath()));

        auto vault = newVault("case" + std::to_string(&c - cases));
        auto d = c.laterStart ? SUP_TSTTSTDB::newInstance(tmp.path()) : db;
        d->useVault(c.vaultCame ? vault : nullptr);
        EXPECT_FALSE(std::filesystem::exists(d->asidePath()));
        const bool placed = c.vaultCame && !c.laterStart;
        EXPECT_EQ(d->databaseExists(), placed);
        if (placed) {
            // In place it is in WAL mode before any writer opens it: a reader of a file left in another mode would
            // keep the writer from turning it to WAL, and the writer's commits would wait for the readers.
            mobile::Connection probe(d->path(), mobile::Connection::Mode::Reader, false, 0,
                                     *mobile::DatabaseKeys(vault, name).current());
            auto mode = probe.prepare("PRAGMA journal_mode");
            ASSERT_TRUE(mode.step());
            EXPECT_EQ(mode.text(0), "wal");
        }
        if (!placed) d->createDatabase();
        EXPECT_EQ(d->encrypted(), placed || c.createdAfterwards);
        EXPECT_EQ(mobile::DatabaseKeys(vault, name).current().has_value(), c.vaultCame);
        // The schema is whole: the work of a user fits in it, and a later start opens it with the vault's key.
        db = d;
        scope = std::make_unique<mobile::DatabaseScope>(db);
        giveServerIds(*db, 1000, 9999);
        fill();
        const Work work = workOf(*db);
        db->closeConnection();
        EXPECT_EQ(workOf(*reopen(c.vaultCame ? vault : nullptr)), work);
    }
}

// A connection that cannot read its file (no key, or another one) writes nothing as it closes: the file and its
// log stay byte for byte, and the right key still reads everything in them.
TEST_F(EncryptionTest, AConnectionThatCannotReadItsFileLeavesItAndItsLogAsTheyAre) {
    auto lost = newVault("lost");
    db->useVault(lost);
    fill();
    const Work work = workOf(*db);
    const std::filesystem::path crashed = tmp.path() / "crashed", file = crashed / db->path().filename();
    std::filesystem::create_directories(crashed);
    for (const char* suffix : {"", "-wal"}) std::filesystem::copy_file(db->path().string() + suffix, file.string() + suffix);
    const auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string main = bytes(file), log = bytes(file.string() + "-wal");
    ASSERT_FALSE(log.empty());
    for (const std::string key : {"", "another key"}) {
        SCOPED_TRACE(key.empty() ? "no key" : "another key");
        expectKeyError([&] { mobile::Connection(file, mobile::Connection::Mode::Reader, false, 0, key); });
        expectKeyError([&] { mobile::Connection(file, mobile::Connection::Mode::Writer, false, 0, key); });
        EXPECT_TRUE(bytes(file) == main) << "the file was written";
        EXPECT_TRUE(bytes(file.string() + "-wal") == log) << "the log was written or deleted";
    }
    auto readBack = SUP_TSTTSTDB::newInstance(crashed);
    readBack->useVault(lost);
    EXPECT_EQ(workOf(*readBack), work);
}

// A file none of whose keys the vault holds is kept, byte for byte and with its log, under a name of its own; the
// database is then missing, and made again under a key of the vault.
TEST_F(EncryptionTest, AnUnreadableDatabaseIsSetAsideWhole) {
    auto lost = newVault("lost");
    db->useVault(lost);
    fill();
    const Work work = workOf(*db);
    // The files as a process that stopped short leaves them: the last commits are still in the log.
    const std::filesystem::path crashed = tmp.path() / "crashed";
    std::filesystem::create_directories(crashed);
    for (const char* suffix : {"", "-wal"}) {
        ASSERT_TRUE(std::filesystem::exists(db->path().string() + suffix)) << suffix;
        std::filesystem::copy_file(db->path().string() + suffix, (crashed / db->path().filename()).string() + suffix);
    }

    auto vault = newVault();
    auto d = SUP_TSTTSTDB::newInstance(crashed);
    expectKeyError([&] { d->useVault(vault); });
    const std::filesystem::path kept = d->setAsideUnreadable();
    EXPECT_FALSE(d->databaseExists());
    EXPECT_NE(kept, d->path());
    // A second one does not take the first one's name.
    d->createDatabase();
    EXPECT_TRUE(d->encrypted());
    d->closeConnection();
    auto other = newVault("another");
    auto again = SUP_TSTTSTDB::newInstance(crashed);
    expectKeyError([&] { again->useVault(other); });
    EXPECT_NE(again->setAsideUnreadable(), kept);

    // Whoever holds the lost key still reads every row and pending change of the kept file.
    std::filesystem::create_directories(tmp.path() / "kept");
    std::filesystem::copy_file(kept, tmp.path() / "kept" / d->path().filename());
    std::filesystem::copy_file(kept.string() + "-wal", (tmp.path() / "kept" / d->path().filename()).string() + "-wal");
    auto readBack = SUP_TSTTSTDB::newInstance(tmp.path() / "kept");
    readBack->useVault(lost);
    mobile::DatabaseScope readScope(readBack);
    EXPECT_EQ(workOf(*readBack), work);
}

}  // namespace FILE_LOCAL
}  // namespace
