// The eight agreement, commercial-term and rappel models against the texts their readers rely on: class ids,
// tables, groups, attributes (ids, types, lengths, columns), indexes, operation lists, the relation between an
// agreement and its conditions, the package's maps, and every finder's statement. Client and stand-in share
// the models, so a slip here would be consistent on both sides and only these checks would see it.
#include "packages/sales/SalesFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMMT_RAPPEL.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/trace/Trace.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::Attr;

// What the metadata must say about one entity. The short name in entity also yields the expected
// class name and table, so neither is listed. companions tells whether the entity has both a
// "_pull_pq" table and a SynchronizationParameters entity; the agreement's conditions are the one
// case that sets it to false.
struct EntityCase {
    const char* entity;
    std::int32_t classId;
    const char* group;
    std::vector<Attr> attributes;  // every attribute in list order
    std::vector<std::pair<std::string, std::vector<std::string>>> indexes;
    std::vector<std::string> operations;  // the whole metadata list
    bool companions = true;
};

// Shorthands for the table below. The first three are model types, where a trailing question mark
// means the value may be absent; the last two are database types. KEY serves the surrogate keys
// and also the conditions' foreign key, which holds such a key.
const char* const S = "string";
const char* const N = "string?";
const char* const D = "decimal?";
const char* const DEC = "decimal(28,8)";
const char* const KEY = "decimal(20,0)";

