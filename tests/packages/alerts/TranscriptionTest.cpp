// Transcription checks of the alert and notice objects: identity, attributes in order with ids, types,
// lengths and columns, the metadata's operations with their kinds and parameters, indexes, relations, and
// the statements of the finders the design quotes. Client and stand-in share the models, so a typo would
// agree with itself.
#include "AlertsFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVOALERT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOALERT_CAT_CUST.h"
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOALERT_STATUS_CUST.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"
#include "SUP_MIRVONOTIF_CAT_CUST.h"
#include "SUP_MIRVONOTIF_LDCTRL.h"
#include "SUP_MIRVONOTIF_PRLDCTRL.h"
#include "SUP_MIRVONOTIF_STATUS_CUST.h"
#include "mobile/trace/Trace.h"

#include <functional>
#include <sstream>

using AlertTranscriptionTest = AlertsTest;

namespace {
namespace FILE_LOCAL {

using transcription::split;

// The system attributes of a changeable entity, with a parent reference's key and flag when it has one.
std::string changeableTail(int cvp, int key, const char* keyColumn, int lengths, const char* parent = nullptr, int fk = 0,
                           int valid = 0) {
    // One line per attribute, in the order of the metadata, because EntitiesMatchTheirDesign
    // compares by position. The ids from 20001 to 20006 are the same for all changeable entities,
    // while the arguments supply those that differ. The tail is appended directly to an entity's
    // own attributes, so that text must end in a line break.
    std::ostringstream s;
    s << "pending|20001|boolean|-1|tinyint|pending\n"
      << "pendingChange|20002|char|1|char(1)|_pc\n"
      << "replayPending|20005|long|-1|decimal(20,0)|_rp\n"
      << "replayFailure|20006|long|-1|decimal(20,0)|_rf\n"
      << "cvpOperation|" << cvp << "|bigString?|-1|long varchar|cvp_operation_header\n"
      << "cvpOperationLobs|" << cvp + 1 << "|bigString?|-1|long varchar|cvp_operation_lobs\n";
    // The parent's pair stands between the operation headers and the surrogate key, and is left
    // out for a root. With "ALERTACTIVE1", 11202 and 11206 it gives ALERTACTIVE1FK with id 11202,
    // stored in a column of the same name, and ALERTACTIVE1Valid with id 11206, which has no
    // column.
    if (parent)
        s << parent << "FK|" << fk << "|long?|-1|decimal(20,0)|" << parent << "FK\n"
          << parent << "Valid|" << valid << "|boolean|-1|tinyint|-\n";
    // The key's column letter varies with the number of the entity's own columns, so it is passed
    // in: "s" for the alert, "e" for a comment line. lengths stands for two consecutive ids, as
    // cvp does above: 14811 gives 14811 for the header's length and 14812 for the lobs'.
    s << "surrogateKey|" << key << "|long|-1|decimal(20,0)|" << keyColumn << "\n"
      << "replayCounter|20004|long|-1|decimal(20,0)|_rc\n"
      << "disableSubmit|20003|boolean|-1|tinyint|_ds\n"
      << "cvpOperationLength|" << lengths << "|long|-1|decimal(20,0)|cvpOperation_length\n"
      << "cvpOperationLobsLength|" << lengths + 1 << "|long|-1|decimal(20,0)|cvpOperationLobs_length\n";
    return s.str();
}

// The operations that follow an entity's own ones when it can hold pending changes. The order
// counts, because the whole list of names is compared in sequence.
const std::string kFixed =
    "refresh,_pk,submitPending,cancelPending,submitPendingOperations,cancelPendingOperations,save,findWithQuery,getSize";
// The shorter set of the entities without pending state: no save and none of the submit or cancel
// operations.
const std::string kLocalFixed = "refresh,_pk,findWithQuery,getSize";

// The expected metadata of one entity, written out as text rather than taken from the model, so a
// slip in the model shows as a difference.
struct EntityCase {
    // A reference to the model's metadata, not a copy; it must outlive the table.
    const mobile::EntityMetaData& meta;
    int classId;
    const char* group;
    std::string attributes;  // "NAME|ID|TYPE|LENGTH|SQL TYPE|COLUMN" per line; "-" for no column
    std::string operations;  // every operation of the metadata, in order
    // Operations of the model: "NAME|KIND|PARAM:TYPE,..."; KIND L list finder, O one finder, C create, U update, D delete.
    std::vector<std::string> kinds;
    // Compared as a whole with the entity's index lines, so an empty list states that there are no
    // indexes.
    std::vector<std::string> indexes;  // "NAME:ATTRIBUTE,..."
    const char* parent;                // the reference to the root, null for a root or a list
    // The name of the list on the root that points back here. It is read only when parent is set.
    const char* parentList;
};

// Builds the expected table. For example "ALERT_ID|474|string|10|varchar(40)|a" means a required
// text of 10 characters in column a; text columns are four times as wide as the character limit,
// so 132 gives varchar(528). Names are matched letter by letter: parameters such as CODE_GRUPPE
// and NOTIFY_TYPE differ from the attributes CODEGRUPPE and NOTIF_TYPE, and the alert's columns go
// from j to l. Do not even these out.
std::vector<EntityCase> entityCases() {
    return {
        {SUP_MIRVOALERT_ACTIVE::metaData(),
         14,
         "SyncGrpAlertActive",
         "ALERT_ID|474|string|10|varchar(40)|a\nALERT_TYPE|475|string?|4|varchar(16)|b\nALERT_CAT|476|string?|3|varchar(12)|c\n"
         "ALERT_DESC|477|string?|40|varchar(160)|d\nPRIORITY|478|string?|1|varchar(4)|e\nINIT_DATE|479|date?|-1|date|f\n"
         "EXPIRY_DATE|480|date?|-1|date|g\nBP_NUMBER|481|string?|10|varchar(40)|h\nBP_ROL|482|string?|6|varchar(24)|i\n"
         "STATUS|483|string?|5|varchar(20)|j\nNRETRIES|484|string?|2|varchar(8)|l\nCLOUSURE_DATE|485|date?|-1|date|m\n"
         "CLOUSURE_TIME|486|time?|-1|time|n\nLASTNOTIF_DATE|487|date?|-1|date|o\nCOMPRO_DATE|488|date?|-1|date|p\n"
         "COMPRO_TIME|489|time?|-1|time|q\nNUM_OPER_EXT|490|string|20|varchar(80)|r\n"
         "ALERTCOMMENTSs|492|A_ALERT_COMMENTS*|-1|LONG VARCHAR|-\nALERTRESPONSIBLEs|493|A_ALERT_RESPONSIBLE*|-1|LONG VARCHAR|-\n"
         "ALERTRESULTSs|494|A_ALERT_RESULTS*|-1|LONG VARCHAR|-\n" +
             changeableTail(8309, 491, "s", 14811),
         "findByPriority,findByBP,findByBpAndPriority,findByAlertId,ALERT_CLOSE,ALERT_READ_ENTITY,ALERT_UPDATE_FCOMP," + kFixed +
             ",getALERTCOMMENTSsFilterBy,getALERTCOMMENTSsSize,getALERTRESPONSIBLEsFilterBy,getALERTRESPONSIBLEsSize,"
             "getALERTRESULTSsFilterBy,getALERTRESULTSsSize",
         {"findByPriority|L|PRIORITY:string", "findByBP|L|BP_NUMBER:string",
          "findByBpAndPriority|L|BP_NUMBER:string,PRIORITY:string", "findByAlertId|O|ALERT_ID:string", "ALERT_CLOSE|U|",
          "ALERT_READ_ENTITY|U|", "ALERT_UPDATE_FCOMP|U|"},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVOA_ALERT_COMMENTS::metaData(),
         25,
         "SyncGrpAlertActive",
         "TEXTID|4248|string|4|varchar(16)|a\nIND|4249|string|2|varchar(8)|b\nALERT_ID|4250|string|10|varchar(40)|c\n"
         "TEXT|4251|string?|132|varchar(528)|d\nALERTACTIVE1|4253|ALERT_ACTIVE|-1|LONG VARCHAR|-\n" +
             changeableTail(11177, 4252, "e", 15775, "ALERTACTIVE1", 11202, 11206),
         "findByAlertId,ALERT_UPSERT_COMMENTS,ALERT_UPDATE_COMMENTS,ALERT_DELETE_COMMENTS_FROM_CDB,getALERTCOMMENTSs_for_ALERT_"
         "ACTIVE," +
             kFixed,
         {"findByAlertId|L|ALERT_ID:string", "ALERT_UPSERT_COMMENTS|C|IM_TEXT:string", "ALERT_UPDATE_COMMENTS|U|IM_TEXT:string",
          "ALERT_DELETE_COMMENTS_FROM_CDB|D|", "getALERTCOMMENTSs_for_ALERT_ACTIVE|L|surrogateKey:long?"},
         {"ALERTACTIVE1FK:ALERTACTIVE1FK"},
         "ALERTACTIVE1",
         "ALERTCOMMENTSs"},
        {SUP_MIRVOA_ALERT_RESPONSIBLE::metaData(),
         26,
         "SyncGrpAlertActive",
         "ALERT_ID|4306|string|10|varchar(40)|a\nNAME_FIRST|4307|string?|40|varchar(160)|b\nNAME_LAST|4308|string?|40|varchar("
         "160)|c\n"
         "RESP_USERID|4309|string|12|varchar(48)|d\nISMAIN|4310|string?|1|varchar(4)|e\nBP_ROLE_TYPE|4311|string?|6|varchar(24)|"
         "f\n"
         "ALERTACTIVE1|4313|ALERT_ACTIVE|-1|LONG VARCHAR|-\n" +
             changeableTail(11223, 4312, "g", 15791, "ALERTACTIVE1", 11248, 11252),
         "getALERTRESPONSIBLEs_for_ALERT_ACTIVE," + kFixed,
         {"getALERTRESPONSIBLEs_for_ALERT_ACTIVE|L|surrogateKey:long?"},
         {"ALERTACTIVE1FK:ALERTACTIVE1FK"},
         "ALERTACTIVE1",
         "ALERTRESPONSIBLEs"},
        {SUP_MIRVOA_ALERT_RESULTS::metaData(),
         27,
         "SyncGrpAlertActive",
         "RESULT_CODE|4326|string|4|varchar(16)|a\nCODEGRUPPE|4327|string|8|varchar(32)|b\nALERT_ID|4328|string|10|varchar(40)|"
         "c\n"
         "COUNTER|4329|string|4|varchar(16)|d\nOBJ_TYPE|4330|string?|1|varchar(4)|e\nOBJ_ID|4331|string?|20|varchar(80)|f\n"
         "AMOUNT|4332|string?|4|varchar(16)|g\nALERTACTIVE1|4334|ALERT_ACTIVE|-1|LONG VARCHAR|-\n" +
             changeableTail(11269, 4333, "h", 15807, "ALERTACTIVE1", 11294, 11298),
         "ALERT_ADD_RESULT,ALERT_UPDATE_RESULT,ALERT_DELETE_RESULT,getALERTRESULTSs_for_ALERT_ACTIVE," + kFixed,
         {"ALERT_ADD_RESULT|C|", "ALERT_UPDATE_RESULT|U|", "ALERT_DELETE_RESULT|D|",
          "getALERTRESULTSs_for_ALERT_ACTIVE|L|surrogateKey:long?"},
         {"ALERTACTIVE1FK:ALERTACTIVE1FK"},
         "ALERTACTIVE1",
         "ALERTRESULTSs"},
        {SUP_MIRVOALERT_RESULT_CUST::metaData(),
         19,
         "SyncGrpCustData",
         "ALERT_TYPE|1259|string|4|varchar(16)|a\nRESULT_CODE|1260|string|4|varchar(16)|b\nCODEGRUPPE|1261|string|8|varchar(32)|"
         "c\n"
         "RESULT_DESC|1262|string|40|varchar(160)|d\nGRUPPE_DESC|1263|string|40|varchar(160)|e\nsurrogateKey|1264|long|-1|"
         "decimal(20,0)|f\n",
         "findByAlertType,findByAlertTypeAndResCode," + kLocalFixed,
         {"findByAlertType|L|ALERT_TYPE:string",
          "findByAlertTypeAndResCode|O|ALERT_TYPE:string,RESULT_CODE:string,CODE_GRUPPE:string"},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVOALERT_CAT_CUST::metaData(),
         18,
         "SyncGrpCustData",
         "ALERT_TYPE|1231|string|4|varchar(16)|a\nALERT_CAT|1232|string|3|varchar(12)|b\nALERT_CAT_DESC|1233|string|40|varchar("
         "160)|c\n"
         "surrogateKey|1234|long|-1|decimal(20,0)|d\n",
         "findByAlertType,findByAlertTypeAndAlertCat," + kLocalFixed,
         {"findByAlertType|L|ALERT_TYPE:string", "findByAlertTypeAndAlertCat|O|ALERT_TYPE:string,ALERT_CAT:string"},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVOALERT_STATUS_CUST::metaData(),
         20,
         "SyncGrpCustData",
         "ALERT_STS_COD|1290|string|5|varchar(20)|a\nALERT_STS_DESC|1291|string|30|varchar(120)|b\nsurrogateKey|1292|long|-1|"
         "decimal(20,0)|c\n",
         "findByPrimaryKey," + kLocalFixed,
         {"findByPrimaryKey|O|ALERT_STS_COD:string"},
         {"findByPrimaryKeyIndex:ALERT_STS_COD"},
         nullptr,
         nullptr},
        {SUP_MIRVOCRMDORD_AUTH_CUST::metaData(),
         33,
         "SyncGrpCustData",
         "CRMD_PROC_TYPE|1518|string|4|varchar(16)|a\nCATEGORY|1519|string|3|varchar(12)|b\nGC_AUTH|1520|string|2|varchar(8)|c\n"
         "GA_AUTH|1521|string|2|varchar(8)|d\nsurrogateKey|1522|long|-1|decimal(20,0)|e\n",
         "findByPrimaryKey," + kLocalFixed,
         {"findByPrimaryKey|O|CRMD_PROC_TYPE:string,CATEGORY:string"},
         {"findByPrimaryKeyIndex:CRMD_PROC_TYPE,CATEGORY"},
         nullptr,
         nullptr},
        {SUP_MIRVOALERT_ACTIVE_LDCTRL::metaData(),
         15,
         "SyncGrpActiveAlertsLoadCtrl",
         "ALERT_ID|1205|string|10|varchar(40)|a\nUSERID|1206|string|12|varchar(48)|b\nsurrogateKey|1207|long|-1|decimal(20,0)|"
         "c\n",
         kLocalFixed,
         {},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVONOTIFICATION::metaData(),
         57,
         "SyncGrpNotifData",
         "NOTIF_ID|618|string|10|varchar(40)|a\nNOTIF_TYPE|619|string|4|varchar(16)|b\nNOTIF_CAT|620|string|3|varchar(12)|c\n"
         "NOTIF_DESC|621|string|40|varchar(160)|d\nPRIORITY|622|string?|1|varchar(4)|e\nCREA_DATE|623|date?|-1|date|f\n"
         "CREA_TIME|624|time?|-1|time|g\nSTATUS|625|string|5|varchar(20)|h\nDECISION|626|string?|1|varchar(4)|i\n"
         "NOTIFCOMMENTSs|628|NOTIF_COMMENTS*|-1|LONG VARCHAR|-\nNOTIFRESPONSIBLEs|629|NOTIF_RESPONSIBLE*|-1|LONG VARCHAR|-\n" +
             changeableTail(8386, 627, "j", 14842),
         "findAllOrderdByDate,findByNotifId,NOTIF_UPDATE_STATUS,LOAD_NOTIF_DATA," + kFixed +
             ",getNOTIFCOMMENTSsFilterBy,getNOTIFCOMMENTSsSize,getNOTIFRESPONSIBLEsFilterBy,getNOTIFRESPONSIBLEsSize",
         {"findAllOrderdByDate|L|", "findByNotifId|O|NOTIF_ID:string", "NOTIF_UPDATE_STATUS|U|", "LOAD_NOTIF_DATA|C|"},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVONOTIF_COMMENTS::metaData(),
         60,
         "SyncGrpNotifData",
         "TEXTID|4396|string|4|varchar(16)|a\nIND|4397|string|2|varchar(8)|b\nNOTIF_ID|4398|string|10|varchar(40)|c\n"
         "TEXT|4399|string|132|varchar(528)|d\nNOTIFICATION1|4401|NOTIFICATION|-1|LONG VARCHAR|-\n" +
             changeableTail(11315, 4400, "e", 15823, "NOTIFICATION1", 11340, 11344),
         "findByNotifAndTextId,NOTIF_DELETE_COMMENTS_FROM_CDB,NOTIF_UPSERT_COMMENTS,NOTIF_UPDATE_COMMENTS,"
         "getNOTIFCOMMENTSs_for_NOTIFICATION," +
             kFixed,
         {"findByNotifAndTextId|L|NOTIF_ID:string,TEXT_ID:string", "NOTIF_DELETE_COMMENTS_FROM_CDB|D|",
          "NOTIF_UPSERT_COMMENTS|C|IM_TEXT:string", "NOTIF_UPDATE_COMMENTS|U|IM_TEXT:string",
          "getNOTIFCOMMENTSs_for_NOTIFICATION|L|surrogateKey:long?"},
         {"NOTIFICATION1FK:NOTIFICATION1FK"},
         "NOTIFICATION1",
         "NOTIFCOMMENTSs"},
        {SUP_MIRVONOTIF_RESPONSIBLE::metaData(),
         64,
         "SyncGrpNotifData",
         "NOTIF_ID|4456|string|10|varchar(40)|a\nNAME_FIRST|4457|string?|40|varchar(160)|b\nNAME_LAST|4458|string?|40|varchar("
         "160)|c\n"
         "RESP_USERID|4459|string|12|varchar(48)|d\nISMAIN|4460|string?|1|varchar(4)|e\nBP_ROLE_TYPE|4461|string?|6|varchar(24)|"
         "f\n"
         "NOTIFICATION1|4463|NOTIFICATION|-1|LONG VARCHAR|-\n" +
             changeableTail(11361, 4462, "g", 15839, "NOTIFICATION1", 11386, 11390),
         "getNOTIFRESPONSIBLEs_for_NOTIFICATION," + kFixed,
         {"getNOTIFRESPONSIBLEs_for_NOTIFICATION|L|surrogateKey:long?"},
         {"NOTIFICATION1FK:NOTIFICATION1FK"},
         "NOTIFICATION1",
         "NOTIFRESPONSIBLEs"},
        {SUP_MIRVONOTIF_LDCTRL::metaData(),
         61,
         "SyncGrpNotifLoadCtrl",
         "NOTIF_ID|1913|string|10|varchar(40)|a\nUSERID|1914|string|12|varchar(48)|b\n" + changeableTail(9486, 1915, "c", 15244),
         "LOAD_NOTIF_LDCTRL," + kFixed,
         {"LOAD_NOTIF_LDCTRL|C|"},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVONOTIF_PRLDCTRL::metaData(),
         63,
         "SyncGrpPrldctrl",
         "NOTIF_ID|1950|string|10|varchar(40)|a\nUSERID|1951|string|12|varchar(48)|b\nsurrogateKey|1952|long|-1|decimal(20,0)|"
         "c\n",
         kLocalFixed,
         {},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVONOTIF_CAT_CUST::metaData(),
         59,
         "SyncGrpCustData",
         "NOTIF_TYPE|1885|string|4|varchar(16)|a\nNOTIF_CAT|1886|string|3|varchar(12)|b\nNOTIF_CAT_DESC|1887|string|40|varchar("
         "160)|c\n"
         "surrogateKey|1888|long|-1|decimal(20,0)|d\n",
         "findByNotifType,findByNotifTypeAndCat," + kLocalFixed,
         {"findByNotifType|L|NOTIFY_TYPE:string", "findByNotifTypeAndCat|O|NOTIF_TYPE:string,NOTIF_CAT:string"},
         {},
         nullptr,
         nullptr},
        {SUP_MIRVONOTIF_STATUS_CUST::metaData(),
         65,
         "SyncGrpCustData",
         "NOTIF_STS_COD|1969|string|5|varchar(20)|a\nNOTIF_STS_DESC|1970|string|30|varchar(120)|b\nsurrogateKey|1971|long|-1|"
         "decimal(20,0)|c\n",
         "findByStatusCod," + kLocalFixed,
         {"findByStatusCod|O|STATUS_COD:string"},
         {},
         nullptr,
         nullptr},
    };
}

TEST_F(AlertTranscriptionTest, EntitiesMatchTheirDesign) {
    // The table is a temporary, but the range-for keeps it alive until the loop ends, so
    // references into it are good throughout the body.
    for (const auto& c : entityCases()) {
        const auto& m = c.meta;
        SCOPED_TRACE(m.className());
        // Read from the metadata and checked against clientOnly below: an entity either holds
        // pending changes or is client-only, never both or neither.
        const bool changeable = m.hasPendingState();
        EXPECT_EQ(m.className(), "SUP_MIRVO" + m.name());
        EXPECT_EQ(m.classId(), c.classId);
        std::string lowerName = m.name();
        // The cast to unsigned char is needed because tolower has undefined behaviour for negative
        // char values.
        for (char& ch : lowerName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The table name follows from the entity name, so the expected table has no field for it:
        // ALERT_ACTIVE gives mirvo_1_0_alert_active.
        EXPECT_EQ(m.table(), "mirvo_1_0_" + lowerName);
        EXPECT_EQ(m.group(), c.group);
        EXPECT_EQ(m.clientOnly(), !changeable);
        // Stops the test here if the key is missing, since the next lines index keys()[0].
        ASSERT_EQ(m.keys().size(), 1u);
        EXPECT_EQ(m.attribute(m.keys()[0]).name(), "surrogateKey");
        EXPECT_EQ(m.attribute(m.keys()[0]).generationScheme(), 1);

        const auto lines = split(c.attributes, '\n');
        // The loop indexes the metadata by line number, so the counts must agree first. A missing
        // attribute then ends the test with one clear message instead of a row of shifted
        // mismatches.
        ASSERT_EQ(m.attributes().size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Six fields: name, id, type, length, SQL type and column.
            // "INIT_DATE|479|date?|-1|date|f" is a nullable date with no length limit in column f.
            const auto f = split(lines[i], '|');
            const auto& a = m.attribute(static_cast<int>(i));
            SCOPED_TRACE(f.at(0));
            EXPECT_EQ(a.name(), f.at(0));
            EXPECT_EQ(a.id(), std::stoi(f.at(1)));
            EXPECT_EQ(a.dataType().name(), f.at(2));
            EXPECT_EQ(a.maxLength(), std::stoi(f.at(3)));
            EXPECT_EQ(a.sqlType(), f.at(4));
            // A "-" in the table stands for an empty column name, as with the lists, the parent
            // references and the Valid flags.
            EXPECT_EQ(a.column(), f.at(5) == "-" ? "" : f.at(5));
            // Nullability has no field of its own; it is derived from the '?' at the end of the
            // type. A list type ends in '*' and so must be reported as not nullable.
            EXPECT_EQ(a.nullable(), f.at(2).back() == '?');
            // The default is the text "null", for required attributes as well as nullable ones.
            EXPECT_EQ(a.defaultValue(), "null");
        }

        std::vector<std::string> names;
        for (const auto& op : m.operations()) names.push_back(op.name);
        // Compares complete lists, so a missing, an extra or a moved operation fails alike.
        EXPECT_EQ(names, split(c.operations, ','));
        // Kinds and parameters are checked for the model's own operations; the fixed ones are
        // covered by the name list above.
        for (const auto& line : c.kinds) transcription::expectOperation(m, line);

        EXPECT_EQ(transcription::indexLines(m), c.indexes);

        if (c.parent) {
            // A child entity has its parent reference as its one relationship. The assertion also
            // guards the [0] on the next line.
            ASSERT_EQ(m.relationships().size(), 1u);
            // Must stay a reference: the last check of this branch compares its address with the
            // metadata's cascade parent, and a copy would have another address.
            const auto& r = m.relationships()[0];
            EXPECT_FALSE(r.isList);
            EXPECT_EQ(m.attribute(r.attribute).name(), c.parent);
            // The child does not pass operations up to its parent; the cascade is declared on the
            // root's list side, checked in the other branch.
            EXPECT_EQ(r.cascade, "none");
            EXPECT_EQ(r.inverseAttribute, c.parentList);
            // Follows from the reference name: ALERTACTIVE1 gives ALERTACTIVE1FK, which is also
            // the attribute and the index that the table lists.
            EXPECT_EQ(r.foreignKeyName, std::string(c.parent) + "FK");
            EXPECT_TRUE(r.cascadeParent);
            EXPECT_EQ(m.cascadeParent(), &r);
        } else {
            // Roots and entities without relations come here. For the latter the loop has nothing
            // to do, and the count after it does the checking.
            for (const auto& r : m.relationships()) {
                SCOPED_TRACE(m.attribute(r.attribute).name());
                EXPECT_TRUE(r.isList);
                EXPECT_EQ(r.cascade, "save,create,update,delete");
                // The root's lists name the reference on the child side, so the two branches
                // together check both directions of a relation.
                EXPECT_EQ(r.inverseAttribute, m.name() == "ALERT_ACTIVE" ? "ALERTACTIVE1" : "NOTIFICATION1");
            }
            // Three lists for the alert (comments, responsibles, results), two for the notice
            // (comments, responsibles) and none for the others without a parent. A new root with
            // lists needs its own number here.
            EXPECT_EQ(m.relationships().size(), m.name() == "ALERT_ACTIVE" ? 3u : m.name() == "NOTIFICATION" ? 2u : 0u);
        }
    }
}

TEST_F(AlertTranscriptionTest, GroupsCarryTheirEntities) {
    const auto& groups = SUP_MIRVOMIRVODB::metaData().groups();
    // Finds a group's member list by name. An unknown group gives an empty list, so a misspelt
    // name fails the exact comparisons below instead of throwing.
    auto members = [&](const std::string& name) {
        for (const auto& [group, list] : groups)
            if (group == name) return list;
        return std::vector<std::string>{};
    };
    // The order of the members is part of the check, and so are the system entities listed after
    // the package's own, such as ChangeLogImpl and KeyGenerator.
    EXPECT_EQ(members("SyncGrpAlertActive"),
              (std::vector<std::string>{"A_ALERT_COMMENTS", "A_ALERT_RESPONSIBLE", "A_ALERT_RESULTS", "ALERT_ACTIVE",
                                        "ChangeLogImpl", "LogRecordImpl", "OperationReplay", "SISSubscription",
                                        "PackageProperties", "ALERT_ACTIVE_pull_pq", "KeyGenerator"}));
    EXPECT_EQ(members("SyncGrpActiveAlertsLoadCtrl"),
              (std::vector<std::string>{"ALERT_ACTIVE_LDCTRL", "ChangeLogImpl", "LogRecordImpl", "OperationReplay",
                                        "SISSubscription", "PackageProperties", "ALERT_ACTIVE_LDCTRL_pull_pq", "KeyGenerator"}));
    EXPECT_EQ(members("SyncGrpNotifData"),
              (std::vector<std::string>{"NOTIF_RESPONSIBLE", "NOTIFICATION", "NOTIF_COMMENTS", "ChangeLogImpl", "LogRecordImpl",
                                        "OperationReplay", "SISSubscription", "PackageProperties", "NOTIFICATION_pull_pq",
                                        "KeyGenerator"}));
    // Checks that the member names resolve to something in the database's metadata.
    // SyncGrpNotifLoadCtrl has no exact list above and is looked at here alone.
    for (const char* group : {"SyncGrpAlertActive", "SyncGrpActiveAlertsLoadCtrl", "SyncGrpNotifData", "SyncGrpNotifLoadCtrl"})
        for (const auto& member : members(group))
            EXPECT_TRUE(SUP_MIRVOMIRVODB::metaData().find(member)) << group << ": " << member;
}

TEST_F(AlertTranscriptionTest, FinderStatementsAreTheDesignsTexts) {
    using transcription::normalized;
    // The trace object is shared, so the level raised here outlives the finders called below; the
    // test sets it back to 0 at the end.
    auto& trace = mobile::Trace::shared();
    trace.setLevel(2);
    // The selected columns in metadata order. Attributes without a column are absent, and of the
    // two operation headers only the lengths are read. The text starts with a blank, so "select "
    // before it gives two blanks and "SELECT" gives one, which is how the list finders and the
    // single-row finder differ.
    const std::string alertCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p",x."q",x."r",x."pending",x."_pc",x."_rp",x."_rf",x."s",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_alert_active" x )";
    // The condition the alert finders share: a row is visible if it is pending, or if the matching
    // _os table has no row with the same key. The letter inside is the key's column, s here, and
    // changes from table to table.
    const std::string alertV =
        R"((((x."pending" = 1 or not exists (select x_os."s" from "mirvo_1_0_alert_active_os" x_os where x_os."s" = x."s")))))";
    // Unlike the alert's, this column list stops before the table name, because the finders write
    // FROM in capitals while the getter for a parent's lines writes it in lower case. Each case
    // adds its own spelling.
    const std::string commentCols =
        R"( x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."ALERTACTIVE1FK",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" )";
    // The same condition with the comment line's key column e and its own _os table.
    const std::string commentV =
        R"((((x."pending" = 1 or not exists (select x_os."e" from "mirvo_1_0_a_alert_comments_os" x_os where x_os."e" = x."e")))))";
    const std::string respCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."pending",x."_pc",x."_rp",x."_rf",x."ALERTACTIVE1FK",x."g",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" )";
    // The responsible's key sits in column g, as it has two more columns of its own than a comment
    // line.
    const std::string respV =
        R"((((x."pending" = 1 or not exists (select x_os."g" from "mirvo_1_0_a_alert_responsible_os" x_os where x_os."g" = x."g")))))";
    const std::string resultCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."pending",x."_pc",x."_rp",x."_rf",x."ALERTACTIVE1FK",x."h",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" )";
    // For results the key column is h; a letter copied from another table would compare the wrong
    // column.
    const std::string resultV =
        R"((((x."pending" = 1 or not exists (select x_os."h" from "mirvo_1_0_a_alert_results_os" x_os where x_os."h" = x."h")))))";
    // The same letters as for the alert's comment lines; the difference is the foreign key column,
    // which names the notice.
    const std::string notifCommentCols =
        R"( x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."NOTIFICATION1FK",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" )";
    const std::string notifCommentV =
        R"((((x."pending" = 1 or not exists (select x_os."e" from "mirvo_1_0_notif_comments_os" x_os where x_os."e" = x."e")))))";
    // Here the table name is part of the text again, since both notice finders below spell it the
    // same way.
    const std::string notifCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_notification" x )";
    const std::string notifV =
        R"((((x."pending" = 1 or not exists (select x_os."j" from "mirvo_1_0_notification_os" x_os where x_os."j" = x."j")))))";
    // Any value will do, because it is bound to the "?" and does not show in the statement. It is
    // optional because the getter's surrogateKey parameter is nullable.
    const std::optional<std::int64_t> fk = 1;
    // One value for all text parameters. No row has to match, since the statement is compared and
    // the result is thrown away.
    const std::string k = "K";
    // finder only labels the case in a failure message; call runs the finder, and sql is the exact
    // statement it must send.
    struct Case {
        const char* finder;
        std::function<void()> call;
        std::string sql;
    };
    // The statements are not uniform, and the differences are intended. Finders for lists write
    // "select" in lower case and those for one row "SELECT"; the entities without pending state
    // have no visibility condition. Alerts are sorted by column g, EXPIRY_DATE, latest first;
    // comment lines by b, IND; notices by f and g, CREA_DATE and CREA_TIME, oldest first.
    const Case cases[] = {
        {"ALERT_ACTIVE.findAll", [] { SUP_MIRVOALERT_ACTIVE::findAll(); }, "select " + alertCols + "where " + alertV},
        {"ALERT_ACTIVE.findByPriority", [&] { SUP_MIRVOALERT_ACTIVE::findByPriority(k); },
         "select " + alertCols + "WHERE " + alertV + R"( and ( x."e" = ?)  ORDER BY x."g" desc)"},
        {"ALERT_ACTIVE.findByBP", [&] { SUP_MIRVOALERT_ACTIVE::findByBP(k); },
         "select " + alertCols + "WHERE " + alertV + R"( and ( x."h" = ?)  ORDER BY x."g" desc)"},
        {"ALERT_ACTIVE.findByBpAndPriority", [&] { SUP_MIRVOALERT_ACTIVE::findByBpAndPriority(k, k); },
         "select " + alertCols + "WHERE " + alertV + R"( and ( x."h" = ? AND x."e" = ?)  ORDER BY x."g" desc)"},
        {"ALERT_ACTIVE.findByAlertId", [&] { SUP_MIRVOALERT_ACTIVE::findByAlertId(k); },
         "SELECT" + alertCols + "WHERE " + alertV + R"( and ( x."a" = ?))"},
        {"A_ALERT_COMMENTS.findAll", [] { SUP_MIRVOA_ALERT_COMMENTS::findAll(); },
         "select " + commentCols + R"(FROM "mirvo_1_0_a_alert_comments" x where )" + commentV},
        {"A_ALERT_COMMENTS.findByAlertId", [&] { SUP_MIRVOA_ALERT_COMMENTS::findByAlertId(k); },
         "select " + commentCols + R"(FROM "mirvo_1_0_a_alert_comments" x WHERE )" + commentV +
             R"( and ( x."c" = ?)  ORDER BY x."b")"},
        {"A_ALERT_COMMENTS.getALERTCOMMENTSs_for_ALERT_ACTIVE",
         [&] { SUP_MIRVOA_ALERT_COMMENTS::getALERTCOMMENTSs_for_ALERT_ACTIVE(fk); },
         "select " + commentCols + R"(from "mirvo_1_0_a_alert_comments" x where )" + commentV +
             R"( and ( x."ALERTACTIVE1FK"=?))"},
        {"A_ALERT_RESPONSIBLE.findAll", [] { SUP_MIRVOA_ALERT_RESPONSIBLE::findAll(); },
         "select " + respCols + R"(FROM "mirvo_1_0_a_alert_responsible" x where )" + respV},
        {"A_ALERT_RESPONSIBLE.getALERTRESPONSIBLEs_for_ALERT_ACTIVE",
         [&] { SUP_MIRVOA_ALERT_RESPONSIBLE::getALERTRESPONSIBLEs_for_ALERT_ACTIVE(fk); },
         "select " + respCols + R"(from "mirvo_1_0_a_alert_responsible" x where )" + respV + R"( and ( x."ALERTACTIVE1FK"=?))"},
        {"A_ALERT_RESULTS.findAll", [] { SUP_MIRVOA_ALERT_RESULTS::findAll(); },
         "select " + resultCols + R"(FROM "mirvo_1_0_a_alert_results" x where )" + resultV},
        {"A_ALERT_RESULTS.getALERTRESULTSs_for_ALERT_ACTIVE",
         [&] { SUP_MIRVOA_ALERT_RESULTS::getALERTRESULTSs_for_ALERT_ACTIVE(fk); },
         "select " + resultCols + R"(from "mirvo_1_0_a_alert_results" x where )" + resultV + R"( and ( x."ALERTACTIVE1FK"=?))"},
        {"ALERT_RESULT_CUST.findAll", [] { SUP_MIRVOALERT_RESULT_CUST::findAll(); },
         R"(select  x."a",x."b",x."c",x."d",x."e",x."f" FROM "mirvo_1_0_alert_result_cust" x)"},
        {"ALERT_RESULT_CUST.findByAlertType", [&] { SUP_MIRVOALERT_RESULT_CUST::findByAlertType(k); },
         R"(select  x."a",x."b",x."c",x."d",x."e",x."f" FROM "mirvo_1_0_alert_result_cust" x WHERE x."a" = ? ORDER BY x."b")"},
        {"ALERT_RESULT_CUST.findByAlertTypeAndResCode", [&] { SUP_MIRVOALERT_RESULT_CUST::findByAlertTypeAndResCode(k, k, k); },
         R"(SELECT x."a",x."b",x."c",x."d",x."e",x."f" FROM "mirvo_1_0_alert_result_cust" x WHERE x."a" = ? AND x."b" = ? AND x."c" = ?)"},
        {"ALERT_CAT_CUST.findAll", [] { SUP_MIRVOALERT_CAT_CUST::findAll(); },
         R"(select  x."a",x."b",x."c",x."d" FROM "mirvo_1_0_alert_cat_cust" x)"},
        {"ALERT_CAT_CUST.findByAlertType", [&] { SUP_MIRVOALERT_CAT_CUST::findByAlertType(k); },
         R"(select  x."a",x."b",x."c",x."d" FROM "mirvo_1_0_alert_cat_cust" x WHERE x."a" = ? ORDER BY x."b")"},
        {"ALERT_CAT_CUST.findByAlertTypeAndAlertCat", [&] { SUP_MIRVOALERT_CAT_CUST::findByAlertTypeAndAlertCat(k, k); },
         R"(SELECT x."a",x."b",x."c",x."d" FROM "mirvo_1_0_alert_cat_cust" x WHERE x."a" = ? AND x."b" = ?)"},
        {"ALERT_STATUS_CUST.findAll", [] { SUP_MIRVOALERT_STATUS_CUST::findAll(); },
         R"(select  x."a",x."b",x."c" FROM "mirvo_1_0_alert_status_cust" x)"},
        {"ALERT_STATUS_CUST.findByPrimaryKey", [&] { SUP_MIRVOALERT_STATUS_CUST::findByPrimaryKey(k); },
         R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_alert_status_cust" x WHERE x."a" = ?)"},
        {"CRMDORD_AUTH_CUST.findAll", [] { SUP_MIRVOCRMDORD_AUTH_CUST::findAll(); },
         R"(select  x."a",x."b",x."c",x."d",x."e" FROM "mirvo_1_0_crmdord_auth_cust" x)"},
        {"CRMDORD_AUTH_CUST.findByPrimaryKey", [&] { SUP_MIRVOCRMDORD_AUTH_CUST::findByPrimaryKey(k, k); },
         R"(SELECT x."a",x."b",x."c",x."d",x."e" FROM "mirvo_1_0_crmdord_auth_cust" x WHERE x."a" = ? AND x."b" = ?)"},
        {"ALERT_ACTIVE_LDCTRL.findAll", [] { SUP_MIRVOALERT_ACTIVE_LDCTRL::findAll(); },
         R"(select  x."a",x."b",x."c" FROM "mirvo_1_0_alert_active_ldctrl" x)"},
        // The notices' conditions are described, not quoted: these are the composed statements.
        {"NOTIFICATION.findAllOrderdByDate", [] { SUP_MIRVONOTIFICATION::findAllOrderdByDate(); },
         "select " + notifCols + "WHERE " + notifV + R"( and ( x."a" <> '')  ORDER BY x."f" ASC, x."g" ASC)"},
        {"NOTIFICATION.findByNotifId", [&] { SUP_MIRVONOTIFICATION::findByNotifId(k); },
         "SELECT" + notifCols + "WHERE " + notifV + R"( and ( x."a" = ?))"},
        {"NOTIF_COMMENTS.findByNotifAndTextId", [&] { SUP_MIRVONOTIF_COMMENTS::findByNotifAndTextId(k, k); },
         "select " + notifCommentCols + R"(FROM "mirvo_1_0_notif_comments" x WHERE )" + notifCommentV +
             R"( and ( x."c" = ? AND x."a" = ?)  ORDER BY x."b")"},
        {"NOTIF_COMMENTS.getNOTIFCOMMENTSs_for_NOTIFICATION",
         [&] { SUP_MIRVONOTIF_COMMENTS::getNOTIFCOMMENTSs_for_NOTIFICATION(fk); },
         "select " + notifCommentCols + R"(from "mirvo_1_0_notif_comments" x where )" + notifCommentV +
             R"( and ( x."NOTIFICATION1FK"=?))"},
        {"NOTIF_CAT_CUST.findByNotifTypeAndCat", [&] { SUP_MIRVONOTIF_CAT_CUST::findByNotifTypeAndCat(k, k); },
         R"(SELECT x."a",x."b",x."c",x."d" FROM "mirvo_1_0_notif_cat_cust" x WHERE x."a" = ? AND x."b" = ?)"},
        {"NOTIF_STATUS_CUST.findByStatusCod", [&] { SUP_MIRVONOTIF_STATUS_CUST::findByStatusCod(k); },
         R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_notif_status_cust" x WHERE x."a" = ?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finder);
        // Drops what earlier cases recorded, so the requests read below come from this finder.
        trace.clear();
        c.call();
        const auto requests = trace.requests();
        // A finder that sent nothing ends the test here; back() on an empty list would be
        // undefined behaviour.
        ASSERT_FALSE(requests.empty());
        // The last request is taken as the finder's own. This looser comparison goes first: if it
        // passes and the exact one below fails, the statement is right and the difference lies in
        // what normalized() evens out.
        EXPECT_EQ(normalized(requests.back().sql), normalized(c.sql));
        // The blanks the design quotes, too (two after "select" of a list, two before ORDER BY of a condition).
        EXPECT_EQ(requests.back().sql, c.sql);
    }
    // Returns the shared trace to level 0, so tests that run later do not inherit the recording.
    trace.setLevel(0);
}

}  // namespace FILE_LOCAL
}  // namespace
