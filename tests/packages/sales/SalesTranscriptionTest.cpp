// The sixteen sales warehouse models against the texts the dashboards and the back end rely on: class ids,
// tables, groups, attribute ids, types, lengths and column letters, indexes, operation lists, the package's
// maps, and every finder's statement. Client and stand-in share the models, so a slip here would be
// consistent on both sides and only these checks would see it.
#include "packages/sales/SalesFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/trace/Trace.h"

#include <algorithm>
#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::normalized;

// A data attribute as the Parts list it: name, id, data type, maximum length (-1: none).
struct A {
    const char* name;
    // Ids run on without a gap within one class, and the key takes the last. PDV_VTAS_MARCA_DW has
    // 3332 to 3343 for its twelve data attributes and 3344 for the key.
    std::int32_t id;
    // Compared with the data type's name, and also what picks the SQL type in sqlType().
    const char* type;
    // Not the column's width: sqlType() multiplies it by four, so 10 becomes varchar(40). Decimals
    // and the key carry -1.
    int length;
};

// One expected class as plain literals, so nothing in it is taken from the models under test. What
// follows a rule is left out and worked out in ClassMetadata: class name, table, column letters
// and SQL types.
struct EntityCase {
    // The short name, without the SUP_MIRVO prefix. The package is asked by this form and the
    // table map answers with it.
    const char* entity;
    // entityName() must lead from this id back to one class name, so two cases can't share an id.
    std::int32_t classId;
    // Two groups occur: the first four cases are in SyncGrpPdvDistrDW, the twelve after them in
    // SyncGrpPdvJOQDW.
    const char* group;
    // True for PDV_VTAS_SKU_DW alone. In ClassMetadata it decides the pending and client-only
    // flags, how the key is looked up, whether the attribute count is compared, and which runtime
    // operations are expected.
    bool changeable;
    // Position counts as much as content, since the column letter is worked out from it: an entry
    // left out shifts the letter of each one behind it.
    std::vector<A> attributes;  // in list order, the surrogate key last
    // Index name with its attribute names, whose order is compared too. Empty for the classes with
    // findByID_PDV_CODIGMES, which declare no index.
    std::vector<std::pair<std::string, std::vector<std::string>>> indexes;
    // This isn't a list of all static finders: the statement test calls findAll on PDV_VTAS_SKU_DW
    // and PDV_VTAS_MARCA_DW, whose lists don't name it.
    std::vector<std::string> namedOperations;  // the metadata's operations before the runtime's own
};

// The question mark is part of the type's name. S and N mixed up would show in the type name check
// alone, because sqlType() gives both a varchar.
const char* const S = "string";
const char* const N = "string?";
const char* const D = "decimal?";

// Takes the list by value and returns the extended copy, so a case can be written as one
// expression. The key has to go in last: ClassMetadata recognises it as the final entry, and its
// letter follows from the number of attributes before it. Twelve data attributes put it at index
// 12, which is column "n".
std::vector<A> withKey(std::vector<A> a, std::int32_t key) {
    a.push_back({"surrogateKey", key, "long", -1});
    return a;
}