// The surrogate key's row, which closes the attribute list of all eight entities and differs
// between them just in id and column. Its place in the list does not follow its id: in PDV_AAEE_DW
// it comes after the conditions list, yet has 2062 against that list's 2063.
Attr key(std::int32_t id, const char* column) { return {"surrogateKey", id, "long", KEY, column, -1, "null", false, true}; }

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and the rows can use the constants above.
const std::vector<EntityCase>& entityCases() {
    // Attribute rows read name, id, type, database type, column and length, with -1 where a length
    // does not apply. A varchar is four times as wide as its length, so 10 gives varchar(40) and
    // 300 gives varchar(1200). An empty column marks an attribute without a column in the finders'
    // select lists: the two ends of the relation and PDVAAEEDWValid. Column letters cannot be
    // derived by counting, since PDV_AAEE_DW goes from "j" to "l". Operation names are compared
    // literally, including findyByPdvAndStatus.
    static const std::vector<EntityCase> all = {
        {"PDV_AAEE_DW",
         73,
         "SyncGrpPdvDistrDW",
         {{"ID_PDV", 2041, S, "varchar(40)", "a", 10},
          {"CODACUER", 2042, S, "varchar(40)", "b", 10},
          {"FECHAINI", 2043, "date?", "date", "c", -1},
          {"FECHAFIN", 2044, "date?", "date", "d", -1},
          {"NUMMESES", 2045, "int?", "integer", "e", -1},
          {"TIPO", 2046, N, "varchar(16)", "f", 4},
          {"IMPACUER", 2047, D, DEC, "g", -1},
          {"COSTETEO", 2048, D, DEC, "h", -1},
          {"LITRPACT", 2049, D, DEC, "i", -1},
          {"CLIESPEC", 2050, N, "varchar(12)", "j", 3},
          {"CONSACUM", 2051, D, DEC, "l", -1},
          {"IMPAMORT", 2052, D, DEC, "m", -1},
          {"DEUDAPEN", 2053, D, DEC, "n", -1},
          {"IMPACPRO", 2054, D, DEC, "o", -1},
          {"RENTABILIDAD", 2055, D, DEC, "p", -1},
          {"MARCA", 2056, N, "varchar(160)", "q", 40},
          {"ID_PDV_TIT", 2057, N, "varchar(40)", "r", 10},
          {"STAT_ACUER", 2058, N, "varchar(4)", "s", 1},
          {"IMPAMORTEF", 2059, D, DEC, "t", -1},
          {"IMPAMORTTI", 2060, D, DEC, "u", -1},
          {"CUOATIMAPG", 2061, "int?", "integer", "v", -1},
          {"PDVCOMMTERMSAAEEDWs", 2063, "PDV_COMM_TERMS_AAEE_DW*", "LONG VARCHAR", "", -1},
          key(2062, "w")},
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODACUER"}}},
         {"findAll", "findByID_PDV", "findByCODACUER", "findByPrimaryKey", "findByPdvKey", "findyByPdvAndStatus", "refresh",
          "_pk", "findWithQuery", "getSize", "getPDVCOMMTERMSAAEEDWsFilterBy", "getPDVCOMMTERMSAAEEDWsSize"}},
        {"PDV_COMM_TERMS_AAEE_DW",
         87,
         "SyncGrpPdvDistrDW",
         {{"ID_PDV", 2265, S, "varchar(40)", "a", 10},
          {"CODACUER", 2266, S, "varchar(40)", "b", 10},
          {"CODMAT", 2267, S, "varchar(120)", "c", 30},
          {"DESMAT", 2268, N, "varchar(560)", "d", 140},
          {"AMOUNT", 2269, D, DEC, "e", -1},
          {"UNIT", 2270, N, "varchar(40)", "f", 10},
          {"BYVALUE", 2271, D, DEC, "g", -1},
          {"MAT_UNIT", 2272, N, "varchar(40)", "h", 10},
          {"CLAVE_COND", 2273, S, "varchar(1200)", "i", 300},
          {"PDVAAEEDW", 2275, "PDV_AAEE_DW", "LONG VARCHAR", "", -1},
          {"PDVAAEEDWFK", 9796, "long?", KEY, "PDVAAEEDWFK", -1},
          {"PDVAAEEDWValid", 9800, "boolean", "tinyint", "", -1},
          key(2274, "j")},
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODACUER", "CODMAT", "CLAVE_COND"}},
          {"findByID_PDV_CODACUERIndex", {"ID_PDV", "CODACUER"}},
          {"PDVAAEEDWFK", {"PDVAAEEDWFK"}}},
         {"findByID_PDV", "findByPrimaryKey", "findByID_PDV_CODACUER", "findByPdv", "getPDVCOMMTERMSAAEEDWs_for_PDV_AAEE_DW",
          "refresh", "_pk", "findWithQuery", "getSize"},
         false},
        {"PDV_GUARANTEE_AAEE_DW",
         92,
         "SyncGrpPdvDistrDW",
         {{"CODACUER", 2354, S, "varchar(40)", "a", 10},
          {"CODGUAR", 2355, "int", "integer", "b", -1},
          {"TIPO", 2356, N, "varchar(4)", "c", 1},
          {"FECHAFIN", 2357, "date?", "date", "d", -1},
          {"IMPGUAR", 2358, D, DEC, "e", -1},
          key(2359, "f")},
         {{"findByCodAcuerIndex", {"CODACUER"}}},
         {"findByCodAcuer", "refresh", "_pk", "findWithQuery", "getSize"}},
        {"PDV_PROFIT_AAEE_DW",
         105,
         "SyncGrpPdvDistrDW",
         {{"CODACUER", 2823, S, "varchar(40)", "a", 10},
          {"MES", 2824, "date", "date", "b", -1},
          {"CONSUMO", 2825, D, DEC, "c", -1},
          {"CANTAMORCO", 2826, D, DEC, "d", -1},
          {"CANTAMOREF", 2827, D, DEC, "e", -1},
          {"CANTAMORTI", 2828, D, DEC, "f", -1},
          {"PORDESVTI", 2829, D, DEC, "g", -1},
          key(2830, "h")},
         {{"findByCodAcuerIndex", {"CODACUER"}}},
         {"findByCodAcuer", "refresh", "_pk", "findWithQuery", "getSize"}},
        {"PDV_ASOCPDV_AAEE_DW",
         80,
         "SyncGrpPdvDistrDW",
         {{"CODACUER", 2172, S, "varchar(40)", "a", 10},
          {"CODPDV", 2173, S, "varchar(40)", "b", 10},
          {"NOMBRE", 2174, N, "varchar(160)", "c", 40},
          key(2175, "d")},
         {{"findByCodAcuerIndex", {"CODACUER"}}},
         {"findByCodAcuer", "refresh", "_pk", "findWithQuery", "getSize"}},
        {"PDV_COMM_TERMS",
         86,
         "SyncGrpPdvJOQDW",
         {{"ID_PDV", 2232, S, "varchar(40)", "a", 10},
          {"CODMAT", 2233, S, "varchar(40)", "b", 10},
          {"DESMAT", 2234, N, "varchar(160)", "c", 40},
          {"AMOUNT", 2235, D, DEC, "d", -1},
          {"UNIT", 2236, N, "varchar(40)", "e", 10},
          {"_BY", 2237, D, DEC, "f", -1},
          {"MAT_UNIT", 2238, N, "varchar(40)", "g", 10},
          {"DATE_INI", 2239, "date", "date", "h", -1},
          {"DATE_END", 2240, "date", "date", "i", -1},
          key(2241, "j")},
         {{"findByID_PDVIndex", {"ID_PDV"}}},
         {"findByID_PDV", "refresh", "_pk", "findWithQuery", "getSize"}},
        {"PDV_RAPPEL",
         107,
         "SyncGrpPdvJOQDW",
         {{"ID_PDV", 2854, S, "varchar(40)", "a", 10},
          {"AGREEMENT_COD", 2855, S, "varchar(40)", "b", 10},
          {"DESAGR", 2856, N, "varchar(320)", "c", 80},
          {"DATE_VALID_INI", 2857, "date?", "date", "d", -1},
          {"DATE_VALID_END", 2858, "date?", "date", "e", -1},
          {"PERIOD", 2859, N, "varchar(160)", "f", 40},
          key(2860, "g")},
         {},
         {"findByID_PDV", "refresh", "_pk", "findWithQuery", "getSize"}},
        {"PDV_COMMT_RAPPEL",
         83,
         "SyncGrpPdvJOQDW",
         {{"ID_PDV", 2199, S, "varchar(40)", "a", 10},
          {"AGREEMENT_COD", 2200, S, "varchar(40)", "b", 10},
          {"CODMAT", 2201, S, "varchar(40)", "c", 10},
          {"DESMAT", 2202, N, "varchar(160)", "d", 40},
          {"AMOUNT", 2203, D, DEC, "e", -1},
          {"UNIT", 2204, N, "varchar(40)", "f", 10},
          {"_BY", 2205, D, DEC, "g", -1},
          {"MAT_UNIT", 2206, N, "varchar(40)", "h", 10},
          key(2207, "i")},
         {{"findByID_PDV_AGR_CODIndex", {"ID_PDV", "AGREEMENT_COD"}}},
         {"findByID_PDV_AGR_COD", "refresh", "_pk", "findWithQuery", "getSize"}},
    };
    return all;
}

