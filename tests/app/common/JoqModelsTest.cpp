// The back-end client models the shared helpers read, against the texts the back end and the screens rely
// on: finder statements, class ids, tables, groups, keys and columns. Client and stand-in share the models,
// so a typo would be consistent on both sides and only these checks see it.
#include "CommonTestSupport.h"
#include "support/Transcription.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_LDCTRL.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_JOQ00SOCIEDADES.h"
#include "SUP_JOQ00TIPO_FRENTE_NC.h"
#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "SUP_JOQ00VAL_NIVELIMAGEN.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/trace/Trace.h"

#include <cctype>
#include <functional>

namespace {

using transcription::normalized;

// Builds the column list, the FROM clause and the alias x for a table that carries pending
// changes. The caller passes data columns already quoted and prefixed, without a trailing comma,
// and the key as a bare letter. The key sits in the middle of the bookkeeping columns: with key
// "f" the text runs x."_rf",x."f",x."_rc". Each finder adds its own where clause after the result.
std::string changeableCols(const std::string& data, const std::string& key, const std::string& table) {
    return data + R"(,x."pending",x."_pc",x."_rp",x."_rf",x.")" + key +
           R"(",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM ")" + table + R"(" x)";
}
// The condition that decides which rows a finder on such a table may return: a row counts if it is
// pending, or if the companion table, named with the suffix "_os", holds no row with the same key.
// The whole condition is wrapped in parentheses, so that a finder can append "and ( ... )" without
// the inner "or" taking over.
std::string visibility(const std::string& key, const std::string& table) {
    return R"((((x."pending" = 1 or not exists (select x_os.")" + key + R"(" from ")" + table + R"(_os" x_os where x_os.")" +
           key + R"(" = x.")" + key + R"(")))))";
}

// Declared ahead of the strings built from it: these globals are initialised from top to bottom,
// and kSegCols would read an unconstructed string if it came first.
const std::string kSeg = "joq00_1_0_clie_segmentacion";
// Seven data columns, a to g, push the key to h. The two tables below have five, so their key is
// f.
const std::string kSegCols = changeableCols(R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g")", "h", kSeg);
const std::string kSegV = visibility("h", kSeg);
const std::string kTipoCols = changeableCols(R"(x."a",x."b",x."c",x."d",x."e")", "f", "joq00_1_0_clie_tipoest");
const std::string kTipoV = visibility("f", "joq00_1_0_clie_tipoest");
const std::string kImgCols = changeableCols(R"(x."a",x."b",x."c",x."d",x."e")", "f", "joq00_1_0_clie_imagen");
const std::string kImgV = visibility("f", "joq00_1_0_clie_imagen");
// Tables without pending changes have neither bookkeeping columns nor a visibility condition. The
// foreign key keeps its long column name and stands just before the last lettered column, which is
// the surrogate key. As with the strings above, FROM and the alias are already included.
const std::string kLdCols = R"(x."a",x."b",x."PDVJOQ1FK",x."c" FROM "joq00_1_0_pdv_joq_ldctrl" x)";
const std::string kActCols = R"(x."a",x."b",x."c",x."d",x."e",x."f",x."PDVJOQFK",x."g" FROM "joq00_1_0_clie_activos" x)";
const std::string kRelCols = R"(x."a",x."b",x."c",x."PDVJOQFK",x."d" FROM "joq00_1_0_pdv_joq_rel" x)";

// One finder call with the statement it must produce. The finder name is also compared with the
// name recorded in the trace, so it has to be spelled exactly like the method.
struct SqlCase {
    const char* entity;
    const char* finder;
    std::function<void()> run;
    std::string expected;
};

// Runs each test on the package databases with tracing switched on, because the trace is where the
// finder test reads the SQL from.
class JoqModels : public commontest::PackageDatabases {
protected:
    void SetUp() override {
        // The base fixture goes first, and the trace is cleared last, so whatever setting up the
        // databases records is gone before the test body starts.
        commontest::PackageDatabases::SetUp();
        mobile::Trace::shared().setLevel(2);
        mobile::Trace::shared().clear();
    }
    void TearDown() override {
        // The trace is a shared object that outlives the fixture. It is switched back to 0 and
        // emptied before the databases are closed down, so that no level or request reaches the
        // next test.
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().clear();
        commontest::PackageDatabases::TearDown();
    }
};

