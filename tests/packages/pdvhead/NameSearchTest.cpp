// The point-of-sale heads' name index: after every kind of write (delivery, delivery again under a new name,
// a pending change and its original state, removal, a missing name) it holds exactly the pieces of the rows there
// are, and a search that ignores case alone finds through it the rows whose name holds the text.
#include "PdvHeadFixture.h"

#include "mobile/db/SqlFunctions.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/query/Query.h"
#include "mobile/query/TextSearchCount.h"
#include "mobile/text/CaseFold.h"
#include "mobile/text/SpanishText.h"
#include "mobile/text/TextLines.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace {
namespace FILE_LOCAL {

class NameSearchTest : public PdvHeadTest {
protected:
    using Pieces = std::set<std::pair<std::string, std::int64_t>>;

    // What the index holds, and what it should hold for the rows of the table.
    Pieces held() {
        Pieces out;
        const auto& m = SUP_MIRVOPDV_HEAD::metaData();
        auto s = db->reader().prepare("SELECT gram, rid FROM \"" + mobile::textsearch::tableName(m.table(), column()) + "\"");
        while (s.step()) out.emplace(s.text(0), s.int64(1));
        return out;
    }
    Pieces wanted() {
        Pieces out;
        const auto& m = SUP_MIRVOPDV_HEAD::metaData();
        auto s = db->reader().prepare("SELECT rowid, \"" + column() + "\" FROM \"" + m.table() + "\"");
        while (s.step())
            if (!s.isNull(1))
                for (const auto& g : mobile::text::searchGrams(s.text(1))) out.emplace(g, s.int64(0));
        return out;
    }
    // How many rows the index counts for each piece of one or two characters, and how many hold it.
    using Counts = std::map<std::string, std::int64_t>;
    Counts counted() {
        Counts out;
        const auto& m = SUP_MIRVOPDV_HEAD::metaData();
        auto s = db->reader().prepare("SELECT piece, n FROM \"" + mobile::textsearch::countTableName(m.table(), column()) + "\"");
        while (s.step()) out.emplace(s.text(0), s.int64(1));
        return out;
    }
    Counts countsWanted() {
        Counts out;
        const auto& m = SUP_MIRVOPDV_HEAD::metaData();
        auto s = db->reader().prepare("SELECT \"" + column() + "\" FROM \"" + m.table() + "\"");
        while (s.step())
            if (!s.isNull(0))
                for (const auto& piece : mobile::text::countedPieces(s.text(0))) ++out[piece];
        return out;
    }
    static std::string column() { return SUP_MIRVOPDV_HEAD::metaData().attribute("NAME")->column(); }

    std::shared_ptr<SUP_MIRVOPDV_HEAD> head(std::int64_t key, const std::string& pdvKey, std::optional<std::string> name) {
        return deliverHead(key, pdvKey, std::move(name), "Vigo", "36200", "01", "FA");
    }