// Turns an entity name into the form its table uses, so PDV_AAEE_DW becomes pdv_aaee_dw. It works
// on its own copy of the argument.
std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Runs without a database, because it reads nothing but the models. Each entity is looked up from
// the package by short name, compared with its row, and then looked up again by class id and by
// table, so that the three ways in must agree.
TEST(AgreementTranscription, ClassMetadata) {
    const auto& package = SUP_MIRVOPackage::metaData();
    const auto tables = package.tableMap();
    for (const auto& c : entityCases()) {
        SCOPED_TRACE(c.entity);
        const mobile::EntityMetaData* m = package.entity(c.entity);
        // The lookup answers a pointer, and the lines below dereference it. A missing entity
        // therefore ends the whole test, leaving the later entities unchecked.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->classId(), c.classId);
        EXPECT_EQ(m->className(), std::string("SUP_MIRVO") + c.entity);
        // For PDV_RAPPEL this expects "mirvo_1_0_pdv_rappel". The prefix is the same for all
        // eight.
        EXPECT_EQ(m->table(), "mirvo_1_0_" + lower(c.entity));
        EXPECT_EQ(m->group(), c.group);
        EXPECT_FALSE(m->pendingAllowed());
        EXPECT_TRUE(m->clientOnly());
        transcription::checkAttributes(*m, c.attributes);
        // One key attribute per entity, even where a finder is called findByPrimaryKey: that
        // finder matches business codes such as ID_PDV and CODACUER, which are indexed but are not
        // the key.
        ASSERT_EQ(m->keys().size(), 1u);
        EXPECT_EQ(m->attribute(m->keys()[0]).generationScheme(), 1);

        // The sizes must match before the loop indexes both lists with one counter. PDV_RAPPEL
        // expects no index at all, so its loop body does not run.
        ASSERT_EQ(m->indexes().size(), c.indexes.size());
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            EXPECT_EQ(m->indexes()[i].name, c.indexes[i].first);
            std::vector<std::string> names;
            // An index stores attribute positions. They are turned into names in index order,
            // because the order of columns is part of what is checked: the conditions' first index
            // must read ID_PDV, CODACUER, CODMAT, CLAVE_COND.
            for (int at : m->indexes()[i].attributes) names.push_back(m->attribute(at).name());
            EXPECT_EQ(names, c.indexes[i].second);
        }
        std::vector<std::string> ops;
        for (const auto& o : m->operations()) {
            ops.push_back(o.name);
            // None of these entities may offer an operation that creates, updates or deletes rows.
            EXPECT_FALSE(o.create || o.update || o.del) << o.name;
        }
        // Names and their order are compared here, but not ids, return types or parameters.
        EXPECT_EQ(ops, c.operations);

        // The class id gives the prefixed class name, while the table map gives the short name, so
        // the two expectations differ on purpose.
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.entity));
        // Checked first because at() throws for a table the map does not hold.
        ASSERT_TRUE(tables.count(m->table()));
        EXPECT_EQ(tables.at(m->table()), c.entity);
        // The companion table and the companion entity go together: both are expected when the
        // flag is set and both must be missing when it is not. count() on the map answers 1 or 0,
        // and the entity pointer is reduced to a bool to compare with the flag.
        EXPECT_EQ(tables.count(m->table() + "_pull_pq"), c.companions ? 1u : 0u);
        EXPECT_EQ(package.entity(std::string(c.entity) + "SynchronizationParameters") != nullptr, c.companions);
        // Unlike the companions, an "_os" table is expected for none of the eight, whatever the
        // flag says.
        EXPECT_EQ(tables.count(m->table() + "_os"), 0u);
    }
}

