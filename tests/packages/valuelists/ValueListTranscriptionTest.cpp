// The value lists of volume potential, segmentation and commercial conditions against the texts the screens
// rely on: class ids, tables, groups, attributes, indexes, operation lists and every finder's statement.
#include "support/Transcription.h"

#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCOMMTERMS_DISTYPE_CUST.h"
#include "SUP_MIRVOCRM_SEG_ATTRIB_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOSEG_ATTRIB_AUTH_CUST.h"
#include "SUP_MIRVOTEMPORALIDAD_CUST.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"
#include "support/TracedStatementTest.h"

namespace {
namespace FILE_LOCAL {

using namespace transcription;

// Holds the expected metadata, one entry per class: the accessor, the entity name, the class id,
// the synchronization group, the attributes, the indexes and the operation names. A text attribute
// lists its name, id, length and column, so CONTAINER is attribute 1382 with length 80 in column
// "a". Within an entry the ids run without gaps and end with the surrogate key, for example 1382
// to 1390 for CATHIER_OWN_CUST. The column letters matter beyond this table, because the statement
// test further down writes its filters and sort orders with them.
const std::vector<ReadOnlyEntity>& entityCases() {
    // Built once, on the first call, and then handed out by reference. An empty index list, as for
    // MATERIAL_CUST and THRSH_COMM_TERMS_CUST, is itself an expectation and not a gap to fill in.
    // THRSH_COMM_TERMS_CUST is also the one entry with a different synchronization group, and its
    // surrogate key sits in column "l" directly after "j".
    static const std::vector<ReadOnlyEntity> all = {
        {&SUP_MIRVOCATHIER_OWN_CUST::metaData,
         "CATHIER_OWN_CUST",
         30,
         "SyncGrpCustData",
         {text("CONTAINER", 1382, 80, "a"), text("SEGMENT", 1383, 80, "b"), text("MARK", 1384, 80, "c"),
          text("CAT_FORMAT", 1385, 80, "d"), text("CATEGORY_ID", 1386, 20, "e"), text("CONTAINER_ID", 1387, 20, "f"),
          text("SEGMENT_ID", 1388, 20, "g"), text("MARK_ID", 1389, 20, "h"), surrogateKey(1390, "i")},
         {{"findByPrimaryKeyIndex", {"CATEGORY_ID"}}},
         {"findAll", "findByPrimaryKey", "getContainers", "getSegments", "getMarks", "getFormats", "getCategoryId",
          "findByMarkId", "findByContainerId", "findBySegmentId"}},
        {&SUP_MIRVOCATHIER_COMP_MAT_CUST::metaData,
         "CATHIER_COMP_MAT_CUST",
         29,
         "SyncGrpCustData",
         {text("SEGMENT", 1348, 80, "a"), text("MARK", 1349, 80, "b"), text("CATEGORY_ID", 1350, 20, "c"),
          surrogateKey(1351, "d")},
         {{"findByPrimaryKeyIndex", {"CATEGORY_ID"}}},
         {"findAll", "findByPrimaryKey", "getSegments", "getMarks", "getCategoryId"}},
        {&SUP_MIRVOCATHIER_COMP_FORMAT_CUST::metaData,
         "CATHIER_COMP_FORMAT_CUST",
         28,
         "SyncGrpCustData",
         {text("CONTAINER", 1314, 80, "a"), text("CAT_FORMAT", 1315, 80, "b"), text("CATEGORY_ID", 1316, 20, "c"),
          surrogateKey(1317, "d")},
         {{"findByPrimaryKeyIndex", {"CATEGORY_ID"}}},
         {"findAll", "findByPrimaryKey", "getContainers", "getFormats", "getCategoryId"}},
        {&SUP_MIRVOCRM_SEG_ATTRIB_CUST::metaData,
         "CRM_SEG_ATTRIB_CUST",
         34,
         "SyncGrpCustData",
         {text("SEG_NAME", 1544, 30, "a"), text("SEG_VALUE", 1545, 30, "b"), text("SEG_TEXT", 1546, 30, "c"),
          surrogateKey(1547, "d")},
         {{"findByPrimaryKeyIndex", {"SEG_NAME", "SEG_VALUE"}}},
         {"findBySEG_NAME", "findByPrimaryKey"}},
        {&SUP_MIRVOSEG_ATTRIB_AUTH_CUST::metaData,
         "SEG_ATTRIB_AUTH_CUST",
         166,
         "SyncGrpCustData",
         {text("CARACTERISTICA", 3676, 81, "a"), text("FRENTE", 3677, 2, "b"), text("RLTYP", 3678, 6, "c"),
          text("AUTORIZACION", 3679, 2, "d"), surrogateKey(3680, "e")},
         {{"findByPrimaryKeyIndex", {"CARACTERISTICA", "FRENTE", "RLTYP"}}},
         {"findAll", "findByCARACTERISTICA", "findByFRENTE", "findByRLTYP", "findByPrimaryKey"}},
        {&SUP_MIRVOTEMPORALIDAD_CUST::metaData,
         "TEMPORALIDAD_CUST",
         177,
         "SyncGrpCustData",
         {text("VALUE", 3798, 10, "a"), text("TEXTO", 3799, 60, "b"), surrogateKey(3800, "c")},
         {{"findByPrimaryKeyIndex", {"VALUE"}}},
         {"findAll", "findByPrimaryKey"}},
        {&SUP_MIRVOMATERIAL_CUST::metaData,
         "MATERIAL_CUST",
         55,
         "SyncGrpCustData",
         {text("PRODUCT_ID", 1856, 40, "a"), text("PRODUCT_DESC", 1857, 40, "b"), text("UMEASURE", 1858, 3, "c"),
          text("UMEASURE_DESC", 1859, 30, "d"), text("CATEGORY_ID", 1860, 20, "e"), surrogateKey(1861, "f")},
         {},
         {"findByProductId", "findByCategoryId"}},
        {&SUP_MIRVOCOMMTERMS_DISTYPE_CUST::metaData,
         "COMMTERMS_DISTYPE_CUST",
         31,
         "SyncGrpCustData",
         {text("DISCOUNT_TYPE", 1441, 2, "a"), text("DISCOUNT_DESC", 1442, 60, "b"), text("ACT_INIT_DATE", 1443, 1, "c"),
          optionalDate("DEF_INIT_DATE", 1444, "d"), text("ACT_FIN_DATE", 1445, 1, "e"), optionalDate("DEF_FIN_DATE", 1446, "f"),
          decimal("DEF_DISCOUNT", 1447, "g", false), surrogateKey(1448, "h")},
         {{"findByPrimaryKeyIndex", {"DISCOUNT_TYPE"}}},
         {"findAll", "findByPrimaryKey"}},
        {&SUP_MIRVOTHRSH_COMM_TERMS_CUST::metaData,
         "THRSH_COMM_TERMS_CUST",
         178,
         "SyncGrpCommTermsThrsh",
         {text("COND_CODE", 3822, 15, "a"), text("AREA_MANAGER", 3823, 10, "b"), text("MANAGER", 3824, 10, "c"),
          text("CONTAINER_ID", 3825, 20, "d"), text("FORMAT_ID", 3826, 20, "e"), text("MARK_ID", 3827, 20, "f"),
          text("FRENTE", 3828, 2, "g"), decimal("THRSH_PERCENT", 3829, "h", false), decimal("THRSH_EURLIT", 3830, "i", false),
          text("COMMENTS", 3831, 255, "j"), surrogateKey(3832, "l")},
         {},
         {"findAll", "findByFrente", "getThresholds"}},
    };
    return all;
}

// Checks each class from two sides: its own metadata against the table above, and the package's
// lookup from class id back to class name. An id changed in only one of the two places fails here.
TEST(ValueListTranscription, ReadOnlyDownloads) {
    const auto& package = SUP_MIRVOMIRVODB::metaData();
    for (const auto& c : entityCases()) {
        expectReadOnlyEntity(c, "mirvo");
        // The table stores names without the class prefix, so it is added here: id 30 must lead to
        // "SUP_MIRVOCATHIER_OWN_CUST". The expected value is a filled optional, which means an
        // empty answer from the package fails the comparison instead of slipping through.
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.entity));
    }
}