    static std::vector<std::string> found(const std::string& typed) {
        mobile::Query q;
        q.where(mobile::TestCriteria::contains("NAME", typed, mobile::TextRule::CaseFolded)).keysetPaging();
        return keysOf(SUP_MIRVOPDV_HEAD::findWithQuery(q));
    }
};

TEST_F(NameSearchTest, TheIndexHoldsThePiecesOfTheRowsThereAreAfterEveryWrite) {
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"delivered",
         [&] {
             head(1, "P1", "Bar Sol");
             head(2, "P2", "Núñez e hijos");
             head(3, "P3", std::nullopt);
             head(4, "P4", "");
         }},
        {"delivered again under a new name", [&] { head(1, "P1", "Mesón del Río"); }},
        {"a pending change of the name",
         [&] {
             auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P2");
             h->setNAME(std::string("NÚÑEZ Hermanos"));
             h->PDV_HEAD_CHANGE_FRENTE();
         }},
        {"a name given to a row without one", [&] { head(3, "P3", "Ab"); }},
        {"removed",
         [&] {
             std::lock_guard lock(db->dblock());
             db->writer().exec("DELETE FROM \"" + SUP_MIRVOPDV_HEAD::metaData().table() +
                               "\" WHERE rowid IN (SELECT MAX(rowid) FROM \"" + SUP_MIRVOPDV_HEAD::metaData().table() + "\")");
         }},
        {"delivered into the place of the last", [&] { head(9, "P9", "Taberna"); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_EQ(held(), wanted());
        EXPECT_EQ(counted(), countsWanted());
    }
    EXPECT_FALSE(held().empty());
    EXPECT_FALSE(counted().empty());
}

// Rows written without the triggers (a first download) have their index filled in one pass: it holds what the
// triggers would have kept, whatever the names hold, and the fill writes only where it is run as a statement of its own.
TEST_F(NameSearchTest, AnIndexFilledFromTheRowsHoldsWhatItsTriggersKeep) {
    const std::vector<std::optional<std::string>> names = {
        "Bar Sol",       "Núñez e hijos",      "",        std::nullopt, "Ab", "a", "aaaa aaaa", "O'Brien \"Pub\"", "ÁBACO ábaco",
        "Mesón del Río", std::string(40, 'z'), "Café 1º", "Bar Sol"};
    for (std::size_t i = 0; i < names.size(); ++i) head(static_cast<std::int64_t>(i + 1), "P" + std::to_string(i + 1), names[i]);
    const Pieces kept = held();
    const Counts keptCounts = counted();
    ASSERT_EQ(kept, wanted());
    ASSERT_EQ(keptCounts, countsWanted());

    const std::string table = SUP_MIRVOPDV_HEAD::metaData().table();
    {
        std::lock_guard lock(db->dblock());
        for (const auto& sql : mobile::textsearch::refill(table, column())) db->writer().exec(sql);
    }
    EXPECT_EQ(held(), kept);
    EXPECT_EQ(counted(), keptCounts);

    const std::string fill = "SELECT " + std::string(mobile::sqlnames::kSearchFill) + "('" + table + "', '" + column() + "')";
    EXPECT_THROW(db->reader().exec(fill), mobile::PersistenceError) << "filled through a reader";
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("CREATE VIEW fill_view AS " + fill);
        EXPECT_THROW(db->writer().exec("SELECT * FROM fill_view"), mobile::PersistenceError) << "filled from a view";
        db->writer().exec("DROP VIEW fill_view");
    }
    EXPECT_EQ(counted(), keptCounts);
}

// The search folds as the filter forms' "contains" does: case and accents ignored, ñ kept apart from n.
TEST_F(NameSearchTest, ASearchThatIgnoresCaseAndAccentsFindsTheNamesThatHoldTheText) {
    head(1, "P1", "Bar Sol");
    head(2, "P2", "Núñez e hijos");
    head(3, "P3", "BARRA");
    head(4, "P4", "Ábaco");
    head(5, "P5", "Ñandú");
    head(6, "P6", std::nullopt);
    head(7, "P7", "ab");
    head(8, "P8", "ΣΟΦΊΑ");
    auto pending = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P1");
    pending->setNAME(std::string("Sol y Sombra"));
    pending->PDV_HEAD_CHANGE_FRENTE();
    const struct {
        const char* typed;
        std::vector<std::string> keys;
    } cases[] = {
        {"bar", {"P3"}},  // the pending name stands for P1
        {"SOL", {"P1"}},
        {"b", {"P1", "P3", "P4", "P7"}},
        {"ñ", {"P2", "P5"}},
        {"n", {"P2", "P5"}},
        {"núñez", {"P2"}},
        {"NÚÑEZ E", {"P2"}},
        {"nunez", {}},
        {"abaco", {"P4"}},
        {"ÁB", {"P4", "P7"}},
        {"ab", {"P4", "P7"}},
        {"ndú", {"P5"}},
        {"z e h", {"P2"}},
        {"σοφία", {"P8"}},
        {"zzz", {}},
        {"x", {}},
    };
    std::map<std::string, std::string> names;  // what the rows show, the pending name for P1
    for (const auto& h : SUP_MIRVOPDV_HEAD::findAll())
        if (h->NAME()) names[h->PDV_KEY()] = *h->NAME();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(found(c.typed), c.keys);
        std::vector<std::string> filtered;
        for (const auto& [key, name] : names)
            if (mobile::text::containsSpanish(name, c.typed)) filtered.push_back(key);
        EXPECT_EQ(found(c.typed), filtered) << "the filter form's contains finds other rows";
        // Counted by the index, the pending name standing for its row; a longer text is the query's to count.
        const auto n = mobile::TextSearchCount::read(db, SUP_MIRVOPDV_HEAD::metaData(), "NAME", c.typed);
        if (mobile::text::characterCount(mobile::text::foldCase(c.typed)) <= 3) {
            ASSERT_TRUE(n);
            EXPECT_EQ(*n, static_cast<std::int64_t>(c.keys.size()));
        } else {
            EXPECT_FALSE(n);
        }
    }
}