// Reads the relation from both ends. Each side must name the other's entity as its target and the
// other's attribute as its inverse, so renaming an attribute on one side means changing the
// inverse on the other too.
TEST(AgreementTranscription, AnAgreementAndItsConditionsAreOneRelation) {
    const auto& parent = SUP_MIRVOPDV_AAEE_DW::metaData();
    const auto& child = SUP_MIRVOPDV_COMM_TERMS_AAEE_DW::metaData();
    ASSERT_EQ(parent.relationships().size(), 1u);
    const auto& list = parent.relationships()[0];
    EXPECT_TRUE(list.isList);
    // The relation refers to its attribute by position. The cast satisfies at(), which takes an
    // unsigned index and throws if the position lies outside the list, so a wrong position fails
    // the test rather than reading past the end.
    EXPECT_EQ(parent.attributes().at(static_cast<std::size_t>(list.attribute)).name(), "PDVCOMMTERMSAAEEDWs");
    EXPECT_EQ(list.target, "PDV_COMM_TERMS_AAEE_DW");
    EXPECT_EQ(list.inverseEntity, "PDV_COMM_TERMS_AAEE_DW");
    EXPECT_EQ(list.inverseAttribute, "PDVAAEEDW");
    // Neither end cascades; the child's side is checked for the same value below.
    EXPECT_EQ(list.cascade, "none");
    ASSERT_EQ(child.relationships().size(), 1u);
    const auto& back = child.relationships()[0];
    EXPECT_FALSE(back.isList);
    EXPECT_EQ(child.attributes().at(static_cast<std::size_t>(back.attribute)).name(), "PDVAAEEDW");
    EXPECT_EQ(back.target, "PDV_AAEE_DW");
    EXPECT_EQ(back.inverseAttribute, "PDVCOMMTERMSAAEEDWs");
    // The foreign key belongs to the child's end. The same name serves as the child's attribute,
    // its column and its index, and the child-list finder's statement filters on that column.
    EXPECT_EQ(back.foreignKeyName, "PDVAAEEDWFK");
    EXPECT_EQ(back.cascade, "none");
    // The guarantees, profitability lines, associated points of sale and rappel conditions belong only by code.
    for (const auto* m : {&SUP_MIRVOPDV_GUARANTEE_AAEE_DW::metaData(), &SUP_MIRVOPDV_PROFIT_AAEE_DW::metaData(),
                          &SUP_MIRVOPDV_ASOCPDV_AAEE_DW::metaData(), &SUP_MIRVOPDV_COMM_TERMS::metaData(),
                          &SUP_MIRVOPDV_RAPPEL::metaData(), &SUP_MIRVOPDV_COMMT_RAPPEL::metaData()})
        EXPECT_TRUE(m->relationships().empty()) << m->name();
}

