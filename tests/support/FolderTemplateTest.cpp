// The test folders' own rules: a folder made once a process is copied whole and never shared, and a test's folder
// goes with the key folder its stores put beside it.
#include "mobile/core/Paths.h"
#include "support/FolderTemplate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::FolderTemplates;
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

}  // namespace
