// The list read by page against the list read whole: the initials' counts must lay out the same sections as
// the names themselves, and every row must come back at its place whichever way the list is walked (down page
// after page, up, by jumps, past the pages kept), with a pending change shown once under its new name.
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/pdv/PVListQuery.h"
#include "app/pdv/PVListRows.h"
#include "mobile/text/CaseFold.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

class PVListRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        // The rows' facts read the customers of the other package as well.
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
        // Initials of every kind: upper and lower case apart in the list, accents, ñ, digits, blank-led, empty
        // and missing names, and runs of equal names (their order is the key's).
        const std::optional<std::string> stems[] = {"Bar", "bar",   "Ábaco", "abeto", " Hueco",  "",   std::nullopt,
                                                    "Ñu",  "ñandú", "Zeta",  "café",  "7 Mares", "Bar"};
        mobile::DeliveredRows heads(mirvo_.db, SUP_MIRVOPDV_HEAD::metaData());
        const int rows = PVHeadPages::kPageRows * static_cast<int>(PVHeadPages::kKeptPages + 3) + 7;
        for (int i = 0; i < rows; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "P%09d", i);
            const auto& stem = stems[static_cast<std::size_t>(i) % std::size(stems)];
            auto h =
                deliveredHead(i + 1, key, stem && !stem->empty() ? *stem + " " + std::to_string(i % 97) : stem, "Calle Mayor");
            h->setFRENTE_COD(std::string(i % 3 ? "FA" : "RF"));
            heads.upsert(*h);
        }
        heads.commit();
        // A pending change moves a row from "Bar" to "Zulo": it shows once, under "Z".
        auto moved = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P000000000");
        moved->setNAME(std::string("Zulo"));
        moved->PDV_HEAD_CHANGE_FRENTE();
    }
    void TearDown() override {
        joq_.close();
        mirvo_.close();
    }

    // A head as a download delivers it: the texts a list row reads besides its name are there, empty.
    static std::shared_ptr<SUP_MIRVOPDV_HEAD> deliveredHead(std::int64_t surrogate, const std::string& key,
                                                            const std::optional<std::string>& name, const std::string& street) {
        auto h = SUP_MIRVOPDV_HEAD::getInstance();
        h->setSurrogateKey(surrogate);
        h->setPDV_KEY(key);
        h->setNAME(name);
        h->setSTREET(street);
        h->setFLAG_WF("");
        h->setHORECA_TXT("");
        h->setFRENTE_TXT("");
        return h;
    }

    static PVLoadedRows whole(const mobile::TestCriteria& test) {
        std::vector<PVListRow> rows;
        for (const auto& h : SUP_MIRVOPDV_HEAD::findWithQuery(PVListQuery::sortedByName(test))) rows.emplace_back(h);
        return PVLoadedRows(std::move(rows));
    }

    // The keys of the rows whose folded name holds the folded text, in list order: the plain filter in memory.
    static std::vector<std::string> containing(const PVListRows& list, const char* typed) {
        // The typed text as every search takes it: the spaces around it count for nothing.
        const std::string needle = mobile::text::foldNeedle(typed);
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto name = list.at(i)->NAME();
            if (name && mobile::text::foldCase(*name).find(needle) != std::string::npos) keys.push_back(list.at(i)->PDV_KEY());
        }
        return keys;
    }

    static void expectSameList(const PVListRows& paged, const PVListRows& expected, const std::vector<std::size_t>& walk) {
        ASSERT_EQ(paged.size(), expected.size());
        ASSERT_EQ(paged.sections().titles(), expected.sections().titles());
        for (int s = 0; s < expected.sections().count(); ++s)
            ASSERT_EQ(paged.sections().rowsIn(s), expected.sections().rowsIn(s)) << s;
        for (std::size_t i : walk) {
            const PVListRow* row = paged.at(i);
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->PDV_KEY(), expected.at(i)->PDV_KEY()) << i;
        }
        EXPECT_EQ(paged.at(expected.size()), nullptr);
    }

    testsupport::TempDir dir_;
    testsupport::OpenDb mirvo_;
    testsupport::OpenDb joq_;
};