// The table that ClassMetadata walks. Classes that look alike still differ in order, so a block
// can't simply be copied: PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW has VENTA_BRUTA in "i" and
// VAR_LITROS in "j", while PDV_VTAS_CATEG_NOCERV_D_DW has VAR_LITROS first, in "g", and
// VENTA_BRUTA in "h".
const std::vector<EntityCase>& entityCases() {
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid. The class ids are the odd numbers from 115 to 145, each used once.
    static const std::vector<EntityCase> all = {
        {"PDV_VTAS_SKU_DW",
         139,
         "SyncGrpPdvDistrDW",
         true,
         withKey({{"ID_PDV", 3407, S, 10},
                  {"CODMARCA", 3408, S, 10},
                  {"CODPRODU", 3409, S, 18},
                  {"CODIGMES", 3410, S, 6},
                  {"DESPRODU", 3411, N, 40},
                  {"DESMARCA", 3412, N, 20},
                  {"UDS_VENTAS", 3413, D, -1},
                  {"LITROS", 3414, D, -1},
                  {"DESCUENTO", 3415, D, -1},
                  {"VENTA_BRUTA", 3416, D, -1},
                  {"DCTO_REAL", 3417, D, -1},
                  {"DCTO_LITROS", 3418, D, -1},
                  {"VAR_DCTO", 3419, D, -1},
                  {"VAR_LITROS", 3420, D, -1}},
                 3421),
         {},
         {"findByID_PDV_CODIGMES", "LOAD_PDV_VTAS_SKU_DW"}},
        {"PDV_VTAS_MARCA_DW",
         135,
         "SyncGrpPdvDistrDW",
         false,
         withKey({{"ID_PDV", 3332, S, 10},
                  {"CODMARCA", 3333, S, 10},
                  {"CODIGMES", 3334, S, 6},
                  {"DESMARCA", 3335, N, 20},
                  {"UDS_VENTAS", 3336, D, -1},
                  {"LITROS", 3337, D, -1},
                  {"DESCUENTO", 3338, D, -1},
                  {"VENTA_BRUTA", 3339, D, -1},
                  {"DCTO_REAL", 3340, D, -1},
                  {"DCTO_LITROS", 3341, D, -1},
                  {"VAR_DCTO", 3342, D, -1},
                  {"VAR_LITROS", 3343, D, -1}},
                 3344),
         {},
         {"findByID_PDV_CODIGMES"}},
        {"PDV_VTAS_ACCUM_AGNO_SKU_DW",
         123,
         "SyncGrpPdvDistrDW",
         false,
         withKey({{"ID_PDV", 3073, S, 10},
                  {"CODMARCA", 3074, S, 10},
                  {"CODPRODU", 3075, S, 18},
                  {"CODIGMES", 3076, S, 6},
                  {"DESPRODU", 3077, N, 40},
                  {"DESMARCA", 3078, N, 20},
                  {"UDS_VENTAS", 3079, D, -1},
                  {"LITROS", 3080, D, -1},
                  {"DESCUENTO", 3081, D, -1},
                  {"VENTA_BRUTA", 3082, D, -1},
                  {"DCTO_REAL", 3083, D, -1},
                  {"DCTO_LITROS", 3084, D, -1},
                  {"VAR_DCTO", 3085, D, -1},
                  {"VAR_LITROS", 3086, D, -1}},
                 3087),
         {},
         {"findByID_PDV_CODIGMES"}},
        {"PDV_VTAS_ACCUM_AGNO_MARCA_DW",
         119,
         "SyncGrpPdvDistrDW",
         false,
         withKey({{"ID_PDV", 2998, S, 10},
                  {"CODMARCA", 2999, S, 10},
                  {"CODIGMES", 3000, S, 6},
                  {"DESMARCA", 3001, N, 20},
                  {"UDS_VENTAS", 3002, D, -1},
                  {"LITROS", 3003, D, -1},
                  {"DESCUENTO", 3004, D, -1},
                  {"VENTA_BRUTA", 3005, D, -1},
                  {"DCTO_REAL", 3006, D, -1},
                  {"DCTO_LITROS", 3007, D, -1},
                  {"VAR_DCTO", 3008, D, -1},
                  {"VAR_LITROS", 3009, D, -1}},
                 3010),
         {},
         {"findByID_PDV_CODIGMES"}},
        {"PDV_VTAS_SKU_NOCERV_DW",
         143,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3508, S, 10},
                  {"CODCATEG", 3509, S, 10},
                  {"CODMARCA", 3510, S, 10},
                  {"CODIGMES", 3511, S, 6},
                  {"DESCATEG", 3512, N, 20},
                  {"DESMARCA", 3513, N, 20},
                  {"UDS_VENTAS", 3514, D, -1},
                  {"LITROS", 3515, D, -1},
                  {"DESCUENTO", 3516, D, -1},
                  {"VENTA_BRUTA", 3517, D, -1},
                  {"DCTO_REAL", 3518, D, -1},
                  {"DCTO_LITROS", 3519, D, -1},
                  {"VAR_DCTO", 3520, D, -1},
                  {"VAR_LITROS", 3521, D, -1},
                  {"CONTR_BRUTA", 3522, D, -1},
                  {"VAR_CB", 3523, D, -1}},
                 3524),
         {},
         {"findByID_PDV_CODIGMES", "countByID_PDV", "maxByID_PDV"}},
        {"PDV_VTAS_CATEG_NOCERV_DW",
         131,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3247, S, 10},
                  {"CODCATEG", 3248, S, 10},
                  {"CODIGMES", 3249, S, 6},
                  {"DESCATEG", 3250, N, 20},
                  {"UDS_VENTAS", 3251, D, -1},
                  {"LITROS", 3252, D, -1},
                  {"DESCUENTO", 3253, D, -1},
                  {"VENTA_BRUTA", 3254, D, -1},
                  {"DCTO_REAL", 3255, D, -1},
                  {"DCTO_LITROS", 3256, D, -1},
                  {"VAR_DCTO", 3257, D, -1},
                  {"VAR_LITROS", 3258, D, -1},
                  {"CONTR_BRUTA", 3259, D, -1},
                  {"VAR_CB", 3260, D, -1}},
                 3261),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODCATEG"}}, {"findByPDVkeyIndex", {"ID_PDV", "CODCATEG", "CODIGMES"}}},
         {"findAll", "findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW",
         127,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3154, S, 10},
                  {"CODCATEG", 3155, S, 10},
                  {"CODMARCA", 3156, S, 10},
                  {"CODIGMES", 3157, S, 6},
                  {"DESCATEG", 3158, N, 20},
                  {"DESMARCA", 3159, N, 20},
                  {"UDS_VENTAS", 3160, D, -1},
                  {"LITROS", 3161, D, -1},
                  {"DESCUENTO", 3162, D, -1},
                  {"VENTA_BRUTA", 3163, D, -1},
                  {"DCTO_REAL", 3164, D, -1},
                  {"DCTO_LITROS", 3165, D, -1},
                  {"VAR_DCTO", 3166, D, -1},
                  {"VAR_LITROS", 3167, D, -1},
                  {"CONTR_BRUTA", 3168, D, -1},
                  {"VAR_CB", 3169, D, -1}},
                 3170),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODCATEG", "CODMARCA"}},
          {"findByPDVkeyIndex", {"ID_PDV", "CODCATEG", "CODMARCA", "CODIGMES"}}},
         {"findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW",
         115,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 2914, S, 10},
                  {"CODCATEG", 2915, S, 10},
                  {"CODIGMES", 2916, S, 6},
                  {"DESCATEG", 2917, N, 20},
                  {"UDS_VENTAS", 2918, D, -1},
                  {"LITROS", 2919, D, -1},
                  {"DESCUENTO", 2920, D, -1},
                  {"VENTA_BRUTA", 2921, D, -1},
                  {"DCTO_REAL", 2922, D, -1},
                  {"DCTO_LITROS", 2923, D, -1},
                  {"VAR_DCTO", 2924, D, -1},
                  {"VAR_LITROS", 2925, D, -1},
                  {"CONTR_BRUTA", 2926, D, -1},
                  {"VAR_CB", 2927, D, -1}},
                 2928),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODCATEG"}}, {"findByPDVkeyIndex", {"ID_PDV", "CODCATEG", "CODIGMES"}}},
         {"findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_SKU_D_DW",
         141,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3467, S, 10},
                  {"CODMARCA", 3468, S, 10},
                  {"CODPRODU", 3469, S, 18},
                  {"CODIGMES", 3470, S, 6},
                  {"DESPRODU", 3471, N, 40},
                  {"DESMARCA", 3472, N, 20},
                  {"UDS_VENTAS", 3473, D, -1},
                  {"LITROS", 3474, D, -1},
                  {"VAR_LITROS", 3475, D, -1},
                  {"CODIGDIA", 3476, N, 2}},
                 3477),
         {},
         {"findByID_PDV_CODIGMES", "countByID_PDV", "maxByID_PDV"}},
        {"PDV_VTAS_MARCA_D_DW",
         137,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3368, S, 10},
                  {"CODMARCA", 3369, S, 10},
                  {"CODIGMES", 3370, S, 6},
                  {"DESMARCA", 3371, N, 20},
                  {"UDS_VENTAS", 3372, D, -1},
                  {"LITROS", 3373, D, -1},
                  {"VAR_LITROS", 3374, D, -1},
                  {"CODIGDIA", 3375, N, 2}},
                 3376),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODMARCA"}}, {"findByPDVkeyIndex", {"ID_PDV", "CODMARCA", "CODIGMES"}}},
         {"findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_ACCUM_AGNO_SKU_D_DW",
         125,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3111, S, 10},
                  {"CODMARCA", 3112, S, 10},
                  {"CODPRODU", 3113, S, 18},
                  {"CODIGMES", 3114, S, 6},
                  {"DESPRODU", 3115, N, 40},
                  {"DESMARCA", 3116, N, 20},
                  {"UDS_VENTAS", 3117, D, -1},
                  {"LITROS", 3118, D, -1},
                  {"VAR_LITROS", 3119, D, -1},
                  {"CODIGDIA", 3120, N, 2}},
                 3121),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODMARCA", "CODPRODU"}},
          {"findByPDVkeyIndex", {"ID_PDV", "CODMARCA", "CODPRODU", "CODIGMES"}}},
         {"findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_ACCUM_AGNO_MARCA_D_DW",
         121,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3034, S, 10},
                  {"CODMARCA", 3035, S, 10},
                  {"CODIGMES", 3036, S, 6},
                  {"DESMARCA", 3037, N, 20},
                  {"UDS_VENTAS", 3038, D, -1},
                  {"LITROS", 3039, D, -1},
                  {"VAR_LITROS", 3040, D, -1},
                  {"CODIGDIA", 3041, N, 2}},
                 3042),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODMARCA"}}, {"findByPDVkeyIndex", {"ID_PDV", "CODMARCA", "CODIGMES"}}},
         {"findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_SKU_NOCERV_D_DW",
         145,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3554, S, 10},
                  {"CODCATEG", 3555, S, 10},
                  {"CODMARCA", 3556, S, 10},
                  {"CODIGMES", 3557, S, 6},
                  {"DESCATEG", 3558, N, 20},
                  {"DESMARCA", 3559, N, 20},
                  {"UDS_VENTAS", 3560, D, -1},
                  {"LITROS", 3561, D, -1},
                  {"VAR_LITROS", 3562, D, -1},
                  {"CODIGDIA", 3563, N, 2}},
                 3564),
         {},
         {"findByID_PDV_CODIGMES", "countByID_PDV", "maxByID_PDV"}},
        {"PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW",
         129,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3203, S, 10},
                  {"CODCATEG", 3204, S, 10},
                  {"CODMARCA", 3205, S, 10},
                  {"CODIGMES", 3206, S, 6},
                  {"DESCATEG", 3207, N, 20},
                  {"DESMARCA", 3208, N, 20},
                  {"UDS_VENTAS", 3209, D, -1},
                  {"LITROS", 3210, D, -1},
                  {"VENTA_BRUTA", 3211, D, -1},
                  {"VAR_LITROS", 3212, D, -1},
                  {"CODIGDIA", 3213, N, 2}},
                 3214),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODCATEG", "CODMARCA"}},
          {"findByPDVkeyIndex", {"ID_PDV", "CODCATEG", "CODMARCA", "CODIGMES"}}},
         {"findAll", "findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_CATEG_NOCERV_D_DW",
         133,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 3292, S, 10},
                  {"CODCATEG", 3293, S, 10},
                  {"CODIGMES", 3294, S, 6},
                  {"DESCATEG", 3295, N, 20},
                  {"UDS_VENTAS", 3296, D, -1},
                  {"LITROS", 3297, D, -1},
                  {"VAR_LITROS", 3298, D, -1},
                  {"VENTA_BRUTA", 3299, D, -1},
                  {"CODIGDIA", 3300, N, 2}},
                 3301),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODCATEG"}}, {"findByPDVkeyIndex", {"ID_PDV", "CODCATEG", "CODIGMES"}}},
         {"findByPrimaryKey", "findByPDVkey"}},
        {"PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW",
         117,
         "SyncGrpPdvJOQDW",
         false,
         withKey({{"ID_PDV", 2959, S, 10},
                  {"CODCATEG", 2960, S, 10},
                  {"CODIGMES", 2961, S, 6},
                  {"DESCATEG", 2962, N, 20},
                  {"UDS_VENTAS", 2963, D, -1},
                  {"LITROS", 2964, D, -1},
                  {"VAR_LITROS", 2965, D, -1},
                  {"CODIGDIA", 2966, N, 2}},
                 2967),
         {{"findByPrimaryKeyIndex", {"ID_PDV", "CODCATEG"}}, {"findByPDVkeyIndex", {"ID_PDV", "CODCATEG", "CODIGMES"}}},
         {"findAll", "findByPrimaryKey", "findByPDVkey"}},
    };
    return all;
}