// Gives the template instance a plain name. TEST_F builds identifiers from its first argument, so
// it cannot take a template with its angle brackets directly.
class ValueListStatementTest : public testsupport::TracedStatementTest<SUP_MIRVOMIRVODB> {};

// Compares statement texts, not results, so no rows are delivered. The arguments in the calls are
// placeholders: they are bound to the "?" marks and never appear in the expected text, which is
// why values such as "C" or "1" are enough.
TEST_F(ValueListStatementTest, FinderStatementsAreTheQuotedTexts) {
    // The class and finder names say which call is meant, run performs it, and statement is the
    // complete expected text. The finders return different types; wrapping each call in a function
    // without a result lets them share one table.
    struct Case {
        const char* className;
        const char* finder;
        std::function<void()> run;
        std::string statement;
    };
    // These shared middles start with a blank and leave out the leading keyword, because its case
    // differs: list finders such as getSegments use "select", while single-row finders such as
    // getCategoryId use "SELECT". Each case supplies the right one. The column list has to match
    // the attribute columns in entityCases, surrogate key included.
    const std::string own = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i" FROM "mirvo_1_0_cathier_own_cust" x)";
    const std::string mat = R"( x."a",x."b",x."c",x."d" FROM "mirvo_1_0_cathier_comp_mat_cust" x)";
    // Selects the same letters as the text before it, but they stand for other attributes: "a" and
    // "b" are CONTAINER and CAT_FORMAT here, and SEGMENT and MARK there. Only the table name tells
    // the two select lists apart.
    const std::string fmt = R"( x."a",x."b",x."c",x."d" FROM "mirvo_1_0_cathier_comp_format_cust" x)";
    // The list finder on this table has no ORDER BY, so callers cannot count on a row order from
    // it.
    const std::string seg = R"( x."a",x."b",x."c",x."d" FROM "mirvo_1_0_crm_seg_attrib_cust" x)";
    // Three list finders filter on one key column each, "a", "b" or "c"; findByPrimaryKey combines
    // all three, in the order of the primary key index.
    const std::string auth = R"( x."a",x."b",x."c",x."d",x."e" FROM "mirvo_1_0_seg_attrib_auth_cust" x)";
    const std::string tmp = R"( x."a",x."b",x."c" FROM "mirvo_1_0_temporalidad_cust" x)";
    // PRODUCT_ID is column "a" and CATEGORY_ID is column "e". The first finder uses the single-row
    // keyword and the second the list keyword, so a category may lead to several products.
    const std::string material = R"( x."a",x."b",x."c",x."d",x."e",x."f" FROM "mirvo_1_0_material_cust" x)";
    const std::string distype = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h" FROM "mirvo_1_0_commterms_distype_cust" x)";
    // The letters jump from "j" to "l", as in the attribute list. Both finders on this table also
    // accept "*" in the columns they filter and sort descending, so exact values come before "*".
    // Their priorities differ: findByFrente compares manager, container, mark and format, in that
    // order, while getThresholds starts with format, then mark, container, front and finally
    // manager. The uneven blanks around the commas belong to the expected text.
    const std::string thrsh =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l" FROM "mirvo_1_0_thrsh_comm_terms_cust" x)";
    // The hierarchy finders follow one pattern: filter on the levels already chosen and sort by
    // the level being offered. With container and segment given, getMarks becomes "select", the
    // shared middle, a filter on "a" and "b", and ORDER BY "c". getCategoryId fixes all the levels
    // and needs no sorting. When a column letter changes in entityCases, the filters and sort
    // orders here have to change with it.
    const std::vector<Case> cases = {
        {"SUP_MIRVOCATHIER_OWN_CUST", "getContainers", [] { SUP_MIRVOCATHIER_OWN_CUST::getContainers(); },
         "select" + own + R"( ORDER BY x."a")"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "getSegments", [] { SUP_MIRVOCATHIER_OWN_CUST::getSegments("C"); },
         "select" + own + R"( WHERE x."a" = ? ORDER BY x."b")"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "getMarks", [] { SUP_MIRVOCATHIER_OWN_CUST::getMarks("C", "S"); },
         "select" + own + R"( WHERE x."a" = ? AND x."b" = ? ORDER BY x."c")"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "getFormats", [] { SUP_MIRVOCATHIER_OWN_CUST::getFormats("C", "S", "M"); },
         "select" + own + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ? ORDER BY x."d")"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "getCategoryId", [] { SUP_MIRVOCATHIER_OWN_CUST::getCategoryId("C", "S", "M", "F"); },
         "SELECT" + own + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ? AND x."d" = ?)"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "findByPrimaryKey", [] { SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey("1"); },
         "SELECT" + own + R"( WHERE x."e" = ?)"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "findByMarkId", [] { SUP_MIRVOCATHIER_OWN_CUST::findByMarkId("1"); },
         "SELECT" + own + R"( WHERE x."h" = ?)"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "findByContainerId", [] { SUP_MIRVOCATHIER_OWN_CUST::findByContainerId("1"); },
         "SELECT" + own + R"( WHERE x."f" = ?)"},
        {"SUP_MIRVOCATHIER_OWN_CUST", "findBySegmentId", [] { SUP_MIRVOCATHIER_OWN_CUST::findBySegmentId("1"); },
         "SELECT" + own + R"( WHERE x."g" = ?)"},
        {"SUP_MIRVOCATHIER_COMP_MAT_CUST", "getSegments", [] { SUP_MIRVOCATHIER_COMP_MAT_CUST::getSegments(); },
         "select" + mat + R"( ORDER BY x."a")"},
        {"SUP_MIRVOCATHIER_COMP_MAT_CUST", "getMarks", [] { SUP_MIRVOCATHIER_COMP_MAT_CUST::getMarks("S"); },
         "select" + mat + R"( WHERE x."a" = ? ORDER BY x."b")"},
        {"SUP_MIRVOCATHIER_COMP_MAT_CUST", "getCategoryId", [] { SUP_MIRVOCATHIER_COMP_MAT_CUST::getCategoryId("S", "M"); },
         "SELECT" + mat + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"SUP_MIRVOCATHIER_COMP_MAT_CUST", "findByPrimaryKey", [] { SUP_MIRVOCATHIER_COMP_MAT_CUST::findByPrimaryKey("1"); },
         "SELECT" + mat + R"( WHERE x."c" = ?)"},
        {"SUP_MIRVOCATHIER_COMP_FORMAT_CUST", "getContainers", [] { SUP_MIRVOCATHIER_COMP_FORMAT_CUST::getContainers(); },
         "select" + fmt + R"( ORDER BY x."a")"},
        {"SUP_MIRVOCATHIER_COMP_FORMAT_CUST", "getFormats", [] { SUP_MIRVOCATHIER_COMP_FORMAT_CUST::getFormats("C"); },
         "select" + fmt + R"( WHERE x."a" = ? ORDER BY x."b")"},
        {"SUP_MIRVOCATHIER_COMP_FORMAT_CUST", "getCategoryId", [] { SUP_MIRVOCATHIER_COMP_FORMAT_CUST::getCategoryId("C", "F"); },
         "SELECT" + fmt + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"SUP_MIRVOCRM_SEG_ATTRIB_CUST", "findBySEG_NAME", [] { SUP_MIRVOCRM_SEG_ATTRIB_CUST::findBySEG_NAME("ZGC_OPB"); },
         "select" + seg + R"( WHERE x."a" = ?)"},
        {"SUP_MIRVOCRM_SEG_ATTRIB_CUST", "findByPrimaryKey",
         [] { SUP_MIRVOCRM_SEG_ATTRIB_CUST::findByPrimaryKey("ZGC_OPB", "O"); },
         "SELECT" + seg + R"( WHERE x."a" = ? AND x."b" = ?)"},
        {"SUP_MIRVOSEG_ATTRIB_AUTH_CUST", "findByCARACTERISTICA",
         [] { SUP_MIRVOSEG_ATTRIB_AUTH_CUST::findByCARACTERISTICA("X"); }, "select" + auth + R"( WHERE x."a" = ?)"},
        {"SUP_MIRVOSEG_ATTRIB_AUTH_CUST", "findByFRENTE", [] { SUP_MIRVOSEG_ATTRIB_AUTH_CUST::findByFRENTE("FA"); },
         "select" + auth + R"( WHERE x."b" = ?)"},
        {"SUP_MIRVOSEG_ATTRIB_AUTH_CUST", "findByRLTYP", [] { SUP_MIRVOSEG_ATTRIB_AUTH_CUST::findByRLTYP("ZSGJOQ"); },
         "select" + auth + R"( WHERE x."c" = ?)"},
        {"SUP_MIRVOSEG_ATTRIB_AUTH_CUST", "findByPrimaryKey",
         [] { SUP_MIRVOSEG_ATTRIB_AUTH_CUST::findByPrimaryKey("ZGC_TIPOESTAB", "FA", "ZSGJOQ"); },
         "SELECT" + auth + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ?)"},
        {"SUP_MIRVOTEMPORALIDAD_CUST", "findByPrimaryKey", [] { SUP_MIRVOTEMPORALIDAD_CUST::findByPrimaryKey("V"); },
         "SELECT" + tmp + R"( WHERE x."a" = ?)"},
        {"SUP_MIRVOMATERIAL_CUST", "findByProductId", [] { SUP_MIRVOMATERIAL_CUST::findByProductId("P"); },
         "SELECT" + material + R"( WHERE x."a" = ?)"},
        {"SUP_MIRVOMATERIAL_CUST", "findByCategoryId", [] { SUP_MIRVOMATERIAL_CUST::findByCategoryId("C"); },
         "select" + material + R"( WHERE x."e" = ?)"},
        {"SUP_MIRVOCOMMTERMS_DISTYPE_CUST", "findByPrimaryKey", [] { SUP_MIRVOCOMMTERMS_DISTYPE_CUST::findByPrimaryKey("07"); },
         "SELECT" + distype + R"( WHERE x."a" = ?)"},
        {"SUP_MIRVOTHRSH_COMM_TERMS_CUST", "findByFrente", [] { SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente("FA"); },
         "select" + thrsh + R"( WHERE x."g" = ? OR x."g" = '*' ORDER BY x."c" DESC, x."d" DESC , x."f" DESC , x."e" DESC)"},
        {"SUP_MIRVOTHRSH_COMM_TERMS_CUST", "getThresholds",
         [] { SUP_MIRVOTHRSH_COMM_TERMS_CUST::getThresholds("GC01", "C1", "M1", "F1", "FA"); },
         "select" + thrsh +
             R"( WHERE ( x."c" = ? OR x."c" = '*' ) AND ( x."d" = ? OR x."d" = '*' ) AND ( x."f" = ? OR x."f" = '*' ) AND ( x."e" = ? OR x."e" = '*' ) AND ( x."g" = ? OR x."g" = '*' ) ORDER BY x."e" DESC, x."f" DESC , x."d" DESC , x."g" DESC, x."c" DESC)"},
    };
    for (const auto& c : cases) {
        // Adds the finder's name to failure messages; without it, a failure inside the loop would
        // not say which entry was running.
        SCOPED_TRACE(c.finder);
        // Hands over the call itself and not its result, so that the helper decides when the
        // finder runs and can relate the traced statement to it.
        expectTracedStatement(c.run, c.className, c.finder, c.statement);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
