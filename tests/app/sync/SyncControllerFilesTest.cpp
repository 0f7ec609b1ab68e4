// Deleting and re-creating the package databases: which files the retry clean-up and the reset remove from
// the data folder, what stays, and the order and failure handling of the re-creation.
#include "SyncControllerTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using synccontroller_test::ControllerTest;
namespace fs = std::filesystem;

// Runs the controller's clean-up, reset and re-creation methods against real files in the test's
// data folder, and checks the result in two places. What happened on disk is read by listing the
// folder before or after the call; what was asked of the databases is read from the recorder
// `packages`, which also injects failures. The folder lives through all the cases of one test, so
// each case writes its files again before the call. The recorder is cleared after `make()` where
// the calls are compared, so that only those of the method under test count.
class FilesTest : public ControllerTest {
protected:
    // The parent folder is created first because an output stream does not create it: without
    // that, "sub/MIRVO1_0.udb" would silently not exist. The temporary stream closes at the end of
    // its statement, so the byte is written before the controller looks at the folder.
    void touch(const std::string& name) {
        fs::create_directories((dir_.path() / name).parent_path());
        std::ofstream(dir_.path() / name) << "x";
    }
    // Lists the regular files below the data folder by relative path, so a file in a subfolder
    // appears as "sub/name". Folders are not listed, nor is the settings storage, which would
    // otherwise turn up in every comparison.
    std::set<std::string> present() {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
            const std::string rel = fs::relative(e.path(), dir_.path()).string();
            // `rfind` with position 0 can match only at the start, so this is a prefix test:
            // "settings.json" is skipped, while "old-settings" would be listed.
            if (e.is_regular_file() && rel != "userdefaults.json" && rel.rfind("settings", 0) != 0) names.insert(rel);
        }
        return names;
    }
};

TEST_F(FilesTest, TheRetryCleanUpRemovesEveryFileOfItsPackagesAndNothingElse) {
    const std::vector<std::string> all{"MIRVO1_0.udb",     "MIRVO1_0.udb-wal",    "MIRVO1_0.udb-shm",    "MIRVO1_0.udb.new",
                                       "CMKT1_0.udb",      "CMKT1_0.udb-journal", "CMKT1_0.udb.new-wal", "JOQ001_0.udb",
                                       "JOQ001_0.udb.new", "JOQ001_0.udb-wal",    "MIRVO1_0.udb.bak",    "notes.sqlite",
                                       "sub/MIRVO1_0.udb", "XMIRVO1_0.udb"};
    // Near misses that must survive every clean-up: another ending after ".udb", a foreign name,
    // the right name in a subfolder, and the right name with a letter in front. A looser match,
    // such as "contains MIRVO1_0.udb", would remove three of them.
    const std::set<std::string> others{"MIRVO1_0.udb.bak", "notes.sqlite", "sub/MIRVO1_0.udb", "XMIRVO1_0.udb"};
    struct Case {
        const char* name;
        // A pointer to member lets one loop run three different clean-ups over the same files.
        void (ZSyncController::*clean)();
        std::set<std::string> kept;  // besides `others`
        std::vector<std::string> deleted;
    };
    const Case cases[] = {
        {"main and marketing",
         &ZSyncController::borrarBasesDatos,
         {"JOQ001_0.udb", "JOQ001_0.udb.new", "JOQ001_0.udb-wal"},
         {"MIRVO", "CMKT"}},
        {"back-end client",
         &ZSyncController::borrarBasesDatosJOQ,
         {"MIRVO1_0.udb", "MIRVO1_0.udb-wal", "MIRVO1_0.udb-shm", "MIRVO1_0.udb.new", "CMKT1_0.udb", "CMKT1_0.udb-journal",
          "CMKT1_0.udb.new-wal"},
         {"JOQ00"}},
        {"reset", &ZSyncController::borrarDocuments, {}, {"MIRVO", "CMKT", "JOQ00"}},
    };
    for (const Case& c : cases) {
        // The previous case removed some of these files, so the full set is written again;
        // otherwise a file could be missing for the wrong reason.
        for (const auto& f : all) touch(f);
        ZSyncController& z = make();
        packages->clear();
        (z.*c.clean)();
        // For the reset `kept` is empty, so exactly the four files of `others` may remain.
        // Comparing whole sets catches a file removed by mistake as well as one left behind.
        std::set<std::string> expected = others;
        expected.insert(c.kept.begin(), c.kept.end());
        EXPECT_EQ(present(), expected) << c.name;
        // The database itself is closed and deleted first: a failed creation may hold its file open.
        EXPECT_EQ(packages->callsOf("delete"), c.deleted) << c.name;
    }
}

TEST_F(FilesTest, TheRetryCleanUpGoesOnWhenTheDatabaseCannotBeDeleted) {
    touch("MIRVO1_0.udb");
    touch("CMKT1_0.udb");
    // A failure is named as "operation:package". Only the delete of MIRVO fails here, yet its file
    // must go too, and the clean-up must still reach CMKT.
    packages->failing = {"delete:MIRVO"};
    make().borrarBasesDatos();
    EXPECT_TRUE(present().empty());
}