TEST_F(PVListRowsTest, PagesGiveTheRowsOfTheWholeListWhicheverWayItIsWalked) {
    for (const auto& test : {PVListQuery::listTest("GC"), PVListQuery::listTest("FA")}) {
        SCOPED_TRACE(test.toString());
        const PVLoadedRows expected = whole(test);
        const std::size_t n = expected.size();
        std::vector<std::size_t> down(n), up(n), jumps(n);
        for (std::size_t i = 0; i < n; ++i) down[i] = up[n - 1 - i] = jumps[i] = i;
        std::shuffle(jumps.begin(), jumps.end(), std::mt19937(7));
        for (const auto& walk : {down, up, jumps}) {
            expectSameList(*PVHeadPages::counted(test), expected, walk);
            expectSameList(*PVHeadPages::keyed(test), expected, walk);
        }
    }
    const auto pages = PVHeadPages::counted(PVListQuery::listTest("GC"));
    const PVHeadPages& all = *pages;
    const auto z = std::find(all.sections().titles().begin(), all.sections().titles().end(), QStringLiteral("Z"));
    ASSERT_NE(z, all.sections().titles().end());
    const int section = static_cast<int>(z - all.sections().titles().begin());
    QStringList zNames;
    for (int r = 0; r < all.sections().rowsIn(section); ++r)
        zNames << QString::fromStdString(
            all.at(static_cast<std::size_t>(*all.sections().listIndex(section, r)))->NAME().value_or(""));
    EXPECT_EQ(zNames.count("Zulo"), 1);
}

TEST_F(PVListRowsTest, NameSearchKeepsTheListOrderAndIgnoresCaseAndAccents) {
    const PVLoadedRows expected = whole(PVListQuery::listTest("GC"));
    for (const auto& paged :
         {PVHeadPages::counted(PVListQuery::listTest("GC")), PVHeadPages::keyed(PVListQuery::listTest("GC"))}) {
        for (const char* typed : {"bar", "ÑAN", "abaco", "zulo", "7 m"}) {
            SCOPED_TRACE(typed);
            const auto found = paged->named(typed);
            const auto wanted = expected.named(typed);
            ASSERT_EQ(found->size(), wanted->size());
            for (std::size_t i = 0; i < wanted->size(); ++i) EXPECT_EQ(found->at(i)->PDV_KEY(), wanted->at(i)->PDV_KEY()) << i;
        }
        EXPECT_FALSE(paged->named("abaco")->empty()) << "accents do not count: \"abaco\" finds \"Ábaco\"";
        EXPECT_EQ(paged->named("abaco")->size(), paged->named("ÁBACO")->size());
        EXPECT_EQ(paged->named("zulo")->size(), 1u);
        EXPECT_EQ(paged->named("ñandú")->named("ÑANDÚ 1")->size(), paged->named("ñandú 1")->size()) << "a search of a search";
    }
}

// The own list's search counts its rows from the name index and reads them a page at a time, through the index or
// row by row in name order: whatever way, it must give what the plain filter in memory gives over the whole list.
TEST_F(PVListRowsTest, NameSearchFindsWhatTheFilterInMemoryFindsOverTheWholeList) {
    mobile::DeliveredRows heads(mirvo_.db, SUP_MIRVOPDV_HEAD::metaData());
    const char* names[] = {"Núñez", "NÚÑEZ Hnos", "nunez", "Straße",         "STRAẞE", "ΣΟΦΊΑ",           "İzmir",
                           "Ab",    "a",          "%_\\",  "Mesón El Cañón", "MESON",  "Cafetería  Doble"};
    std::int64_t k = 200000;
    for (const char* name : names) {
        auto h = deliveredHead(k, "Q" + std::to_string(k), std::string(name), "Calle");
        ++k;
        h->setFRENTE_COD(std::string(k % 2 ? "FA" : "RF"));
        heads.upsert(*h);
    }
    heads.commit();
    // As a user types them: one letter and two (held by most rows or by few), accents and ñ typed or left out, upper
    // case, blanks, the middle of a word, and texts nobody holds.
    const char* typed[] = {"b",     "B",     "a",      "e",     "É",      "u",   "á",      "Á",       "ñ",     "Ñ",     "n",
                           "ba",    "BA",    "ÑA",     "ñan",   "ar 1",   "bar", "BAR 5",  "eto",     "ábaco", "abaco", "ÁBACO",
                           "ndú",   "ue",    " ",      "  ",    "7",      "7 M", "zulo",   "Bar 0",   "núñez", "NUNEZ", "ñez h",
                           "mesón", "MESÓN", "el cañ", "cañon", "ría  d", "fé",  "straße", "STRASSE", "ẞ",     "σοφία", "ς",
                           "izmir", "i̇zmir", "%",      "_",     "\\",     "zzz", "qq",     "x",       "bar 96"};
    for (const auto& test : {PVListQuery::listTest("GC"), PVListQuery::listTest("FA")}) {
        const PVLoadedRows whole = this->whole(test);
        const auto counted = PVHeadPages::counted(test);
        const auto keyed = PVHeadPages::keyed(test);
        for (const char* t : typed) {
            SCOPED_TRACE(test.toString() + " / " + t);
            const auto wanted = containing(whole, t);
            for (const PVListRows* list :
                 {static_cast<const PVListRows*>(counted.get()), static_cast<const PVListRows*>(keyed.get())}) {
                const auto found = list->named(QString::fromUtf8(t));
                ASSERT_EQ(found->size(), wanted.size());
                for (std::size_t i = 0; i < wanted.size(); ++i) {
                    ASSERT_NE(found->at(i), nullptr) << i;
                    EXPECT_EQ(found->at(i)->PDV_KEY(), wanted[i]) << i;
                }
                EXPECT_EQ(found->at(wanted.size()), nullptr);
            }
        }
    }
}

