// The row a screen is open on leaves the device when a read finds less of it than an earlier read of the same row
// found, whatever that was; it is told once, and a read of another row (a screen re-targeted) tells nothing.
#include "app/common/RowOnDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    std::string key;
    int held;
};

TEST(RowOnDevice, ARowThatLeavesIsToldOnceWhateverAnEarlierReadFoundOfIt) {
    constexpr int kHead = 1, kRoot = 2;
    const struct {
        const char* what;
        std::vector<Read> reads;
        std::vector<bool> told;
    } cases[] = {
        {"its root, then nothing", {{"P1", kRoot}, {"P1", 0}}, {false, true}},
        {"only its head, then nothing", {{"P1", kHead}, {"P1", 0}}, {false, true}},
        {"its root, then only its head", {{"P1", kRoot}, {"P1", kHead}}, {false, true}},
        {"its head, then its root as well", {{"P1", kHead}, {"P1", kRoot}}, {false, false}},
        {"never found", {{"P1", 0}, {"P1", 0}}, {false, false}},
        {"gone, then gone again: told once", {{"P1", kHead}, {"P1", 0}, {"P1", 0}}, {false, true, false}},
        {"another row found since: the first one's miss is not told",
         {{"P1", kRoot}, {"P2", kHead}, {"P1", 0}},
         {false, false, false}},
        {"another row's miss", {{"P1", kRoot}, {"P2", 0}, {"P1", kRoot}}, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowOnDevice<std::string> row;
        std::vector<bool> told;
        for (const Read& r : c.reads) told.push_back(row.left(r.key, r.held));
        EXPECT_EQ(told, c.told);
    }
}

TEST(RowOnDevice, AScreenOnOneRowForItsLifeTellsTheMissAfterAFind) {
    RowOnDevice<> sheet;
    EXPECT_FALSE(sheet.left(false)) << "never found";
    EXPECT_FALSE(sheet.left(true));
    EXPECT_TRUE(sheet.left(false));
    EXPECT_FALSE(sheet.left(false));
}

}  // namespace