TEST_F(FilesTest, ReinicioDBDeletesWhatExistsThenCreatesAllThree) {
    struct Case {
        const char* name;
        // In the order MIRVO, CMKT, JOQ00.
        std::array<bool, 3> exists;
        std::set<std::string> failing;
        std::vector<std::string> deleteAndCreate;
        const char* logged;
    };
    // Each expected list opens with deletes of MIRVO and CMKT that do not depend on `exists`; then
    // comes one delete for each database that exists, then the creations. With only marketing
    // present that gives MIRVO, CMKT, then CMKT again. When the existence check fails for CMKT,
    // the second round ends after MIRVO, so JOQ00 is not deleted, but all three are created.
    const Case cases[] = {
        {"all exist",
         {true, true, true},
         {},
         {"delete MIRVO", "delete CMKT", "delete MIRVO", "delete CMKT", "delete JOQ00", "create MIRVO", "create CMKT",
          "create JOQ00"},
         nullptr},
        {"only marketing exists",
         {false, true, false},
         {},
         {"delete MIRVO", "delete CMKT", "delete CMKT", "create MIRVO", "create CMKT", "create JOQ00"},
         nullptr},
        // A failure while deleting is logged and the databases are still created.
        {"exists fails",
         {true, true, true},
         {"exists:CMKT"},
         {"delete MIRVO", "delete CMKT", "delete MIRVO", "create MIRVO", "create CMKT", "create JOQ00"},
         "No se ha podido eliminar la base de datos: persistence error 3300: exists failed for CMKT"},
        // A failure while creating ends the operation.
        {"create fails",
         {false, false, false},
         {"create:CMKT"},
         {"delete MIRVO", "delete CMKT", "create MIRVO", "create CMKT"},
         "No se ha podido crear la base de datos: persistence error 3300: create failed for CMKT"},
    };
    for (const Case& c : cases) {
        set(ZSettingController::kSupVersion, QStringLiteral("1.2"));
        ZSyncController& z = make();
        packages->clear();
        packages->exists = c.exists;
        packages->failing = c.failing;
        apptest::LogCapture log;
        z.reinicioDB();
        std::vector<std::string> steps;
        // Deletes and creations go into one list, so their order relative to each other is checked
        // too. Other recorded calls are left out.
        for (const auto& call : packages->calls())
            if (call.rfind("delete", 0) == 0 || call.rfind("create", 0) == 0) steps.push_back(call);
        EXPECT_EQ(steps, c.deleteAndCreate) << c.name;
        // A null text means that the log is not looked at, not that it must be empty.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << log.text();
        }
        // The stored version must be gone in every case, also when the creation failed halfway.
        EXPECT_FALSE(stored(ZSettingController::kSupVersion).isValid()) << c.name;
    }
}

TEST_F(FilesTest, ControlSincronizacionWipesOnlyWhenSomethingChangedOrNothingEverCompleted) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool wipes;
    };
    // The starting values of user and server differ from the old ones only in case, "rep01"
    // against "REP01", so "nothing changed" also checks that the comparison ignores case.
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"never completed", [this] { defaults().removeObjectForKey(ZSyncController::kLastAllSync); }, true},
        {"user changed", [this] { set(ZSettingController::kLdapUser, QStringLiteral("rep02")); }, true},
        {"server changed", [this] { set(ZSettingController::kServerName, QStringLiteral("other.example.net")); }, true},
    };
    for (const Case& c : cases) {
        touch("MIRVO1_0.udb");
        touch("JOQ001_0.udb-wal");
        touch("keep.txt");
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZSettingController::kOldSyncUser, QStringLiteral("REP01"));
        set(ZSettingController::kServerName, QStringLiteral("srv.example.net"));
        set(ZSettingController::kOldServerName, QStringLiteral("SRV.EXAMPLE.NET"));
        set(ZSettingController::kLastActSync, 5.0);
        set(ZSyncController::kLastAllSync, 1.0e9);
        // Must come after the starting values are set, or they would overwrite the change.
        c.change();
        make().controlSincronizacion();
        if (c.wipes) {
            EXPECT_EQ(present(), std::set<std::string>{"keep.txt"}) << c.name;
            EXPECT_FALSE(stored(ZSettingController::kLastActSync).isValid()) << c.name;
        } else {
            // The outer parentheses are needed: braces do not protect commas from the macro, which
            // would otherwise see too many arguments.
            EXPECT_EQ(present(), (std::set<std::string>{"JOQ001_0.udb-wal", "MIRVO1_0.udb", "keep.txt"})) << c.name;
            EXPECT_TRUE(stored(ZSettingController::kLastActSync).isValid()) << c.name;
        }
    }
}

}  // namespace