// Rows written after the index was made, by a download or by the user, are found under their new names, and rows
// gone are not; a search on screen read again follows them.
TEST_F(PVListRowsTest, NameSearchFollowsTheRowsWrittenAfterTheIndexWasMade) {
    const auto deliver = [&](std::int64_t surrogate, const std::string& key, const std::string& name) {
        mobile::DeliveredRows heads(mirvo_.db, SUP_MIRVOPDV_HEAD::metaData());
        heads.upsert(*deliveredHead(surrogate, key, name, "Calle"));
        heads.commit();
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new row downloaded", [&] { deliver(300000, "R1", "Bodeguilla Ñoña"); }},
        {"a row downloaded again under a new name", [&] { deliver(300000, "R1", "Taberna Ñoño"); }},
        {"a name the user changed",
         [&] {
             auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P000000014");
             h->setNAME(std::string("Ñoquis Bar"));
             h->PDV_HEAD_CHANGE_FRENTE();
         }},
        {"a name the user changed again",
         [&] {
             auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P000000014");
             h->setNAME(std::string("Ñu Ñu"));
             h->PDV_HEAD_CHANGE_FRENTE();
         }},
        {"a row removed",
         [&] {
             std::lock_guard lock(mirvo_.db->dblock());
             mirvo_.db->writer().exec("DELETE FROM \"" + SUP_MIRVOPDV_HEAD::metaData().table() + "\" WHERE \"" +
                                      SUP_MIRVOPDV_HEAD::metaData().attribute("PDV_KEY")->column() + "\" = 'P000000007'");
         }},
    };
    const char* typed[] = {"ñ", "Ño", "ño", "bar", "b", "ñoña", "taberna ñ", "ñu ñ", "u", "ñu"};
    const auto list = PVHeadPages::counted(PVListQuery::listTest("GC"));
    std::vector<std::unique_ptr<PVListRows>> shown;
    for (const char* t : typed) shown.push_back(list->named(QString::fromUtf8(t)));
    for (const auto& [change, write] : changes) {
        SCOPED_TRACE(change);
        write();
        list->reload();
        const PVLoadedRows whole = this->whole(PVListQuery::listTest("GC"));
        for (std::size_t c = 0; c < std::size(typed); ++c) {
            SCOPED_TRACE(typed[c]);
            const auto wanted = containing(whole, typed[c]);
            shown[c]->reload();
            const auto searchedAgain = list->named(QString::fromUtf8(typed[c]));
            for (const PVListRows* found : {searchedAgain.get(), shown[c].get()}) {
                ASSERT_EQ(found->size(), wanted.size());
                for (std::size_t i = 0; i < wanted.size(); ++i) {
                    ASSERT_NE(found->at(i), nullptr) << i;
                    EXPECT_EQ(found->at(i)->PDV_KEY(), wanted[i]) << i;
                }
            }
        }
    }
}

