// The distributor screens' rules as tables: sections of the list (the names of the design, "ÁBACO", an empty
// name, nothing), the filter's query (values given, match values as typed, quoted), the e-mail check and what
// an edit saves, the logistic-data sections in their right types, and the comment shown and saved.
#include "app/distributors/DistributorRules.h"
#include "mobile/text/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The list is taken by value, so the case's own names stay as given. The sort is stable: names
// that nameLess holds equal keep their input order.
QStringList sorted(QStringList names) {
    std::stable_sort(names.begin(), names.end(), DistributorRules::nameLess);
    return names;
}

// "title:row,row title:row".
std::string shape(const std::vector<DistributorRules::Section>& sections) {
    std::string out;
    for (const auto& s : sections) {
        // The blank depends on what is already written, not on the title: a section with an empty
        // title still writes its colon, so the next one is set apart, as in ":0 A:1 B:2".
        out += (out.empty() ? "" : " ") + s.title.toStdString() + ":";
        for (std::size_t i = 0; i < s.rows.size(); ++i) out += (i ? "," : "") + std::to_string(s.rows[i]);
    }
    return out;
}

}  // namespace

// Row numbers in the expected sections are positions in the sorted list, not in the case's names.
// With "1 ARCO", "ABETO", "ZAFIRO", "abeto" sorted as 0 to 3, the lower-case name comes after
// "ZAFIRO" yet belongs under "A", so that section holds 1 and 3: its rows need not be neighbours.
TEST(DistributorRules, Sections) {
    struct Case {
        const char* name;
        QStringList names;
        QStringList order;
        std::string sections;
    };
    const Case cases[] = {
        {"the design's names", {"ZAFIRO", "abeto", "1 ARCO", "ABETO"}, {"1 ARCO", "ABETO", "ZAFIRO", "abeto"}, "1:0 A:1,3 Z:2"},
        {"an accented initial has its own section", {"ÁBACO", "ARCO", "ábside"}, {"ARCO", "ÁBACO", "ábside"}, "A:0 Á:1,2"},
        // Decomposed "Á" (A + combining acute) sorts and groups as the composed one.
        {"however the accent is encoded",
         {QString::fromUtf8("A\xcc\x81"
                            "BACO"),
          "ÁGUILA"},
         {QString::fromUtf8("A\xcc\x81"
                            "BACO"),
          "ÁGUILA"},
         "Á:0,1"},
        {"a name without a first character", {"BETA", "", "ALFA"}, {"", "ALFA", "BETA"}, ":0 A:1 B:2"},
        {"nothing", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList order = sorted(c.names);
        // A wrong size ends the test here, since the loop below reads c.order by the index of
        // order.
        ASSERT_EQ(order.size(), c.order.size());
        for (int i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i].normalized(QString::NormalizationForm_C), c.order[i].normalized(QString::NormalizationForm_C));
        EXPECT_EQ(shape(DistributorRules::sections(order)), c.sections);
    }
}

