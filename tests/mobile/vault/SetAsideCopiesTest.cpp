// The copies of data set aside unread: each named after its file with a number above the ones before it, its log
// along, timed from when it was set aside; kept 30 days and two a file, then removed with their logs.
#include "mobile/core/VirtualClock.h"
#include "mobile/vault/SetAsideCopies.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

using mobile::SetAsideCopies;

namespace {
namespace FILE_LOCAL {

using namespace std::chrono_literals;
constexpr auto kDay = std::chrono::hours(24);

class SetAsideCopiesTest : public ::testing::Test {
protected:
    void SetUp() override { mobile::Clock::setCurrent(clock); }
    void TearDown() override { mobile::Clock::setCurrent(nullptr); }

    std::filesystem::path write(const std::string& name, std::size_t bytes = 10) {
        const auto p = dir.path() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
        return p;
    }
    // The names left in the folder, relative to it.
    std::set<std::string> left() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) out.insert(std::filesystem::relative(e.path(), dir.path()).string());
        return out;
    }

    testsupport::TempDir dir;
    std::shared_ptr<mobile::VirtualClock> clock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime{} + 20000 * kDay);
};

TEST_F(SetAsideCopiesTest, ACopyIsNumberedAfterTheOnesBeforeItAndTakesItsLogAlong) {
    write("MIRVO1_0.udb", 100);
    write("MIRVO1_0.udb-wal", 20);
    // Written long before the keys went: its time is the move's, not the last write's.
    std::filesystem::last_write_time(dir.path() / "MIRVO1_0.udb", std::filesystem::file_time_type{});
    EXPECT_EQ(SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb"), dir.path() / "MIRVO1_0.udb.unreadable-1");
    write("MIRVO1_0.udb", 5);
    clock->advance(kDay);
    EXPECT_EQ(SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb"), dir.path() / "MIRVO1_0.udb.unreadable-2");
    EXPECT_EQ(left(),
              (std::set<std::string>{"MIRVO1_0.udb.unreadable-1", "MIRVO1_0.udb.unreadable-1-wal", "MIRVO1_0.udb.unreadable-2"}));
    const auto copies = SetAsideCopies::find(dir.path());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].number, 1);
    EXPECT_EQ(copies[0].original, dir.path() / "MIRVO1_0.udb");
    EXPECT_EQ(copies[0].bytes, 120u);
    EXPECT_EQ(copies[0].setAside, clock->now() - kDay);
    EXPECT_EQ(copies[1].setAside, clock->now());

    // Removed ones leave their numbers unused: the next copy is still the newest by its number.
    write("MIRVO1_0.udb");
    clock->advance(kDay);
    SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb");
    std::filesystem::remove(dir.path() / "MIRVO1_0.udb.unreadable-3");
    write("MIRVO1_0.udb");
    EXPECT_EQ(SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb"), dir.path() / "MIRVO1_0.udb.unreadable-3");
    std::filesystem::remove(dir.path() / "MIRVO1_0.udb.unreadable-1");
    write("MIRVO1_0.udb");
    EXPECT_EQ(SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb"), dir.path() / "MIRVO1_0.udb.unreadable-4");
}

TEST_F(SetAsideCopiesTest, CopiesAreKeptThirtyDaysAndTwoAFileThenRemovedWithTheirLogs) {
    const struct {
        const char* name;
        int daysAgo;
    } made[] = {
        {"MIRVO1_0.udb", 40},
        {"MIRVO1_0.udb", 20},
        {"MIRVO1_0.udb", 10},
        {"MIRVO1_0.udb", 1},
        {"CMKT1_0.udb", 30},
        {"CMKT1_0.udb", 29},
        {"vault-key/secrets.store", 31},
    };
    clock = std::make_shared<mobile::VirtualClock>(clock->now() - 40 * kDay);
    mobile::Clock::setCurrent(clock);
    for (int day = 40; day >= 0; --day) {
        for (const auto& m : made) {
            if (m.daysAgo != day) continue;
            write(m.name);
            write(std::string(m.name) + "-wal");
            SetAsideCopies::setAside(dir.path() / m.name);
        }
        if (day > 0) clock->advance(kDay);
    }
    write("MIRVO1_0.udb");  // the database in use, and names that only look like copies
    write("notes.unreadable-x");
    write("MIRVO1_0.udb.unreadable-9-wal");

    const auto removed = SetAsideCopies::prune(dir.path(), clock->now());
    std::set<std::string> names;
    for (const auto& c : removed) names.insert(std::filesystem::relative(c.path, dir.path()).string());
    EXPECT_EQ(names, (std::set<std::string>{"MIRVO1_0.udb.unreadable-1", "MIRVO1_0.udb.unreadable-2",
                                            "vault-key/secrets.store.unreadable-1"}));
    EXPECT_EQ(left(),
              (std::set<std::string>{"MIRVO1_0.udb", "MIRVO1_0.udb.unreadable-3", "MIRVO1_0.udb.unreadable-3-wal",
                                     "MIRVO1_0.udb.unreadable-4", "MIRVO1_0.udb.unreadable-4-wal", "CMKT1_0.udb.unreadable-1",
                                     "CMKT1_0.udb.unreadable-1-wal", "CMKT1_0.udb.unreadable-2", "CMKT1_0.udb.unreadable-2-wal",
                                     "notes.unreadable-x", "MIRVO1_0.udb.unreadable-9-wal"}));
    // A day later the copy of 30 days ago has had its time.
    clock->advance(kDay);
    ASSERT_EQ(SetAsideCopies::prune(dir.path(), clock->now()).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CMKT1_0.udb.unreadable-1"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CMKT1_0.udb.unreadable-1-wal"));
}

// A piece whose place is taken cannot move: nothing moves, the database stays with its log, and it is said.
TEST_F(SetAsideCopiesTest, APieceThatCannotMoveLeavesTheDatabaseWithItsLog) {
    for (const char* taken : {"MIRVO1_0.udb.unreadable-1", "MIRVO1_0.udb.unreadable-1-wal"}) {
        SCOPED_TRACE(taken);
        std::filesystem::remove_all(dir.path());
        write("MIRVO1_0.udb", 100);
        write("MIRVO1_0.udb-wal", 20);
        write(std::string(taken) + "/in-the-way");
        EXPECT_THROW(SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb"), std::filesystem::filesystem_error);
        EXPECT_EQ(left(), (std::set<std::string>{"MIRVO1_0.udb", "MIRVO1_0.udb-wal", std::string(taken) + "/in-the-way"}));
    }
}

// A crash after the log moved and before its database followed: the next try takes the same number, and the two are
// one copy again.
TEST_F(SetAsideCopiesTest, ASetAsideCutShortAfterTheLogMeetsItsLogOnTheNextTry) {
    write("MIRVO1_0.udb", 100);
    write("MIRVO1_0.udb.unreadable-1-wal", 20);
    EXPECT_EQ(SetAsideCopies::setAside(dir.path() / "MIRVO1_0.udb"), dir.path() / "MIRVO1_0.udb.unreadable-1");
    EXPECT_EQ(left(), (std::set<std::string>{"MIRVO1_0.udb.unreadable-1", "MIRVO1_0.udb.unreadable-1-wal"}));
}

}  // namespace FILE_LOCAL
}  // namespace