// Changes its own copy, byte by byte, which is enough for the ASCII names it gets: PDV_VTAS_SKU_DW
// becomes pdv_vtas_sku_dw.
std::string lower(std::string s) {
    // std::tolower is undefined for a negative value other than EOF, and plain char may be signed,
    // hence the cast to unsigned char before the call.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Expected column type of one attribute. Whether it may be null makes no difference: CODIGMES, a
// "string" of 6, gives varchar(24), and DESMARCA, a "string?" of 20, gives varchar(80).
std::string sqlType(const A& a) {
    // A std::string makes the comparisons below look at the characters; two const char pointers
    // would be compared by address.
    const std::string t = a.type;
    // The types without a length must return before the varchar line, where their -1 would become
    // varchar(-4).
    if (t == "long") return "decimal(20,0)";
    if (t == "decimal?") return "decimal(28,8)";
    return "varchar(" + std::to_string(4 * a.length) + ")";
}

// Column letters in list order, "k" never used.
std::string letter(std::size_t i) {
    // 25 letters, a to z less k. Index 9 is "j" and index 10 is "l", so from the eleventh
    // attribute on the letter is one further than plain counting gives.
    static const std::string letters = "abcdefghijlmnopqrstuvwxyz";
    // at() throws for an index of 25 or more instead of yielding a stray character. The longest
    // list here has 17 entries and ends at "r".
    return std::string(1, letters.at(i));
}

// Compares each expected class with the metadata the package hands out. Most differences are
// EXPECTs, after which the walk goes on. The ASSERTs stand before steps that would read through a
// null pointer or reach for a missing entry; the first to fail ends the whole test and leaves the
// later classes unchecked.
TEST(SalesTranscription, ClassMetadata) {
    const auto& package = SUP_MIRVOPackage::metaData();
    // Fetched once for all classes. It leads from a table name to the short class name.
    const auto tables = package.tableMap();
    for (const auto& c : entityCases()) {
        SCOPED_TRACE(c.entity);
        const mobile::EntityMetaData* m = package.entity(c.entity);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->classId(), c.classId);
        // The metadata carries the prefix although the lookup went by the short name.
        EXPECT_EQ(m->className(), std::string("SUP_MIRVO") + c.entity);
        EXPECT_EQ(m->table(), "mirvo_1_0_" + lower(c.entity));
        EXPECT_EQ(m->group(), c.group);
        // For these classes the two flags are opposites: what allows pending work isn't
        // client-only.
        EXPECT_EQ(m->pendingAllowed(), c.changeable);
        EXPECT_EQ(m->clientOnly(), !c.changeable);
        EXPECT_TRUE(m->superclassDefined());
        EXPECT_TRUE(m->relationships().empty());
        // The data attributes in list order (the changeable class keeps its system attributes before the key).
        for (std::size_t i = 0; i < c.attributes.size(); ++i) {
            const A& e = c.attributes[i];
            SCOPED_TRACE(e.name);
            // withKey() puts the key last, so with 15 entries it is at i = 14, where i + 1 equals
            // the size.
            const bool key = i + 1 == c.attributes.size();
            // In the changeable class the system attributes come between the data and the key, so
            // reading the key by position would compare it with a wrong attribute; it is found by
            // name instead. In the other classes it directly follows the data, where at(i) reaches
            // it.
            const auto& a = c.changeable && key ? *m->attribute(e.name) : m->attributes().at(i);
            EXPECT_EQ(a.name(), e.name);
            EXPECT_EQ(a.id(), e.id);
            EXPECT_EQ(a.dataType().name(), e.type);
            // Worked out from the expected row, not from the metadata's own type and length, so an
            // error in those can't confirm itself.
            EXPECT_EQ(a.sqlType(), sqlType(e));
            EXPECT_EQ(a.maxLength(), e.length);
            // The word null as text, also for attributes whose type has no question mark.
            EXPECT_EQ(a.defaultValue(), "null");
            // Taken from the place in the expected list, even for the key that was found by name.
            // The changeable class's key must therefore be in "p", the letter of index 14,
            // wherever it stands in the metadata.
            EXPECT_EQ(a.column(), letter(i));
        }
        // Must hold before keys()[0] is read. The surrogate is the only key even in classes with a
        // findByPrimaryKey, whose attributes form a declared index instead.
        ASSERT_EQ(m->keys().size(), 1u);
        // keys() holds positions, not names, so each has to be turned into an attribute first.
        EXPECT_EQ(m->attribute(m->keys()[0]).name(), "surrogateKey");
        EXPECT_EQ(m->attribute(m->keys()[0]).generationScheme(), 1);
        // The system attributes add to the changeable class's count, so it is left out. For the
        // others this catches a surplus attribute, which the loop above can't notice because it
        // runs over the expected list.
        if (!c.changeable) {
            EXPECT_EQ(m->attributes().size(), c.attributes.size());
        }

        // The declared indexes only: the storage ones for speed are not the class's metadata.
        ASSERT_EQ(m->indexes().size(), c.indexes.size());
        // Equal sizes were asserted just before, so one counter can read both lists.
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            EXPECT_EQ(m->indexes()[i].name, c.indexes[i].first);
            std::vector<std::string> names;
            // An index stores positions too. For PDV_VTAS_CATEG_NOCERV_DW the second index
            // resolves to ID_PDV, CODCATEG, CODIGMES, and comparing whole vectors also catches a
            // wrong order.
            for (int at : m->indexes()[i].attributes) names.push_back(m->attribute(at).name());
            EXPECT_EQ(names, c.indexes[i].second);
        }

        // Named operations, then the runtime's: refresh, _pk, (pending work,) findWithQuery, getSize.
        std::vector<std::string> ops;
        for (const auto& o : m->operations()) ops.push_back(o.name);
        // A copy, because the runtime's names are appended to it and the case table is const.
        std::vector<std::string> expected = c.namedOperations;
        // Nine operations for the changeable class, four for the rest. The five extra ones stand
        // between _pk and findWithQuery, not at the end, so each list is spelled out whole.
        const std::vector<std::string> tail = c.changeable
                                                  ? std::vector<std::string>{"refresh",
                                                                             "_pk",
                                                                             "submitPending",
                                                                             "cancelPending",
                                                                             "submitPendingOperations",
                                                                             "cancelPendingOperations",
                                                                             "save",
                                                                             "findWithQuery",
                                                                             "getSize"}
                                                  : std::vector<std::string>{"refresh", "_pk", "findWithQuery", "getSize"};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(ops, expected);
        // Ids count from 1 in list order. PDV_VTAS_SKU_DW has two named operations and nine of the
        // runtime's, so refresh is 3 and getSize is 11; another named one would move all of those
        // by one. The bound is the metadata's own size, so lists of different length cause no read
        // past the end.
        for (std::size_t i = 0; i < m->operations().size(); ++i) EXPECT_EQ(m->operations()[i].id, static_cast<int>(i + 1));

        // The package maps the class id and the table to the class, and the pull query's table too.
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.entity));
        ASSERT_TRUE(tables.count(m->table()));
        // at() throws on a missing table, which is why its presence is asserted first.
        EXPECT_EQ(tables.at(m->table()), c.entity);
        EXPECT_EQ(tables.count(m->table() + "_pull_pq"), 1u);
        // Holds for PDV_VTAS_SKU_DW as well, although its finders do read from
        // mirvo_1_0_pdv_vtas_sku_dw_os.
        EXPECT_EQ(tables.count(m->table() + "_os"), 0u);
    }
}

