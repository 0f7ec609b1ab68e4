// The test folders' own rules: a folder made once a process is copied whole and never shared, and a test's folder
// goes with the key folder its stores put beside it.
#include "mobile/core/Paths.h"
#include "support/ClockAt.h"
#include "support/FolderTemplate.h"
#include "support/SeededStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {
namespace FILE_LOCAL {

namespace fs = std::filesystem;
using testsupport::FolderTemplates;
using testsupport::SharedFolders;
using testsupport::TempDir;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A data folder's keys go beside it when no key folder is named, as they do for a test run alone.
TEST(TempDirTest, TakesTheKeyFolderPutBesideItWhenItGoes) {
    const char* named = std::getenv("MIRVODA_KEY_DIR");
    const std::string keptName = named ? named : "";
    ::unsetenv("MIRVODA_KEY_DIR");
    fs::path data, keys;
    {
        TempDir dir;
        data = dir.path();
        mobile::Paths::setDataFolder(data);
        keys = mobile::Paths::keyFolder();
        write(keys / "secrets.key", "k");
        mobile::Paths::setDataFolder({});
    }
    if (named) ::setenv("MIRVODA_KEY_DIR", keptName.c_str(), 1);
    EXPECT_EQ(keys.parent_path(), data.parent_path());
    EXPECT_FALSE(fs::exists(data));
    EXPECT_FALSE(fs::exists(keys));
}

// Each copy is the folder as it was made, with the nested folders and whatever the making returned, whatever an
// earlier copy had written, and the folder is made once for a key.
TEST(FolderTemplatesTest, EveryCopyStartsAsTheMakingLeftIt) {
    FolderTemplates<std::string, int> templates;
    int makings = 0;
    const auto make = [&makings](const fs::path& folder) {
        write(folder / "device" / "db" / "rows", "made");
        return ++makings;
    };
    TempDir first, second, other;
    EXPECT_EQ(templates.copyInto(first.path(), "a", make), 1);
    write(first / "device/db/rows", "written by the first test");
    write(first / "device/db/more", "new");
    EXPECT_EQ(templates.copyInto(second.path(), "a", make), 1);
    EXPECT_EQ(read(second / "device/db/rows"), "made");
    EXPECT_FALSE(fs::exists(second / "device/db/more"));
    EXPECT_EQ(templates.copyInto(other.path(), "b", make), 2);
    EXPECT_EQ(makings, 2);
}

// A making that failed keeps nothing: the next use makes the folder again, without what the failed one left.
TEST(FolderTemplatesTest, AFailedMakingIsNotKept) {
    FolderTemplates<std::string, int> templates;
    int makings = 0;
    TempDir failed, next;
    EXPECT_THROW(templates.copyInto(failed.path(), "a",
                                    [&makings](const fs::path& folder) -> int {
                                        ++makings;
                                        write(folder / "half", "half");
                                        throw std::runtime_error("the stand-in did not answer");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(templates.copyInto(next.path(), "a",
                                 [&makings](const fs::path& folder) {
                                     write(folder / "whole", "whole");
                                     return ++makings;
                                 }),
              2);
    EXPECT_TRUE(fs::exists(next / "whole"));
    EXPECT_FALSE(fs::exists(next / "half"));
}

using Processes = FolderTemplates<std::string, int>;

// The folders of one run as two processes keep them: what the key text and the kept return value say.
SharedFolders<std::string, int> sharedIn(const fs::path& run) {
    return {[](const std::string& key) { return key; }, [](int made) { return std::to_string(made); },
            [](const std::string& text) { return std::stoi(text); }, run};
}

// A folder one process of the run made is copied by the next without a making of its own, as the making left it:
// what a test wrote into its copy reaches neither the kept folder nor a later copy, in that process or the next.
TEST(FolderTemplatesTest, TheNextProcessCopiesTheRunsFolderAsItWasMade) {
    TempDir run, first, second, third;
    int makings = 0;
    const auto make = [&makings](const fs::path& folder) {
        write(folder / "server" / "rows", "made");
        return ++makings;
    };
    {
        Processes process(sharedIn(run.path()));
        EXPECT_EQ(process.copyInto(first.path(), "a", make), 1);
        write(first / "server/rows", "written by the first test");
        write(first / "server/more", "new");
    }
    Processes next(sharedIn(run.path()));
    EXPECT_EQ(next.copyInto(second.path(), "a", make), 1);
    EXPECT_EQ(read(second / "server/rows"), "made");
    EXPECT_FALSE(fs::exists(second / "server/more"));
    write(second / "server/rows", "written by the second test");
    EXPECT_EQ(next.copyInto(third.path(), "a", make), 1);
    EXPECT_EQ(read(third / "server/rows"), "made");
    EXPECT_EQ(makings, 1);
}

// Keys of other texts are other folders, and a process that shares nothing makes its own.
TEST(FolderTemplatesTest, EachKeyOfTheRunIsMadeOnceAndAProcessOutsideARunMakesItsOwn) {
    TempDir run, a, b, alone;
    int makings = 0;
    const auto make = [&makings](const fs::path& folder) {
        write(folder / "rows", "made " + std::to_string(makings + 1));
        return ++makings;
    };
    Processes(sharedIn(run.path())).copyInto(a.path(), "a", make);
    EXPECT_EQ(Processes(sharedIn(run.path())).copyInto(b.path(), "b", make), 2);
    EXPECT_EQ(read(b / "rows"), "made 2");
    EXPECT_EQ(Processes(sharedIn({})).copyInto(alone.path(), "a", make), 3);
    EXPECT_EQ(makings, 3);
}

// A making that failed leaves the run nothing: the next process makes the folder whole.
TEST(FolderTemplatesTest, AFailedMakingLeavesTheRunNothing) {
    TempDir run, next;
    EXPECT_THROW(Processes(sharedIn(run.path()))
                     .copyInto(next.path(), "a",
                               [](const fs::path& folder) -> int {
                                   write(folder / "half", "half");
                                   throw std::runtime_error("the stand-in did not answer");
                               }),
                 std::runtime_error);
    EXPECT_EQ(Processes(sharedIn(run.path()))
                  .copyInto(next.path(), "a",
                            [](const fs::path& folder) {
                                write(folder / "whole", "whole");
                                return 7;
                            }),
              7);
    EXPECT_TRUE(fs::exists(next / "whole"));
    EXPECT_FALSE(fs::exists(next / "half"));
}

// A seeded store is the run's only for the same options on the same day (the seeding dates what the options leave
// to the clock), and its summary comes back whole.
TEST(SeededStoresTest, TheRunKeepsAStoreByItsOptionsAndDayWithItsWholeSummary) {
    const auto shared = testsupport::sharedSeededStores({});
    seeder::DemoOptions options;
    const std::string key = shared.key(options);
    EXPECT_EQ(shared.key(options), key);
    const std::vector<std::function<void(seeder::DemoOptions&)>> changes = {
        [](seeder::DemoOptions& o) { o.pointsPerUser += 1; },
        [](seeder::DemoOptions& o) {
            o.users.push_back({"REP09", "pw", "code"});
        },
        [](seeder::DemoOptions& o) { o.seed += 1; },
        [](seeder::DemoOptions& o) { o.supportPhone += "1"; },
    };
    for (const auto& change : changes) {
        seeder::DemoOptions other = options;
        change(other);
        EXPECT_NE(shared.key(other), key);
    }
    {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(mobile::Clock::current().now().time_since_epoch());
        testsupport::ClockAt clock(QDateTime::fromMSecsSinceEpoch(now.count()).addDays(3));
        EXPECT_NE(shared.key(options), key);
    }
    seeder::DemoSummary summary;
    summary.pointsOfSale = 12;
    summary.firstUnassignedKey = "0000900001";
    summary.distributorsOfUser = {{"D0001", "D0002"}, {}};
    summary.marketingLeads = 3;
    const std::string text = shared.save(summary);
    EXPECT_EQ(shared.save(shared.load(text)), text);
    EXPECT_EQ(shared.load(text).distributorsOfUser, summary.distributorsOfUser);
}

}  // namespace FILE_LOCAL
}  // namespace