// A list keeps its counts until it is read again; read again, it follows the table.
TEST_F(PVListRowsTest, ReloadFollowsTheTable) {
    const auto counted = PVHeadPages::counted(PVListQuery::listTest("GC"));
    const auto keyed = PVHeadPages::keyed(PVListQuery::listTest("GC"));
    const std::size_t before = counted->size();
    EXPECT_TRUE(counted->named("Aaa")->empty());
    mobile::DeliveredRows heads(mirvo_.db, SUP_MIRVOPDV_HEAD::metaData());
    heads.upsert(*deliveredHead(100000, "Q000000001", std::string("Aaa"), "Calle"));
    heads.commit();
    for (PVHeadPages* paged : {counted.get(), keyed.get()}) {
        EXPECT_EQ(paged->size(), before);
        paged->reload();
        EXPECT_EQ(paged->size(), before + 1);
        EXPECT_EQ(paged->named("Aaa")->size(), 1u) << "the search reads the list again too";
        expectSameList(*paged, whole(PVListQuery::listTest("GC")), {0, 1, before});
    }
}

// Read elsewhere, a page is asked for once when a row of it is first asked for (with the page after it), its rows
// are nothing until it lands, and once landed every row is at its place with its facts.
TEST_F(PVListRowsTest, PagesReadElsewhereLandAtTheirPlaceAndAreAskedForOnce) {
    const auto test = PVListQuery::listTest("GC");
    const PVLoadedRows expected = whole(test);
    const struct {
        const char* list;
        std::function<std::unique_ptr<PVListRows>()> make;
    } cases[] = {
        {"counted", [&] { return std::unique_ptr<PVListRows>(PVHeadPages::counted(test)); }},
        {"keyed", [&] { return std::unique_ptr<PVListRows>(PVHeadPages::keyed(test)); }},
        {"held whole", [&] { return std::unique_ptr<PVListRows>(new PVLoadedRows(whole(test))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto list = c.make();
        std::vector<int> asked;
        list->readPagesElsewhere([&](int page) { asked.push_back(page); });
        const int pages = static_cast<int>((expected.size() + PVListRows::kPageRows - 1) / PVListRows::kPageRows);
        for (int page = 0; page < pages; ++page) {
            const auto first = static_cast<std::size_t>(page * PVListRows::kPageRows);
            // Asked for twice before it lands: one read.
            EXPECT_EQ(list->facts(first), nullptr) << page;
            list->at(first);
            const std::vector<int> ahead = page + 1 < pages ? std::vector<int>{page, page + 1} : std::vector<int>{page};
            if (page == 0) {
                EXPECT_EQ(asked, ahead);
            }
            EXPECT_EQ(asked.back(), ahead.back()) << page;
            ASSERT_TRUE(list->land(list->pageReader(page)())) << page;
            // Checked as it lands: the farthest pages are dropped as the walk goes on.
            for (std::size_t i = first; i < std::min(expected.size(), first + static_cast<std::size_t>(PVListRows::kPageRows));
                 ++i) {
                const PVListRow* row = list->at(i);
                ASSERT_NE(row, nullptr) << i;
                EXPECT_EQ(row->PDV_KEY(), expected.at(i)->PDV_KEY()) << i;
                EXPECT_NE(list->facts(i), nullptr) << i;
            }
        }
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(pages));
    }
}

// A page read before the list was drawn anew is not kept: the rows it holds may be older than the new drawing's.
TEST_F(PVListRowsTest, APageReadBeforeTheListWasDrawnAnewIsDropped) {
    const auto list = PVHeadPages::counted(PVListQuery::listTest("GC"));
    std::vector<int> asked;
    list->readPagesElsewhere([&](int page) { asked.push_back(page); });
    EXPECT_EQ(list->at(0), nullptr);
    auto early = list->pageReader(0)();
    list->forgetFacts();
    EXPECT_FALSE(list->land(std::move(early)));
    EXPECT_EQ(list->at(0), nullptr);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 0, 1})) << "asked for again after the drawing anew";
    EXPECT_TRUE(list->land(list->pageReader(0)()));
    ASSERT_NE(list->at(0), nullptr);
    EXPECT_NE(list->facts(0), nullptr);
}

}  // namespace