// A space left before or after the typed text (an autocompleted word leaves one) finds what the text alone finds, by
// every rule a search on the device or at the stand-in takes; white space alone finds every row, as nothing typed.
TEST_F(NameSearchTest, EverySearchIgnoresTheSpacesAroundTheTypedText) {
    head(1, "P1", "Peña Bar");
    head(2, "P2", "La Peña");
    head(3, "P3", "Pena");
    head(4, "P4", "Bar Sol");
    std::map<std::string, std::string> names;
    for (const auto& h : SUP_MIRVOPDV_HEAD::findAll())
        if (h->NAME()) names[h->PDV_KEY()] = *h->NAME();
    const auto inMemory = [&names](bool (*holds)(std::string_view, std::string_view)) {
        return [&names, holds](const std::string& typed) {
            std::vector<std::string> keys;
            for (const auto& [key, name] : names)
                if (holds(name, typed)) keys.push_back(key);
            return keys;
        };
    };
    const auto inQuery = [](mobile::TextRule rule) {
        return [rule](const std::string& typed) {
            mobile::Query q;
            q.where(mobile::TestCriteria::contains("NAME", typed, rule)).keysetPaging();
            return keysOf(SUP_MIRVOPDV_HEAD::findWithQuery(q));
        };
    };
    const std::vector<std::pair<const char*, std::function<std::vector<std::string>(const std::string&)>>> searches{
        {"the list, through the index", inQuery(mobile::TextRule::CaseFolded)},
        {"the list, row by row", inQuery(mobile::TextRule::CaseFoldedEachRow)},
        {"the filter form", inQuery(mobile::TextRule::Spanish)},
        {"the list's rows in memory", inMemory(&mobile::text::containsFoldedCase)},
        {"the stand-in's search", inMemory(&mobile::text::containsSpanish)},
        {"a typed text as a pattern", inMemory([](std::string_view name, std::string_view typed) {
             return mobile::text::likeSpanish(name, "%" + mobile::text::escapeLike(typed) + "%");
         })},
    };
    const struct {
        std::string word;
        std::vector<std::string> keys;
    } words[] = {{"peña", {"P1", "P2"}}, {"bar", {"P1", "P4"}}, {"a b", {"P1"}}, {"", {"P1", "P2", "P3", "P4"}}};
    for (const auto& [search, find] : searches) {
        for (const auto& w : words) {
            for (const std::string& typed :
                 {w.word, "  " + w.word + "  ", w.word + " ", "\t" + w.word, w.word + "\u00a0", "\u3000" + w.word + "\n"}) {
                SCOPED_TRACE(std::string(search) + ": \"" + typed + "\"");
                EXPECT_EQ(find(typed), w.keys);
            }
        }
    }
    for (const std::string& typed : {std::string("pe"), std::string(" pe "), std::string("peñ\u00a0")}) {
        SCOPED_TRACE("counted: \"" + typed + "\"");
        const auto n = mobile::TextSearchCount::read(db, SUP_MIRVOPDV_HEAD::metaData(), "NAME", typed);
        ASSERT_TRUE(n);
        EXPECT_EQ(*n, typed.find("ñ") == std::string::npos ? 3 : 2);
    }
}

