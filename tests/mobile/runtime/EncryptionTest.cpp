// Package databases under a key only the vault holds: unreadable without it, rekeyed without losing a row or a
// pending change, encrypted when a plain one meets its vault, and whole after a process killed during a rekey.
#include "RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/vault/DataVault.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {
constexpr const char* kVaultId = "keys";
}  // namespace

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
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                auto d = reopen(reopenVault());
                for (;;) d->generateEncryptionKey();
            } catch (...) {
            }
            ::_exit(3);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        auto after = reopen(reopenVault());
        EXPECT_EQ(workOf(*after), work);
        after->closeConnection();
    }
}