// Adds what the shared case table doesn't list for the one changeable class: the kind of its
// update operation and the ids of its system attributes. The metadata comes from the class itself
// here, not through the package.
TEST(SalesTranscription, ChangeableMonthlyProductLine) {
    const auto& m = SUP_MIRVOPDV_VTAS_SKU_DW::metaData();
    const auto* update = m.operation("LOAD_PDV_VTAS_SKU_DW");
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->update);
    // The kinds are separate flags, so update being true doesn't rule out the other two.
    EXPECT_FALSE(update->create || update->del);
    EXPECT_TRUE(update->parameters.empty());
    // Each attribute is looked up by name, so its place in the metadata isn't checked here. The
    // vector is a temporary that the loop keeps alive until it ends.
    for (const auto& [name, id] : std::vector<std::pair<std::string, std::int32_t>>{{"pending", 20001},
                                                                                    {"pendingChange", 20002},
                                                                                    {"replayPending", 20005},
                                                                                    {"replayFailure", 20006},
                                                                                    {"cvpOperation", 10446},
                                                                                    {"cvpOperationLobs", 10447},
                                                                                    {"replayCounter", 20004},
                                                                                    {"disableSubmit", 20003},
                                                                                    {"cvpOperationLength", 15538},
                                                                                    {"cvpOperationLobsLength", 15539}}) {
        const auto* a = m.attribute(name);
        // Asserted because the id is read through this pointer next. The name is added by hand, as
        // the loop sets no scoped trace.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->id(), id) << name;
    }
    // Fourteen data attributes take a to o without k, which leaves "p" for the key. The subquery
    // in the statement test joins on this column.
    EXPECT_EQ(m.attribute("surrogateKey")->column(), "p");
}