// A database an earlier build made, of the same schema version but without the name index or without its counts:
// opening its writer adds what it lacks, filled from the rows there, so the search finds and counts them.
TEST_F(NameSearchTest, ADatabaseMadeWithoutTheIndexGetsItWhenItsWriterOpens) {
    const std::string table = SUP_MIRVOPDV_HEAD::metaData().table();
    const struct {
        const char* made;
        std::vector<std::string> tables;
    } cases[] = {
        {"without the index", mobile::textsearch::tableNames(table, column())},
        {"without its counts", {mobile::textsearch::countTableName(table, column())}},
    };
    std::int64_t k = 0;
    const auto deliver = [&](const char* name) {
        ++k;
        head(k, "P" + std::to_string(k), std::string(name));
    };
    std::size_t rounds = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        ++rounds;
        deliver("Bar Sol");
        deliver("Núñez e hijos");
        {
            std::lock_guard lock(db->dblock());
            for (const auto& base : c.tables) {
                for (const char* trigger : {"_ai", "_ad", "_au"}) db->writer().exec("DROP TRIGGER \"" + base + trigger + "\"");
                db->writer().exec("DROP TABLE \"" + base + "\"");
            }
        }
        db->closeConnection();
        db->openConnection();
        EXPECT_EQ(found("núñez").size(), rounds);
        EXPECT_EQ(held(), wanted());
        EXPECT_EQ(counted(), countsWanted());
        deliver("Barra");  // the triggers are back too
        EXPECT_EQ(counted(), countsWanted());
        EXPECT_EQ(mobile::TextSearchCount::read(db, SUP_MIRVOPDV_HEAD::metaData(), "NAME", "ba").value_or(-1),
                  static_cast<std::int64_t>(found("bar").size()));
    }
}

// A database whose index an earlier build folded another way (accents kept): opening its writer drops that index and
// its triggers, and makes the index of this folding from the rows there, so "abaco" finds "Ábaco".
TEST_F(NameSearchTest, AnIndexOfAnEarlierFoldingIsMadeAgainWhenTheWriterOpens) {
    const std::string table = SUP_MIRVOPDV_HEAD::metaData().table();
    head(1, "P1", "Ábaco");
    head(2, "P2", "Bar Sol");
    const std::string earlier = mobile::sqlrules::indexSqlName(table, "search_" + column());
    {
        std::lock_guard lock(db->dblock());
        for (const auto& base : mobile::textsearch::tableNames(table, column())) {
            for (const char* trigger : {"_ai", "_ad", "_au"}) db->writer().exec("DROP TRIGGER \"" + base + trigger + "\"");
            db->writer().exec("DROP TABLE \"" + base + "\"");
        }
        db->writer().exec("CREATE TABLE \"" + earlier + "\" (gram TEXT NOT NULL, rid INTEGER NOT NULL)");
        db->writer().exec("CREATE TRIGGER \"" + earlier + "_ai\" AFTER INSERT ON \"" + table + "\" BEGIN INSERT INTO \"" +
                          earlier + "\" VALUES ('áb', new.rowid); END");
    }
    db->closeConnection();
    db->openConnection();
    EXPECT_EQ(found("abaco"), std::vector<std::string>{"P1"});
    EXPECT_EQ(held(), wanted());
    EXPECT_EQ(counted(), countsWanted());
    {
        auto s = db->reader().prepare("SELECT count(*) FROM sqlite_master WHERE name LIKE ?");
        s.bind(1, mobile::Value(earlier + "%"));
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.int64(0), 0) << "the earlier index or its trigger is left";
    }
    head(3, "P3", "Ábside");  // written through this folding's triggers only
    EXPECT_EQ(held(), wanted());
    EXPECT_EQ(found("ab"), (std::vector<std::string>{"P1", "P3"}));
}

}  // namespace FILE_LOCAL
}  // namespace