TEST_F(JoqModels, FinderStatementsAreTheQuotedTexts) {
    // Arguments never appear in the expected text, since they are bound to the question marks; the
    // values passed are therefore arbitrary. The spelling follows the kind of finder:
    // findByPrimaryKey begins with capital SELECT, the other finders with lower-case select, and
    // the two relationship finders (get..._for_PDV_JOQ) write lower-case from and where with no
    // blanks around the equals sign. findByPrimaryKey filters on the business columns, such as a
    // and b for segmentation, and not on the surrogate key. A new finder needs a row here to be
    // covered.
    const std::vector<SqlCase> cases = {
        {"CLIE_SEGMENTACION", "findAll", [] { SUP_JOQ00CLIE_SEGMENTACION::findAll(); }, "select " + kSegCols + " where " + kSegV},
        {"CLIE_SEGMENTACION", "findByCODCLIE", [] { SUP_JOQ00CLIE_SEGMENTACION::findByCODCLIE("1"); },
         "select " + kSegCols + " WHERE " + kSegV + R"( and ( x."a" = ?))"},
        {"CLIE_SEGMENTACION", "findByTIPO_FRENTE", [] { SUP_JOQ00CLIE_SEGMENTACION::findByTIPO_FRENTE("V"); },
         "select " + kSegCols + " WHERE " + kSegV + R"( and ( x."b" = ?))"},
        {"CLIE_SEGMENTACION", "findByPrimaryKey", [] { SUP_JOQ00CLIE_SEGMENTACION::findByPrimaryKey("1", "V"); },
         "SELECT " + kSegCols + " WHERE " + kSegV + R"( and ( x."a" = ? AND x."b" = ?))"},
        {"CLIE_TIPOEST", "findAll", [] { SUP_JOQ00CLIE_TIPOEST::findAll(); }, "select " + kTipoCols + " where " + kTipoV},
        {"CLIE_TIPOEST", "findByPrimaryKey", [] { SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("1"); },
         "SELECT " + kTipoCols + " WHERE " + kTipoV + R"( and ( x."a" = ?))"},
        {"CLIE_IMAGEN", "findAll", [] { SUP_JOQ00CLIE_IMAGEN::findAll(); }, "select " + kImgCols + " where " + kImgV},
        {"CLIE_IMAGEN", "findByPrimaryKey", [] { SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey("1"); },
         "SELECT " + kImgCols + " WHERE " + kImgV + R"( and ( x."a" = ?))"},
        {"PDV_JOQ", "findAll", [] { SUP_JOQ00PDV_JOQ::findAll(); },
         R"(select x."a",x."b",x."c",x."d" FROM "joq00_1_0_pdv_joq" x)"},
        {"PDV_JOQ", "findByPrimaryKey", [] { SUP_JOQ00PDV_JOQ::findByPrimaryKey("1"); },
         R"(SELECT x."a",x."b",x."c",x."d" FROM "joq00_1_0_pdv_joq" x WHERE x."a" = ?)"},
        {"PDV_JOQ_LDCTRL", "findAll", [] { SUP_JOQ00PDV_JOQ_LDCTRL::findAll(); }, "select " + kLdCols},
        {"PDV_JOQ_LDCTRL", "findByPDV", [] { SUP_JOQ00PDV_JOQ_LDCTRL::findByPDV("1"); },
         "select " + kLdCols + R"( WHERE x."a" = ?)"},
        {"PDV_JOQ_LDCTRL", "findByPrimaryKey", [] { SUP_JOQ00PDV_JOQ_LDCTRL::findByPrimaryKey("1", "U"); },
         "SELECT " + kLdCols + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"PDV_JOQ_LDCTRL", "getPDVJOQLDCTRLs1_for_PDV_JOQ", [] { SUP_JOQ00PDV_JOQ_LDCTRL::getPDVJOQLDCTRLs1_for_PDV_JOQ(1); },
         R"(select x."a",x."b",x."PDVJOQ1FK",x."c" from "joq00_1_0_pdv_joq_ldctrl" x where x."PDVJOQ1FK"=?)"},
        {"CLIE_ACTIVOS", "findAll", [] { SUP_JOQ00CLIE_ACTIVOS::findAll(); }, "select " + kActCols},
        {"CLIE_ACTIVOS", "findByPDV", [] { SUP_JOQ00CLIE_ACTIVOS::findByPDV("1"); },
         "select " + kActCols + R"( WHERE x."a" = ?)"},
        {"CLIE_ACTIVOS", "findByCODCLIE", [] { SUP_JOQ00CLIE_ACTIVOS::findByCODCLIE("1"); },
         "select " + kActCols + R"( WHERE x."b" = ?)"},
        {"CLIE_ACTIVOS", "findByPrimaryKey", [] { SUP_JOQ00CLIE_ACTIVOS::findByPrimaryKey("1", "2"); },
         "SELECT " + kActCols + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"CLIE_ACTIVOS", "getCLIEACTIVOSs_for_PDV_JOQ", [] { SUP_JOQ00CLIE_ACTIVOS::getCLIEACTIVOSs_for_PDV_JOQ(1); },
         R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."PDVJOQFK",x."g" from "joq00_1_0_clie_activos" x where x."PDVJOQFK"=?)"},
        {"PDV_JOQ_REL", "findAll", [] { SUP_JOQ00PDV_JOQ_REL::findAll(); }, "select " + kRelCols},
        {"PDV_JOQ_REL", "findByPDV", [] { SUP_JOQ00PDV_JOQ_REL::findByPDV("1"); }, "select " + kRelCols + R"( WHERE x."a" = ?)"},
        {"PDV_JOQ_REL", "findByUSERID", [] { SUP_JOQ00PDV_JOQ_REL::findByUSERID("U"); },
         "select " + kRelCols + R"( WHERE x."b" = ?)"},
        {"PDV_JOQ_REL", "findByRELTYP", [] { SUP_JOQ00PDV_JOQ_REL::findByRELTYP("R"); },
         "select " + kRelCols + R"( WHERE x."c" = ?)"},
        {"PDV_JOQ_REL", "findByPrimaryKey", [] { SUP_JOQ00PDV_JOQ_REL::findByPrimaryKey("1", "U", "R"); },
         "SELECT " + kRelCols + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ?)"},
        {"TIPO_FRENTE_NC", "findAll", [] { SUP_JOQ00TIPO_FRENTE_NC::findAll(); },
         R"(select x."a",x."b",x."c" FROM "joq00_1_0_tipo_frente_nc" x)"},
        {"TIPO_FRENTE_NC", "findByPrimaryKey", [] { SUP_JOQ00TIPO_FRENTE_NC::findByPrimaryKey("V"); },
         R"(SELECT x."a",x."b",x."c" FROM "joq00_1_0_tipo_frente_nc" x WHERE x."a" = ?)"},
        {"VAL_CLASIF_NC", "findAll", [] { SUP_JOQ00VAL_CLASIF_NC::findAll(); },
         R"(select x."a",x."b",x."c" FROM "joq00_1_0_val_clasif_nc" x)"},
        {"VAL_CLASIF_NC", "findByPrimaryKey", [] { SUP_JOQ00VAL_CLASIF_NC::findByPrimaryKey("O"); },
         R"(SELECT x."a",x."b",x."c" FROM "joq00_1_0_val_clasif_nc" x WHERE x."a" = ?)"},
        {"VAL_FRENTE_NC", "findAll", [] { SUP_JOQ00VAL_FRENTE_NC::findAll(); },
         R"(select x."a",x."b",x."c",x."d" FROM "joq00_1_0_val_frente_nc" x)"},
        {"VAL_FRENTE_NC", "findByTIPO_FRENTE", [] { SUP_JOQ00VAL_FRENTE_NC::findByTIPO_FRENTE("V"); },
         R"(select x."a",x."b",x."c",x."d" FROM "joq00_1_0_val_frente_nc" x WHERE x."a" = ?)"},
        {"VAL_FRENTE_NC", "findByFRENTE", [] { SUP_JOQ00VAL_FRENTE_NC::findByFRENTE("FA"); },
         R"(select x."a",x."b",x."c",x."d" FROM "joq00_1_0_val_frente_nc" x WHERE x."b" = ?)"},
        {"VAL_FRENTE_NC", "findByPrimaryKey", [] { SUP_JOQ00VAL_FRENTE_NC::findByPrimaryKey("V", "FA"); },
         R"(SELECT x."a",x."b",x."c",x."d" FROM "joq00_1_0_val_frente_nc" x WHERE x."a" = ? AND x."b" = ?)"},
        {"SOCIEDADES", "findAll", [] { SUP_JOQ00SOCIEDADES::findAll(); },
         R"(select x."a",x."b",x."c",x."d" FROM "joq00_1_0_sociedades" x)"},
        {"SOCIEDADES", "findByPrimaryKey", [] { SUP_JOQ00SOCIEDADES::findByPrimaryKey("D1"); },
         R"(SELECT x."a",x."b",x."c",x."d" FROM "joq00_1_0_sociedades" x WHERE x."a" = ?)"},
        {"SOCIEDADES", "findBySociedad", [] { SUP_JOQ00SOCIEDADES::findBySociedad("S1"); },
         R"(select x."a",x."b",x."c",x."d" FROM "joq00_1_0_sociedades" x WHERE x."b" = ?)"},
        {"VAL_TIPOESTABLECIM", "findAll", [] { SUP_JOQ00VAL_TIPOESTABLECIM::findAll(); },
         R"(select x."a",x."b",x."c" FROM "joq00_1_0_val_tipoestablecim" x)"},
        {"VAL_TIPOESTABLECIM", "findByPrimaryKey", [] { SUP_JOQ00VAL_TIPOESTABLECIM::findByPrimaryKey("42"); },
         R"(SELECT x."a",x."b",x."c" FROM "joq00_1_0_val_tipoestablecim" x WHERE x."a" = ?)"},
        {"VAL_NIVELIMAGEN", "findAll", [] { SUP_JOQ00VAL_NIVELIMAGEN::findAll(); },
         R"(select x."a",x."b",x."c" FROM "joq00_1_0_val_nivelimagen" x)"},
        {"VAL_NIVELIMAGEN", "findByPrimaryKey", [] { SUP_JOQ00VAL_NIVELIMAGEN::findByPrimaryKey("1"); },
         R"(SELECT x."a",x."b",x."c" FROM "joq00_1_0_val_nivelimagen" x WHERE x."a" = ?)"},
    };
    for (const auto& c : cases) {
        // Names the entity and finder in each failure, which the shared assertions below could not
        // tell apart.
        SCOPED_TRACE(std::string(c.entity) + "." + c.finder);
        // Drops the request of the previous row. Without this the count of one would hold for the
        // first row only.
        mobile::Trace::shared().clear();
        c.run();
        const auto requests = mobile::Trace::shared().requests();
        // Has to be an ASSERT: with no recorded request, reading element 0 below would be out of
        // bounds. It also states that a finder issues a single statement, even when it finds
        // nothing.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].functionName, c.finder);
        // The trace gives the full class name, while the table holds the entity without its
        // prefix: "PDV_JOQ" is compared as "SUP_JOQ00PDV_JOQ".
        EXPECT_EQ(requests[0].className, std::string("SUP_JOQ00") + c.entity);
        // Both sides go through the same normalisation before the comparison; the raw statement is
        // printed on failure to show what was really sent.
        EXPECT_EQ(normalized(requests[0].sql), normalized(c.expected)) << requests[0].sql;
    }
}