// The statement checks run real finders and so need the sales fixture's database, unlike the two
// metadata tests above, which are plain TESTs.
class AgreementStatementTest : public transcription::Traced<SalesTest> {};

using transcription::columnsFrom;

// The class is named as well as the finder because finder names repeat: findByID_PDV exists in
// four of these classes and findByCodAcuer in three. The run returns nothing, since these cases
// check the statement and not the rows.
struct SqlCase {
    const char* className;
    const char* finder;
    std::function<void()> run;
    std::string statement;
};

// Delivers no rows: a finder's statement is traced even when it finds nothing, so the arguments
// are arbitrary. Finder results are covered by the finder tests.
TEST_F(AgreementStatementTest, FinderStatementsAreTheQuotedTexts) {
    // One letter per column, in the order of the attribute list. The missing "k" is deliberate and
    // matches the columns in the entity table above.
    const std::string a = columnsFrom("abcdefghijlmnopqrstuvw", "mirvo_1_0_pdv_aaee_dw");
    // The star holds the place of the column named in the last argument, which has no single
    // letter. It stands between "i" and "j" because the foreign key precedes the surrogate key in
    // the attribute list.
    const std::string c = columnsFrom("abcdefghi*j", "mirvo_1_0_pdv_comm_terms_aaee_dw", "PDVAAEEDWFK");
    const std::string g = columnsFrom("abcdef", "mirvo_1_0_pdv_guarantee_aaee_dw");
    const std::string p = columnsFrom("abcdefgh", "mirvo_1_0_pdv_profit_aaee_dw");
    const std::string s = columnsFrom("abcd", "mirvo_1_0_pdv_asocpdv_aaee_dw");
    const std::string t = columnsFrom("abcdefghij", "mirvo_1_0_pdv_comm_terms");
    const std::string r = columnsFrom("abcdefg", "mirvo_1_0_pdv_rappel");
    const std::string q = columnsFrom("abcdefghi", "mirvo_1_0_pdv_commt_rappel");
    // The first column is not the same thing in all the tables: it is ID_PDV for the agreements,
    // conditions, terms and rappels, but CODACUER for the associated points of sale.
    const std::string byA = R"( WHERE x."a" = ?)";
    using A = SUP_MIRVOPDV_AAEE_DW;
    using C = SUP_MIRVOPDV_COMM_TERMS_AAEE_DW;
    // findByID_PDV and findByPdvKey share one statement, as do findByID_PDV and findByPdv of the
    // conditions, so the traced finder name is what tells them apart. Two finders sort: guarantees
    // by column "d", their FECHAFIN, and profitability lines by "b", their MES. The associated
    // points of sale have no ORDER BY. The profitability class's findAll is run here although its
    // expected operation list does not name it. The one-object finders begin with an upper-case
    // SELECT, the list finders with a lower-case one.
    const std::vector<SqlCase> cases = {
        {"SUP_MIRVOPDV_AAEE_DW", "findAll", [] { A::findAll(); }, "select " + a},
        {"SUP_MIRVOPDV_AAEE_DW", "findByID_PDV", [] { A::findByID_PDV("P1"); }, "select " + a + byA},
        {"SUP_MIRVOPDV_AAEE_DW", "findByPdvKey", [] { A::findByPdvKey("P1"); }, "select " + a + byA},
        {"SUP_MIRVOPDV_AAEE_DW", "findByCODACUER", [] { A::findByCODACUER("1"); }, "select " + a + R"( WHERE x."b" = ?)"},
        {"SUP_MIRVOPDV_AAEE_DW", "findByPrimaryKey", [] { A::findByPrimaryKey("P1", "1"); },
         "SELECT " + a + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"SUP_MIRVOPDV_AAEE_DW", "findyByPdvAndStatus", [] { A::findyByPdvAndStatus("P1", std::string("A")); },
         "select " + a + R"( WHERE x."a" = ? AND x."s" = ?)"},
        {"SUP_MIRVOPDV_COMM_TERMS_AAEE_DW", "findByID_PDV", [] { C::findByID_PDV("P1"); }, "select " + c + byA},
        {"SUP_MIRVOPDV_COMM_TERMS_AAEE_DW", "findByPdv", [] { C::findByPdv("P1"); }, "select " + c + byA},
        {"SUP_MIRVOPDV_COMM_TERMS_AAEE_DW", "findByID_PDV_CODACUER", [] { C::findByID_PDV_CODACUER("P1", "1"); },
         "select " + c + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"SUP_MIRVOPDV_COMM_TERMS_AAEE_DW", "findByPrimaryKey", [] { C::findByPrimaryKey("P1", "1", "M", "K"); },
         "SELECT " + c + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ? AND x."i" = ?)"},
        {"SUP_MIRVOPDV_COMM_TERMS_AAEE_DW", "getPDVCOMMTERMSAAEEDWs_for_PDV_AAEE_DW",
         [] { C::getPDVCOMMTERMSAAEEDWs_for_PDV_AAEE_DW(std::int64_t{7}); }, "select " + c + R"( WHERE x."PDVAAEEDWFK" = ?)"},
        {"SUP_MIRVOPDV_GUARANTEE_AAEE_DW", "findByCodAcuer", [] { SUP_MIRVOPDV_GUARANTEE_AAEE_DW::findByCodAcuer("1"); },
         "select " + g + R"( WHERE x."a" = ? ORDER BY x."d" ASC)"},
        {"SUP_MIRVOPDV_PROFIT_AAEE_DW", "findByCodAcuer", [] { SUP_MIRVOPDV_PROFIT_AAEE_DW::findByCodAcuer("1"); },
         "select " + p + R"( WHERE x."a" = ? ORDER BY x."b" ASC)"},
        {"SUP_MIRVOPDV_PROFIT_AAEE_DW", "findAll", [] { SUP_MIRVOPDV_PROFIT_AAEE_DW::findAll(); }, "select " + p},
        {"SUP_MIRVOPDV_ASOCPDV_AAEE_DW", "findByCodAcuer", [] { SUP_MIRVOPDV_ASOCPDV_AAEE_DW::findByCodAcuer("1"); },
         "select " + s + byA},
        {"SUP_MIRVOPDV_COMM_TERMS", "findByID_PDV", [] { SUP_MIRVOPDV_COMM_TERMS::findByID_PDV("P1"); }, "select " + t + byA},
        {"SUP_MIRVOPDV_RAPPEL", "findByID_PDV", [] { SUP_MIRVOPDV_RAPPEL::findByID_PDV("P1"); }, "select " + r + byA},
        {"SUP_MIRVOPDV_COMMT_RAPPEL", "findByID_PDV_AGR_COD", [] { SUP_MIRVOPDV_COMMT_RAPPEL::findByID_PDV_AGR_COD("P1", "R1"); },
         "select " + q + R"( WHERE x."a" = ? AND x."b" = ?)"},
    };
    for (const auto& k : cases) {
        // Names the case in a failure message, for example "SUP_MIRVOPDV_RAPPEL::findByID_PDV",
        // since the check itself is shared by all of them.
        SCOPED_TRACE(std::string(k.className) + "::" + k.finder);
        transcription::expectTracedStatement(k.run, k.className, k.finder, k.statement);
    }
    // The one-object finder runs unpaged.
    mobile::Trace::shared().clear();
    // Must follow the clear above, so that the first request in the trace is this one and not a
    // leftover of the loop.
    A::findByPrimaryKey("P1", "1");
    // Both bound values appear in argument order with a semicolon after each, and no skip or take
    // follows. at(0) throws if the finder traced nothing, which fails the test.
    EXPECT_EQ(mobile::Trace::shared().requests().at(0).parameters, "P1;1;");
}

}  // namespace FILE_LOCAL
}  // namespace