// Puts the tracing support around the sales fixture for the statement test. The two tests above
// are plain TESTs because they only read metadata.
class SalesStatementTest : public transcription::Traced<SalesTest> {};

using transcription::columnsFrom;

// One finder call with the whole statement expected from it. The class name has its prefix here,
// unlike the one in EntityCase.
struct SqlCase {
    const char* className;
    const char* finder;
    // Holds the call back, so that filling the table runs no finder and the trace of one case
    // doesn't mix with the next.
    std::function<void()> run;
    std::string statement;
};

// Expected texts are put together from the select word, the columns with their table, and the
// condition. Letter case is part of the text: findByPrimaryKey and findByPDVkey have SELECT where
// the others have select, and PDV_VTAS_SKU_NOCERV_DW has count(*) where PDV_VTAS_SKU_D_DW has
// COUNT(*).
TEST_F(SalesStatementTest, FinderStatementsAreTheQuotedTexts) {
    // Written out in full, because this table has columns with longer names and the others are
    // described to columnsFrom() by single letters. The key "p" stands amid the system columns,
    // and cvpOperation and cvpOperationLobs appear by length only.
    const std::string skuCols =
        R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."pending",x."_pc",x."_rp",x."_rf",x."p",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_vtas_sku_dw" x)";
    // Condition found only in the changeable class. A row with pending = 1 is always selected; any
    // other row is selected only while the "_os" table has no row with the same key. The outermost
    // parentheses belong to the raw string, so the text itself has three pairs around the
    // condition.
    const std::string skuV =
        R"((((x."pending" = 1 or not exists (select x_os."p" from "mirvo_1_0_pdv_vtas_sku_dw_os" x_os where x_os."p" = x."p")))))";
    // The letters stand for the data attributes and then the key, here twelve and "n". An
    // attribute added to a class needs its letter here as well as its row in entityCases().
    const std::string m2 = columnsFrom("abcdefghijlmn", "mirvo_1_0_pdv_vtas_marca_dw");
    const std::string m3 = columnsFrom("abcdefghijlmnop", "mirvo_1_0_pdv_vtas_accum_agno_sku_dw");
    const std::string m4 = columnsFrom("abcdefghijlmn", "mirvo_1_0_pdv_vtas_accum_agno_marca_dw");
    // The widest set: sixteen data attributes and the key make 17 letters, ending at "r".
    const std::string n1 = columnsFrom("abcdefghijlmnopqr", "mirvo_1_0_pdv_vtas_sku_nocerv_dw");
    const std::string n2 = columnsFrom("abcdefghijlmnop", "mirvo_1_0_pdv_vtas_categ_nocerv_dw");
    const std::string n3 = columnsFrom("abcdefghijlmnopqr", "mirvo_1_0_pdv_vtas_accum_agno_sku_nocerv_dw");
    const std::string n4 = columnsFrom("abcdefghijlmnop", "mirvo_1_0_pdv_vtas_accum_agno_categ_nocerv_dw");
    // In the classes with CODIGDIA it is the last data attribute, so its letter comes just before
    // the key's: "j" before "l" here, "h" before "i" in the next line.
    const std::string d1 = columnsFrom("abcdefghijl", "mirvo_1_0_pdv_vtas_sku_d_dw");
    const std::string d2 = columnsFrom("abcdefghi", "mirvo_1_0_pdv_vtas_marca_d_dw");
    const std::string d3 = columnsFrom("abcdefghijl", "mirvo_1_0_pdv_vtas_accum_agno_sku_d_dw");
    const std::string d4 = columnsFrom("abcdefghi", "mirvo_1_0_pdv_vtas_accum_agno_marca_d_dw");
    const std::string e1 = columnsFrom("abcdefghijl", "mirvo_1_0_pdv_vtas_sku_nocerv_d_dw");
    // One letter more than the line above, because this class also has VENTA_BRUTA.
    const std::string e2 = columnsFrom("abcdefghijlm", "mirvo_1_0_pdv_vtas_accum_agno_sku_nocerv_d_dw");
    const std::string e3 = columnsFrom("abcdefghij", "mirvo_1_0_pdv_vtas_categ_nocerv_d_dw");
    const std::string e4 = columnsFrom("abcdefghi", "mirvo_1_0_pdv_vtas_accum_agno_categ_nocerv_d_dw");
    // Conditions on the leading columns, whose meaning depends on the class. byKey3 is ID_PDV,
    // CODCATEG, CODIGMES for findByPDVkey of PDV_VTAS_CATEG_NOCERV_DW, but ID_PDV, CODCATEG,
    // CODMARCA for findByPrimaryKey of PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.
    const std::string byKey2 = R"( WHERE x."a" = ? AND x."b" = ?)", byKey3 = R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ?)",
                      byKey4 = R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ? AND x."d" = ?)";
    using namespace std::string_literals;
    // The month is column "d" where two codes stand between ID_PDV and it, and "c" where only one
    // does, so a condition can't be copied between classes unchecked. The day classes take the
    // maximum of month and day joined as text: "201612" and "05" give "20161205", which sorts by
    // date because both parts have a fixed width. In SQL a null day makes the joined value null,
    // and MAX passes over it.
    const std::vector<SqlCase> cases = {
        {"SUP_MIRVOPDV_VTAS_SKU_DW", "findAll", [] { SUP_MIRVOPDV_VTAS_SKU_DW::findAll(); },
         "select " + skuCols + " where " + skuV},
        {"SUP_MIRVOPDV_VTAS_SKU_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_SKU_DW::findByID_PDV_CODIGMES("P1", "201612"); },
         "select " + skuCols + " WHERE " + skuV +
             R"( and ( x."a" = ? AND x."d" = ?)  ORDER BY x."f" ASC , x."c" ASC , x."e" ASC)"},
        {"SUP_MIRVOPDV_VTAS_MARCA_DW", "findAll", [] { SUP_MIRVOPDV_VTAS_MARCA_DW::findAll(); }, "select " + m2},
        {"SUP_MIRVOPDV_VTAS_MARCA_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_MARCA_DW::findByID_PDV_CODIGMES("P1", "201612"); },
         "select " + m2 + R"( WHERE x."a" = ? AND x."c" = ? ORDER BY x."d" ASC)"},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW::findByID_PDV_CODIGMES("P1", "201612"); },
         "select " + m3 + R"( WHERE x."a" = ? AND x."d" = ? ORDER BY x."f" ASC , x."c" ASC , x."e" ASC)"},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW::findByID_PDV_CODIGMES("P1", "201612"); },
         "select " + m4 + R"( WHERE x."a" = ? AND x."c" = ? ORDER BY x."d" ASC)"},
        {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW::findByID_PDV_CODIGMES("P1", "201612"); },
         "select " + n1 + R"( WHERE x."a" = ? AND x."d" = ?)"},
        {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW", "countByID_PDV", [] { SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW::countByID_PDV("P1"); },
         R"(select count(*) FROM "mirvo_1_0_pdv_vtas_sku_nocerv_dw" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW", "maxByID_PDV", [] { SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW::maxByID_PDV("P1"); },
         R"(select MAX(x."d") FROM "mirvo_1_0_pdv_vtas_sku_nocerv_dw" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW", "findAll", [] { SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW::findAll(); }, "select " + n2},
        {"SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW", "findByPrimaryKey",
         [] { SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW::findByPrimaryKey("P1", "C"); }, "SELECT " + n2 + byKey2},
        {"SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW::findByPDVkey("P1", "C", "201612"); }, "SELECT " + n2 + byKey3},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW", "findByPrimaryKey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW::findByPrimaryKey("P1", "C", "B"); }, "SELECT " + n3 + byKey3},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW::findByPDVkey("P1", "C", "B", "201612"); }, "SELECT " + n3 + byKey4},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW", "findByPrimaryKey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW::findByPrimaryKey("P1", "C"); }, "SELECT " + n4 + byKey2},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW::findByPDVkey("P1", "C", "201612"); }, "SELECT " + n4 + byKey3},
        {"SUP_MIRVOPDV_VTAS_SKU_D_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_SKU_D_DW::findByID_PDV_CODIGMES("P1", "201612", "05"s); },
         "select " + d1 + R"( WHERE x."a" = ? AND x."d" = ? AND x."j" = ?)"},
        {"SUP_MIRVOPDV_VTAS_SKU_D_DW", "countByID_PDV", [] { SUP_MIRVOPDV_VTAS_SKU_D_DW::countByID_PDV("P1"); },
         R"(select COUNT(*) FROM "mirvo_1_0_pdv_vtas_sku_d_dw" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_VTAS_SKU_D_DW", "maxByID_PDV", [] { SUP_MIRVOPDV_VTAS_SKU_D_DW::maxByID_PDV("P1"); },
         R"(select MAX(x."d" || x."j") FROM "mirvo_1_0_pdv_vtas_sku_d_dw" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_VTAS_MARCA_D_DW", "findByPrimaryKey", [] { SUP_MIRVOPDV_VTAS_MARCA_D_DW::findByPrimaryKey("P1", "B"); },
         "SELECT " + d2 + byKey2},
        {"SUP_MIRVOPDV_VTAS_MARCA_D_DW", "findByPDVkey", [] { SUP_MIRVOPDV_VTAS_MARCA_D_DW::findByPDVkey("P1", "B", "201612"); },
         "SELECT " + d2 + byKey3},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW", "findByPrimaryKey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW::findByPrimaryKey("P1", "B", "1"); }, "SELECT " + d3 + byKey3},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW::findByPDVkey("P1", "B", "1", "201612"); }, "SELECT " + d3 + byKey4},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW", "findByPrimaryKey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW::findByPrimaryKey("P1", "B"); }, "SELECT " + d4 + byKey2},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW::findByPDVkey("P1", "B", "201612"); }, "SELECT " + d4 + byKey3},
        {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW::findByID_PDV_CODIGMES("P1", "201612", "05"s); },
         "select " + e1 + R"( WHERE x."a" = ? AND x."d" = ? AND x."j" = ?)"},
        {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW", "maxByID_PDV", [] { SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW::maxByID_PDV("P1"); },
         R"(select MAX(x."d" || x."j") FROM "mirvo_1_0_pdv_vtas_sku_nocerv_d_dw" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW", "findAll",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW::findAll(); }, "select " + e2},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW::findByPDVkey("P1", "C", "B", "201612"); }, "SELECT " + e2 + byKey4},
        {"SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW", "findByPDVkey",
         [] { SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW::findByPDVkey("P1", "C", "201612"); }, "SELECT " + e3 + byKey3},
        {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW", "findByPrimaryKey",
         [] { SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW::findByPrimaryKey("P1", "C"); }, "SELECT " + e4 + byKey2},
    };
    for (const auto& c : cases) {
        // The std::string is needed to join the parts, since two const char pointers can't be
        // added.
        SCOPED_TRACE(std::string(c.className) + "::" + c.finder);
        transcription::expectTracedStatement(c.run, c.className, c.finder, c.statement);
    }
    // The monthly product finder traces its arguments as the dashboards' support reads them.
    mobile::Trace::shared().clear();
    // The shared trace still held earlier calls and was cleared, which makes this call's entry
    // number 0 below.
    SUP_MIRVOPDV_VTAS_SKU_DW::findByID_PDV_CODIGMES("P1", "201612");
    // The caller gave two arguments, yet four are traced: skip and take appear with their
    // defaults. 2147483647 is the largest 32-bit signed integer, so in practice take sets no
    // limit.
    EXPECT_EQ(mobile::Trace::shared().requests().at(0).parameters, "P1;201612;skip=0;take=2147483647");
}

}  // namespace FILE_LOCAL
}  // namespace