TEST_F(JoqModels, ClassFacts) {
    struct Case {
        const mobile::EntityMetaData& meta;
        int classId;
        const char* name;
        const char* table;
        const char* group;
        // Whether the entity may hold local changes. It has to agree with the finder texts: the
        // entities with true here are the ones whose statements carry the pending columns and the
        // visibility condition.
        bool pending;
        const char* keyColumn;
    };
    // Three regularities help when adding a row. Pending is true exactly for the entities of
    // SyncGrpSegmentacionJOQ. The key column is the last lettered column of the entity's select
    // list, for example h after a to g for segmentation, or d after a to c for PDV_JOQ. The table
    // is the lower-case entity name behind "joq00_1_0_". Class ids follow no such pattern here;
    // they are neither contiguous nor in table order, so they must be copied and not counted.
    const Case cases[] = {
        {SUP_JOQ00CLIE_SEGMENTACION::metaData(), 3, "CLIE_SEGMENTACION", "joq00_1_0_clie_segmentacion", "SyncGrpSegmentacionJOQ",
         true, "h"},
        {SUP_JOQ00CLIE_TIPOEST::metaData(), 5, "CLIE_TIPOEST", "joq00_1_0_clie_tipoest", "SyncGrpSegmentacionJOQ", true, "f"},
        {SUP_JOQ00CLIE_IMAGEN::metaData(), 1, "CLIE_IMAGEN", "joq00_1_0_clie_imagen", "SyncGrpSegmentacionJOQ", true, "f"},
        {SUP_JOQ00PDV_JOQ::metaData(), 11, "PDV_JOQ", "joq00_1_0_pdv_joq", "SyncGrpClientes", false, "d"},
        {SUP_JOQ00PDV_JOQ_LDCTRL::metaData(), 12, "PDV_JOQ_LDCTRL", "joq00_1_0_pdv_joq_ldctrl", "SyncGrpClientes", false, "c"},
        {SUP_JOQ00CLIE_ACTIVOS::metaData(), 0, "CLIE_ACTIVOS", "joq00_1_0_clie_activos", "SyncGrpClientes", false, "g"},
        {SUP_JOQ00PDV_JOQ_REL::metaData(), 14, "PDV_JOQ_REL", "joq00_1_0_pdv_joq_rel", "SyncGrpClientes", false, "d"},
        {SUP_JOQ00TIPO_FRENTE_NC::metaData(), 18, "TIPO_FRENTE_NC", "joq00_1_0_tipo_frente_nc", "SyncGrpMaestros", false, "c"},
        {SUP_JOQ00VAL_CLASIF_NC::metaData(), 19, "VAL_CLASIF_NC", "joq00_1_0_val_clasif_nc", "SyncGrpMaestros", false, "c"},
        {SUP_JOQ00VAL_FRENTE_NC::metaData(), 20, "VAL_FRENTE_NC", "joq00_1_0_val_frente_nc", "SyncGrpMaestros", false, "d"},
        {SUP_JOQ00SOCIEDADES::metaData(), 17, "SOCIEDADES", "joq00_1_0_sociedades", "SyncGrpMaestros", false, "d"},
        {SUP_JOQ00VAL_TIPOESTABLECIM::metaData(), 22, "VAL_TIPOESTABLECIM", "joq00_1_0_val_tipoestablecim", "SyncGrpMaestros",
         false, "c"},
        {SUP_JOQ00VAL_NIVELIMAGEN::metaData(), 21, "VAL_NIVELIMAGEN", "joq00_1_0_val_nivelimagen", "SyncGrpMaestros", false, "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.meta.classId(), c.classId);
        EXPECT_EQ(c.meta.name(), c.name);
        EXPECT_EQ(c.meta.table(), c.table);
        EXPECT_EQ(c.meta.group(), c.group);
        EXPECT_EQ(c.meta.pendingAllowed(), c.pending);
        // Stops the test before keys()[0] is read from an empty list, and rules out a composite
        // key: finders may take several business values, yet the model itself has one key.
        ASSERT_EQ(c.meta.keys().size(), 1u);
        // keys() yields references to attributes, not the attributes themselves, so each has to be
        // resolved through attribute().
        const auto& key = c.meta.attribute(c.meta.keys()[0]);
        EXPECT_EQ(key.name(), "surrogateKey");
        EXPECT_EQ(key.column(), c.keyColumn);
    }
}

// Walks one object through the refused route and then the permitted one. The order matters: the
// empty table after the three failures is what shows that the pending object found later came from
// the operation alone.
TEST_F(JoqModels, SegmentationChangesOnlyThroughItsOperations) {
    auto seg = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
    // Fields are filled before the refusals, so the exceptions cannot be put down to missing key
    // values.
    seg->setCODCLIE("0000012345");
    seg->setTIPO_FRENTE("C");
    seg->setFRENTE("FA");
    EXPECT_THROW(seg->create(), mobile::PersistenceError);
    EXPECT_THROW(seg->update(), mobile::PersistenceError);
    EXPECT_THROW(seg->delete_(), mobile::PersistenceError);
    // Throwing is not enough; this confirms that none of the three attempts left a row behind.
    EXPECT_TRUE(SUP_JOQ00CLIE_SEGMENTACION::findAll().empty());

    // The front comes second and its kind fifth, as the checks on IM_FRENTE ("FA") and
    // IM_TIPO_FRENTE ("C") show. All arguments are text, so swapping two would still compile.
    seg->CLIE_SEGMENTACION_CREATE("0000012345", "FA", "ES01", "O", "C", "01", "10");
    EXPECT_EQ(seg->getLastOperation(), "CLIE_SEGMENTACION_CREATE");
    EXPECT_EQ(seg->CLIE_SEGMENTACION_CREATEIM_FRENTE(), "FA");
    // Each operation keeps its own set of parameters. Those of the update stay nullopt, not empty,
    // after a create.
    EXPECT_EQ(seg->CLIE_SEGMENTACION_UPDATEIM_FRENTE(), std::nullopt);
    // The change is waiting locally, with nothing in this test sending it on; exactly one object
    // must be pending.
    ASSERT_EQ(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().size(), 1u);
    // Finds the row by its business key, client code and kind. It passes the visibility condition
    // through the "pending" = 1 branch, so a change made locally can be read back at once.
    auto found = SUP_JOQ00CLIE_SEGMENTACION::findByPrimaryKey("0000012345", "C");
    // Aborts here when nothing is found, since the next line dereferences the result.
    ASSERT_NE(found, nullptr);
    // Reads the parameter from the object the finder returned and not from seg, so the operation's
    // values have to survive the trip through the database.
    EXPECT_EQ(found->CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE(), "C");
}

}  // namespace