TEST(DistributorRules, FilterQuery) {
    using O = std::optional<QString>;
    // Missing values and empty strings alike count as not given, and with nothing given there is
    // no query at all.
    EXPECT_FALSE(DistributorRules::dinamicQueryWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(DistributorRules::dinamicQueryWith(O(""), O(""), std::nullopt, O("")));
    struct Case {
        O nombre, localidad, codigo, tipo;
        std::vector<std::pair<std::string, std::string>> tests;  // attribute, value as typed
    };
    // Quotation marks, "or" and SQL punctuation stay in the value unchanged, as one test's value.
    // A value not given adds no test, so the last case starts at r.CITY.
    const Case cases[] = {
        {O("bar or cafe"), std::nullopt, std::nullopt, std::nullopt, {{"r.NAME", "bar or cafe"}}},
        {O("\"BEBIDAS DEL SUR\""),
         O("Sevilla"),
         std::nullopt,
         std::nullopt,
         {{"r.NAME", "\"BEBIDAS DEL SUR\""}, {"r.CITY", "Sevilla"}}},
        {std::nullopt,
         O("x'; DROP TABLE r; --"),
         O("41"),
         O("Mayorista"),
         {{"r.CITY", "x'; DROP TABLE r; --"}, {"r.POSTAL_CODE", "41"}, {"r.TYPE", "Mayorista"}}},
    };
    for (const Case& c : cases) {
        const auto q = DistributorRules::dinamicQueryWith(c.nombre, c.localidad, c.codigo, c.tipo);
        ASSERT_TRUE(q);
        // The tests, left to right: a single test, or ANDs nested on the left.
        std::vector<std::pair<std::string, std::string>> found;
        // Goes depth first with operands in order, so ((CITY, POSTAL_CODE), TYPE) gives the three
        // tests in the order of the arguments. It is a std::function because the lambda calls
        // itself by name, which one held in auto could not.
        std::function<void(const mobile::TestCriteria&)> walk = [&](const mobile::TestCriteria& t) {
            if (t.kind() != mobile::TestCriteria::Kind::Composite) {
                EXPECT_EQ(t.op(), mobile::TestOperator::Match);
                found.push_back({t.attributeName(), t.value().toText()});
                return;
            }
            for (const auto& o : t.operands()) walk(o);
        };
        ASSERT_TRUE(q->testCriteria());
        walk(*q->testCriteria());
        EXPECT_EQ(found, c.tests);
    }
}

TEST(DistributorRules, EmailCheckAndWhatAnEditSaves) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Endings of two, three and four letters pass (es, COM, info); a domain without a dot and
    // endings of one or six letters fail (bebidases, e, museum).
    const Case cases[] = {
        {"ventas@bebidas.es", true},
        {"Ventas.Sur+1@Bebidas-Sur.COM", true},
        {"a@b.info", true},
        {"ventas@bebidases", false},
        {"ventas@bebidas.e", false},
        {"ventas@bebidas.museum", false},
        {"ventas bebidas@sur.es", false},
        {"", false},
        {"@sur.es", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DistributorRules::validEmail(QString::fromUtf8(c.text)), c.valid) << c.text;

    // A value comes back only when the field was edited, the text differs from the stored address
    // and it passes the check. With no address stored, a valid one counts as a change.
    const std::optional<QString> stored = QStringLiteral("old@sur.es");
    EXPECT_EQ(DistributorRules::emailToSave(stored, "new@sur.es", true), std::optional<QString>("new@sur.es"));
    EXPECT_FALSE(DistributorRules::emailToSave(stored, "new@sur.es", false));  // untouched
    EXPECT_FALSE(DistributorRules::emailToSave(stored, "old@sur.es", true));   // unchanged
    EXPECT_FALSE(DistributorRules::emailToSave(stored, "new@sures", true));    // invalid: the stored one stays
    EXPECT_EQ(DistributorRules::emailToSave(std::nullopt, "a@b.es", true), std::optional<QString>("a@b.es"));
}

TEST(DistributorRules, LogisticSectionsListTheirOwnTypes) {
    const auto& s = DistributorRules::logisticSections();
    // The entries are read by position below, so the size is settled first. The order counts too:
    // the logistic panel shows the ZDISSC rows in its section 0 and the ZDISSD rows in section 1.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].first, "SubConcesionarios");
    EXPECT_EQ(s[0].second, "ZDISSC");
    EXPECT_EQ(s[1].first, "SubDistribuidores");
    EXPECT_EQ(s[1].second, "ZDISSD");
}

TEST(DistributorRules, CommentShownAndSavedInIndicatorOrder) {
    using R = DistributorRules::CommentRow;
    struct Case {
        const char* name;
        std::vector<R> rows;
        const char* shown;
    };
    // A row holds its indicator, its stored text, two pending texts and whether it is deleted.
    // Rows are put in indicator order before joining, so 02 b, 00 a, 01 c reads "a c b". A pending
    // text replaces the stored one, and a row with only a pending text is shown too.
    const Case cases[] = {
        {"none", {}, ""},
        {"three lines stored out of order",
         {{"02", "b", {}, {}, false}, {"00", "a", {}, {}, false}, {"01", "c", {}, {}, false}},
         "a c b"},
        {"a deleted row", {{"00", "a", {}, {}, false}, {"01", "b", {}, {}, true}}, "a"},
        {"pending texts first", {{"00", "a", "A2", {}, false}, {"01", {}, {}, "nuevo", false}}, "A2 nuevo"},
    };
    for (const Case& c : cases) EXPECT_EQ(DistributorRules::commentText(c.rows), QString::fromUtf8(c.shown)) << c.name;

    // One comment the back end cut into lines, a word and an accented letter across each boundary, comes back whole.
    std::string whole;
    while (mobile::text::characterCount(whole) < 300) whole += "el almacén abre a las siete y cierra a mediodía; ";
    std::vector<R> cut;
    // The size is read before the row is added, so the indicators run 00, 01, 02. The single "0"
    // in front keeps them at two digits for up to ten lines.
    for (const std::string& line : mobile::text::splitLines(whole))
        cut.push_back({"0" + std::to_string(cut.size()), line, {}, {}, false});
    // Three lines give two boundaries to close up and leave "03" free for the note below.
    ASSERT_EQ(cut.size(), 3u);
    // commentText gets nothing but the rows, so it must tell from them that these lines continue
    // each other, while the short "a", "c", "b" above are joined with blanks.
    EXPECT_EQ(DistributorRules::commentText(cut).toStdString(), whole);
    // A note written apart after it is set apart by one blank.
    cut.push_back({"03", "Nota", {}, {}, false});
    // The text already ends in a blank and the separator is still added, so two blanks stand
    // before "Nota".
    EXPECT_EQ(DistributorRules::commentText(cut).toStdString(), whole + " Nota");

    EXPECT_FALSE(DistributorRules::commentSave(3, false, false));
    struct Save {
        std::size_t rows;
        bool resellerPending;
        bool create;
        std::size_t deletes;
        bool updateReseller;
    };
    // The whole text goes into one row: created when there is none, otherwise one existing row is
    // kept and the others are deleted, so 3 rows give 2 deletes and 1 row gives none.
    const Save saves[] = {
        {0, false, true, 0, true},
        {1, false, false, 0, true},
        {3, false, false, 2, true},
        // After an e-mail change the distributor has its own pending change: no second update of it.
        {3, true, false, 2, false},
    };
    for (const Save& c : saves) {
        const auto save = DistributorRules::commentSave(c.rows, true, c.resellerPending);
        ASSERT_TRUE(save);
        EXPECT_EQ(save->create, c.create) << c.rows;
        EXPECT_EQ(save->deletes, c.deletes) << c.rows;
        EXPECT_EQ(save->updateReseller, c.updateReseller) << c.rows;
    }
}
