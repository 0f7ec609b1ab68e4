// Transcription checks: the generated classes against the texts of the design (finder statements,
// attributes in order with ids, types and columns, operations, indexes, relations, class ids,
// tables and groups). Client and stand-in share the models, so a typo would agree with itself.
#include "PdvFixture.h"
#include "support/ChangeableTranscription.h"

#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "mobile/trace/Trace.h"

#include <cctype>
#include <functional>
#include <sstream>

using TranscriptionTest = PdvTest;

namespace {
namespace FILE_LOCAL {

// ---- entities: identity, attributes, operations, indexes ----

// The attributes every child of the root ends with, from its own ids.
std::string childTail(int parent, int cvp, int fk, int valid, int key, const char* keyColumn, int lengths) {
    // Fixes the parent entity name to "PDV" for all fourteen children. The integers are plain
    // ints, so two swapped ids still compile and show up as a mismatch. Note that the parent id
    // comes first although it is the higher one: in the address case the last own attribute is
    // 4604, the key 4605 and the parent 4606. The cvp, fk and valid ids also keep a fixed distance
    // in these cases, 11499, 11524 and 11528 for the address, which helps when checking a new
    // call.
    return transcription::childTail("PDV", parent, cvp, fk, valid, key, keyColumn, lengths);
}

// One class as the design describes it. The cases are filled by position, so a field added or
// moved here means touching every entry of entityCases. All values are typed in by hand rather
// than computed from the class, since a value read from the class would agree with itself.
struct EntityCase {
    // Bound to the object that the class's static metaData() returns, so that object has to
    // outlive the case. The relation checks compare addresses inside it, which works because
    // nothing here takes a copy of the metadata.
    const mobile::EntityMetaData& meta;
    // Typed again for nine of the classes in PackageRegistersTheClassesAndTheirGroup, where the
    // package is asked for the name behind the id. A changed id has to be changed in both places.
    int classId;
    // The finder statements spell this name again, together with a second one ending in _os for
    // the subquery, so a renamed table touches both tests.
    const char* table;
    // One line per attribute: name, id, type, length, column type, column. A question mark ends a
    // nullable type, an asterisk a list; -1 means no length, and a list has "-" for its column.
    // Text columns are four times as wide as the attribute, so length 10 gives varchar(40) and 241
    // gives varchar(964); the one-character pendingChange is char(1) instead. Column letters skip
    // k: after j comes l. Each line needs its closing \n, or it runs into the next one.
    std::string attributes;
    // "NAME|KIND|PARAM:TYPE,..." in order, before the fixed operations. KIND: L list finder, O one
    // finder, C create, U update, D delete.
    std::vector<std::string> operations;
    // Where a class has the one finder findByPrimaryKey, an index over the same attributes in the
    // same order stands here. Each child also has PDV1FK:PDV1FK, an index named like the one
    // attribute it covers; the root, having no parent, does not.
    std::vector<std::string> indexes;  // "NAME:ATTRIBUTE,..."
    // Also the switch between the two halves of the relation checks: null leads to the checks of
    // the root's own lists. The text is the root's attribute name, not the entity name, and the
    // two do not follow one pattern: OTHERDATA holds OTHER_DATA, CONTACTPERSONs holds
    // PDV_CONTACT_PERSON.
    const char* parentList;            // the root's list this child belongs to; null for the root
    std::vector<std::string> refused;
};

// The root and its fourteen children. The list is built at each call, so the metaData() calls run
// inside a test and not during static initialization. A new child needs an entry here, a list line
// among the root's attributes, the count of fourteen in the relation checks, its place in the
// group list and its statements in the finder test.
std::vector<EntityCase> entityCases() {
    // The root's attributes are written out to the end because childTail is for children: the root
    // has no PDV1 and no PDV1FK. Lines stand in attribute order, not id order: surrogateKey is
    // 700, between GA_LNAME and ORIGINSs by number, yet comes after the pending-change attributes.
    // In the child entries the neighbouring literals are joined by the compiler before the + is
    // applied, so the whole text is what childTail's string is appended to.
    return {
        {SUP_MIRVOPDV::metaData(),
         72,
         "mirvo_1_0_pdv",
         "PDV_KEY|692|string|10|varchar(40)|a\n"
         "USERID|693|string?|12|varchar(48)|b\n"
         "GC_USERID|694|string?|10|varchar(40)|c\n"
         "GC_FNAME|695|string?|40|varchar(160)|d\n"
         "GC_LNAME|696|string?|40|varchar(160)|e\n"
         "GA_USERID|697|string?|10|varchar(40)|f\n"
         "GA_FNAME|698|string?|40|varchar(160)|g\n"
         "GA_LNAME|699|string?|40|varchar(160)|h\n"
         "ORIGINSs|701|ORIGINS*|-1|LONG VARCHAR|-\n"
         "OTHERDATA|702|OTHER_DATA*|-1|LONG VARCHAR|-\n"
         "PDVADDRESSs|703|PDV_ADDRESS*|-1|LONG VARCHAR|-\n"
         "PDVCOMMENTs|704|PDV_COMMENT*|-1|LONG VARCHAR|-\n"
         "PDVCOMMCONDs|705|PDV_COMM_COND*|-1|LONG VARCHAR|-\n"
         "CONTACTPERSONs|706|PDV_CONTACT_PERSON*|-1|LONG VARCHAR|-\n"
         "PDVRESELLERs|707|PDV_RESELLER*|-1|LONG VARCHAR|-\n"
         "PDVVOLCATACUMs|708|PDV_VOLCAT_ACUM*|-1|LONG VARCHAR|-\n"
         "PDVVOLPOTCOMPs|709|PDV_VOL_POT_COMP*|-1|LONG VARCHAR|-\n"
         "PDVVOLPOTOWNs|710|PDV_VOL_POT_OWN*|-1|LONG VARCHAR|-\n"
         "REQUESTORs|711|REQUESTOR*|-1|LONG VARCHAR|-\n"
         "SEGMENTATIONs|712|SEGMENTATION*|-1|LONG VARCHAR|-\n"
         "SEGMENTATIONMULTILINEs|713|SEGMENTATION_MULTILINE*|-1|LONG VARCHAR|-\n"
         "STATUSs|714|STATUS*|-1|LONG VARCHAR|-\n"
         "pending|20001|boolean|-1|tinyint|pending\n"
         "pendingChange|20002|char|1|char(1)|_pc\n"
         "replayPending|20005|long|-1|decimal(20,0)|_rp\n"
         "replayFailure|20006|long|-1|decimal(20,0)|_rf\n"
         "cvpOperation|8432|bigString?|-1|long varchar|cvp_operation_header\n"
         "cvpOperationLobs|8433|bigString?|-1|long varchar|cvp_operation_lobs\n"
         "surrogateKey|700|long|-1|decimal(20,0)|i\n"
         "replayCounter|20004|long|-1|decimal(20,0)|_rc\n"
         "disableSubmit|20003|boolean|-1|tinyint|_ds\n"
         "cvpOperationLength|14914|long|-1|decimal(20,0)|cvpOperation_length\n"
         "cvpOperationLobsLength|14915|long|-1|decimal(20,0)|cvpOperationLobs_length\n",
         {"findAll|L|", "findByPrimaryKey|O|PDV_KEY:string", "LOAD_PDV_GEN_DATA|C|", "UPDATE_PDV_GEN_DATA|U|"},
         {"findByPrimaryKeyIndex:PDV_KEY"},
         nullptr,
         {"delete"}},
        {SUP_MIRVOPDV_ADDRESS::metaData(),
         79,
         "mirvo_1_0_pdv_address",
         "BP_NUMBER|4588|string|10|varchar(40)|a\n"
         "ADDRNUMBER|4589|string|10|varchar(40)|b\n"
         "STANDARDADDRESS|4590|string?|1|varchar(4)|c\n"
         "TEL_NUMBER|4591|string?|30|varchar(120)|d\n"
         "CITY|4592|string?|40|varchar(160)|e\n"
         "REGION|4593|string?|3|varchar(12)|f\n"
         "POSTAL_CODE|4594|string?|10|varchar(40)|g\n"
         "STREET|4595|string?|60|varchar(240)|h\n"
         "STREET_TYPE|4596|string?|2|varchar(8)|i\n"
         "NUMBER|4597|string?|10|varchar(40)|j\n"
         "STAIR|4598|string?|10|varchar(40)|l\n"
         "FLOOR|4599|string?|10|varchar(40)|m\n"
         "PORTAL|4600|string?|10|varchar(40)|n\n"
         "COUNTRY|4601|string?|3|varchar(12)|o\n"
         "LATITUDE|4602|decimal?|-1|decimal(28,8)|p\n"
         "LONGITUDE|4603|decimal?|-1|decimal(28,8)|q\n"
         "REGION_NAME|4604|string?|20|varchar(80)|r\n" +
             childTail(4606, 11499, 11524, 11528, 4605, "s", 15887),
         {"findByBP_NUMBER|L|BP_NUMBER:string", "LOAD_PDV_ADDRESS|C|", "getPDVADDRESSs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVADDRESSs",
         {"update", "delete"}},
        {SUP_MIRVOPDV_CONTACT_PERSON::metaData(),
         89,
         "mirvo_1_0_pdv_contact_person",
         "CP_NUMBER|4859|string|10|varchar(40)|a\n"
         "NAME_FIRST|4860|string?|40|varchar(160)|b\n"
         "NAME_LAST|4861|string?|40|varchar(160)|c\n"
         "CP_POSITION|4862|string?|20|varchar(80)|d\n"
         "TEL_NUMBER|4863|string?|30|varchar(120)|e\n"
         "EMAIL|4864|string?|241|varchar(964)|f\n"
         "MOB_NUMBER|4865|string?|30|varchar(120)|g\n"
         "BP_NUMBER|4866|string|10|varchar(40)|h\n" +
             childTail(4868, 11637, 11662, 11666, 4867, "i", 15935),
         {"findByBP_NUMBER|L|BP_NUMBER:string", "findByPrimaryKey|O|CP_NUMBER:string,BP_NUMBER:string",
          "LOAD_PDV_CONTACT_PERSON|C|", "CREATE_PDV_CONTACT_PERSON|C|", "DELETE_PDV_CONTACT_PERSON|D|",
          "UPDATE_PDV_CONTACT_PERSON|U|", "getCONTACTPERSONs_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:CP_NUMBER,BP_NUMBER", "PDV1FK:PDV1FK"},
         "CONTACTPERSONs",
         {}},
        {SUP_MIRVOPDV_COMMENT::metaData(),
         82,
         "mirvo_1_0_pdv_comment",
         "BP_NUMBER|4647|string|10|varchar(40)|a\n"
         "IND|4648|string|2|varchar(8)|b\n"
         "TEXT|4649|string?|132|varchar(528)|c\n" +
             childTail(4651, 11545, 11570, 11574, 4650, "d", 15903),
         {"findByBP_NUMBER|L|BP_NUMBER:string", "LOAD_PDV_COMMENTS|C|", "DELETE_PDV_COMMENT_FROM_CDB|D|",
          "UPSERT_PDV_COMMENT|C|IM_TEXT:string", "UPDATE_PDV_COMMENT|U|IM_TEXT:string",
          "getPDVCOMMENTs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVCOMMENTs",
         {"update"}},
        {SUP_MIRVOOTHER_DATA::metaData(),
         67,
         "mirvo_1_0_other_data",
         "PDV_KEY|4525|string|10|varchar(40)|a\n"
         "TEL_NUMBER|4526|string?|30|varchar(120)|b\n"
         "MOB_NUMBER|4527|string?|30|varchar(120)|c\n"
         "SMT_ADR|4528|string?|241|varchar(964)|d\n"
         "URL_WEB|4529|string?|132|varchar(528)|e\n"
         "REST_DAY|4530|string?|40|varchar(160)|f\n"
         "APERTURE_TIME|4531|string?|20|varchar(80)|g\n"
         "APERTURE_COMMENT|4532|string?|40|varchar(160)|h\n"
         "APERTURE_DATE_INI|4533|date?|-1|date|i\n"
         "APERTURE_DATE_FIN|4534|date?|-1|date|j\n"
         "TIPO_TEMPORALIDAD|4535|string?|1|varchar(4)|l\n" +
             childTail(4537, 11453, 11478, 11482, 4536, "m", 15871),
         {"findByPrimaryKey|O|PDV_KEY:string", "LOAD_PDV_OTHER_DATA|C|", "UPDATE_PDV_OTHER_DATA|U|",
          "getOTHERDATA_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:PDV_KEY", "PDV1FK:PDV1FK"},
         "OTHERDATA",
         {"delete"}},
        {SUP_MIRVOORIGINS::metaData(),
         66,
         "mirvo_1_0_origins",
         "PDV_KEY|4477|string|10|varchar(40)|a\n"
         "CLID|4478|string|6|varchar(24)|b\n"
         "DESC|4479|string?|40|varchar(160)|c\n"
         "BP_ID|4480|string|60|varchar(240)|d\n" +
             childTail(4482, 11407, 11432, 11436, 4481, "e", 15855),
         {"findByPDV_KEY|L|PDV_KEY:string", "findByBP_ID|L|BP_ID:string",
          "findByPrimaryKey|O|PDV_KEY:string,CLID:string,BP_ID:string", "findByPDV_KEY_CLID|L|PDV_KEY:string,CLID:string",
          "LOAD_PDV_ORIGINS|C|", "getORIGINSs_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:PDV_KEY,CLID,BP_ID", "findByPDV_KEY_CLIDIndex:PDV_KEY,CLID", "PDV1FK:PDV1FK"},
         "ORIGINSs",
         {"update", "delete"}},
        {SUP_MIRVOREQUESTOR::metaData(),
         149,
         "mirvo_1_0_requestor",
         "PDV_KEY|5177|string|10|varchar(40)|a\n"
         "REQUESTOR_COD|5178|string?|10|varchar(40)|b\n"
         "REQUESTOR_NAME|5179|string?|40|varchar(160)|c\n"
         "REQUESTOR_TAXTYPE|5180|string?|4|varchar(16)|d\n"
         "REQUESTOR_TAXNUM|5181|string?|20|varchar(80)|e\n" +
             childTail(5183, 11867, 11892, 11896, 5182, "f", 16015),
         {"findByPrimaryKey|O|PDV_KEY:string", "LOAD_PDV_REQUESTOR|C|", "getREQUESTORs_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:PDV_KEY", "PDV1FK:PDV1FK"},
         "REQUESTORs",
         {"update", "delete"}},
        {SUP_MIRVOSTATUS::metaData(),
         168,
         "mirvo_1_0_status",
         "PDV_KEY|5331|string|10|varchar(40)|a\n"
         "CREATION_DATE|5332|date?|-1|date|b\n"
         "LEAVING_DATE|5333|date?|-1|date|c\n"
         "REASON|5334|string?|20|varchar(80)|d\n"
         "ACTIVATIONSTS|5335|string?|20|varchar(80)|e\n" +
             childTail(5337, 12005, 12030, 12034, 5336, "f", 16063),
         {"findByPrimaryKey|O|PDV_KEY:string", "LOAD_PDV_STATUS|C|", "getSTATUSs_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:PDV_KEY", "PDV1FK:PDV1FK"},
         "STATUSs",
         {"update", "delete"}},
        {SUP_MIRVOPDV_RESELLER::metaData(),
         109,
         "mirvo_1_0_pdv_reseller",
         "PDV_KEY|4947|string|10|varchar(40)|a\n"
         "RESELLER_NAME|4948|string?|40|varchar(160)|b\n"
         "RESELLER_COD|4949|string|10|varchar(40)|c\n"
         "DISTRIB_PREFER|4950|string|1|varchar(4)|d\n" +
             childTail(4952, 11683, 11708, 11712, 4951, "e", 15951),
         {"LOAD_PDV_RESELLERS|C|", "UPDATE_RESELLER_PREF|U|", "getPDVRESELLERs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVRESELLERs",
         {"delete"}},
        // The six children of the volume, segmentation and condition objects that the root lists.
        {SUP_MIRVOPDV_VOL_POT_OWN::metaData(),
         114,
         "mirvo_1_0_pdv_vol_pot_own",
         "PDV_KEY|5105|string|10|varchar(40)|a\n"
         "TYPE|5106|string|1|varchar(4)|b\n"
         "CAT_PROP|5107|string|20|varchar(80)|c\n"
         "VOL|5108|decimal?|-1|decimal(28,8)|d\n" +
             childTail(5110, 11821, 11846, 11850, 5109, "e", 15999),
         {"findByPdvAndCat|O|pdv_key:string,cat_id:string,vol_type:string", "LOAD_PDV_VOLPOT_OWN|C|", "CREATE_PDV_VOLPOT_OWN|C|",
          "UPDATE_PDV_VOLPOT_OWN|U|", "DELETE_PDV_VOLPOT_OWN|D|", "getPDVVOLPOTOWNs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVVOLPOTOWNs",
         {}},
        {SUP_MIRVOPDV_VOL_POT_COMP::metaData(),
         113,
         "mirvo_1_0_pdv_vol_pot_comp",
         "PDV_KEY|5038|string|10|varchar(40)|a\n"
         "CAT_COMP_FORMAT|5039|string|20|varchar(80)|b\n"
         "CAT_COMP_MAT|5040|string|20|varchar(80)|c\n"
         "VOL|5041|decimal?|-1|decimal(28,8)|d\n" +
             childTail(5043, 11775, 11800, 11804, 5042, "e", 15983),
         {"LOAD_PDV_VOLPOT_COMP|C|", "DELETE_PDV_VOLPOT_COMP|D|", "CREATE_PDV_VOLPOT_COMP|C|", "UPDATE_PDV_VOLPOT_COMP|U|",
          "getPDVVOLPOTCOMPs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVVOLPOTCOMPs",
         {}},
        {SUP_MIRVOPDV_VOLCAT_ACUM::metaData(),
         112,
         "mirvo_1_0_pdv_volcat_acum",
         "PDV_KEY|4988|string|10|varchar(40)|a\n"
         "CATEGORY_ID|4989|string|20|varchar(80)|b\n"
         "MONTH_VOL_1|4990|decimal?|-1|decimal(28,8)|c\n"
         "MONTH_VOL_2|4991|decimal?|-1|decimal(28,8)|d\n"
         "MONTH_VOL_3|4992|decimal?|-1|decimal(28,8)|e\n"
         "MONTH_VOL_4|4993|decimal?|-1|decimal(28,8)|f\n"
         "MONTH_VOL_5|4994|decimal?|-1|decimal(28,8)|g\n"
         "MONTH_VOL_6|4995|decimal?|-1|decimal(28,8)|h\n"
         "MONTH_VOL_7|4996|decimal?|-1|decimal(28,8)|i\n"
         "MONTH_VOL_8|4997|decimal?|-1|decimal(28,8)|j\n"
         "MONTH_VOL_9|4998|decimal?|-1|decimal(28,8)|l\n"
         "MONTH_VOL_10|4999|decimal?|-1|decimal(28,8)|m\n"
         "MONTH_VOL_11|5000|decimal?|-1|decimal(28,8)|n\n"
         "MONTH_VOL_12|5001|decimal?|-1|decimal(28,8)|o\n" +
             childTail(5003, 11729, 11754, 11758, 5002, "p", 15967),
         {"LOAD_PDV_VOLCAT_ACUM|C|", "getPDVVOLCATACUMs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVVOLCATACUMs",
         {"update", "delete"}},
        {SUP_MIRVOSEGMENTATION::metaData(),
         164,
         "mirvo_1_0_segmentation",
         "PDV_KEY|5212|string|10|varchar(40)|a\n"
         "STSDORVIK|5213|string?|30|varchar(120)|b\n"
         "ZGC_SGNIVELIMG|5214|string|30|varchar(120)|c\n"
         "ZGC_TIPOESTAB|5215|string|30|varchar(120)|d\n"
         "ZGC_OPB|5216|string|30|varchar(120)|e\n"
         "ZGC_ZONA|5217|string|30|varchar(120)|f\n"
         "ZGC_PUBLICO|5218|string|30|varchar(120)|g\n"
         "ZGC_SUBCANAL|5219|string|30|varchar(120)|h\n"
         "ZGC_TIPO_TEMATICO|5220|string|30|varchar(120)|i\n" +
             childTail(5222, 11913, 11938, 11942, 5221, "j", 16031),
         {"findByPrimaryKey|O|PDV_KEY:string", "UPDATE_PDV_SEGMENTATION|U|", "LOAD_PDV_SEGMENTATION|C|",
          "getSEGMENTATIONs_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:PDV_KEY", "PDV1FK:PDV1FK"},
         "SEGMENTATIONs",
         {"delete"}},
        {SUP_MIRVOSEGMENTATION_MULTILINE::metaData(),
         165,
         "mirvo_1_0_segmentation_multiline",
         "PDV_KEY|5269|string|10|varchar(40)|a\n"
         "ATTRIB_NAME|5270|string|30|varchar(120)|b\n"
         "ATTRIB_VALUE|5271|string|30|varchar(120)|c\n" +
             childTail(5273, 11959, 11984, 11988, 5272, "d", 16047),
         {"findAll|L|", "findByPDV_KEY|L|PDV_KEY:string", "findByATTRIB_NAME|L|ATTRIB_NAME:string",
          "findByATTRIB_VALUE|L|ATTRIB_VALUE:string", "findByPrimaryKey|O|PDV_KEY:string,ATTRIB_NAME:string,ATTRIB_VALUE:string",
          "DELETE_PDV_SEGM_MULTILINE|D|", "CREATE_PDV_SEGM_MULTILINE|C|", "LOAD_PDV_SEGM_MULTILINE|C|",
          "getSEGMENTATIONMULTILINEs_for_PDV|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:PDV_KEY,ATTRIB_NAME,ATTRIB_VALUE", "PDV1FK:PDV1FK"},
         "SEGMENTATIONMULTILINEs",
         {"update"}},
        {SUP_MIRVOPDV_COMM_COND::metaData(),
         85,
         "mirvo_1_0_pdv_comm_cond",
         "PDV_KEY|4711|string|10|varchar(40)|a\n"
         "PRODUCT_ID|4712|string|40|varchar(160)|b\n"
         "COMMENTS|4713|string?|255|varchar(1020)|c\n"
         "DISCOUNT_TYPE|4714|string|2|varchar(8)|d\n"
         "DATE_INI|4715|date|-1|date|e\n"
         "DATE_FIN|4716|date?|-1|date|f\n"
         "DISCOUNT|4717|decimal?|-1|decimal(28,8)|g\n"
         "DISCOUNT_UNIT|4718|string?|3|varchar(12)|h\n"
         "TRESHOLD|4719|decimal?|-1|decimal(28,8)|i\n"
         "ORDER_CUANT|4720|decimal?|-1|decimal(28,8)|j\n"
         "ORDER_UNIT|4721|string?|3|varchar(12)|l\n"
         "STATUS|4722|string?|1|varchar(4)|m\n" +
             childTail(4724, 11591, 11616, 11620, 4723, "n", 15919),
         {"findActiveCondByPdv|L|PDV_KEY:string,DATE:date", "findInactiveCondByPdv|L|PDV_KEY:string,DATE:date",
          "LOAD_PDV_COMM_COND|C|", "ADD_PDV_COMM_COND|C|", "UPDATE_PDV_COMM_COND|U|", "INVALIDAETE_PDV_COMM_COND|U|",
          "DELETE_PDV_COMM_COND|D|", "getPDVCOMMCONDs_for_PDV|L|surrogateKey:long?"},
         {"PDV1FK:PDV1FK"},
         "PDVCOMMCONDs",
         {}},
    };
}

// ---- finder statements ----

using transcription::normalized;
using transcription::statementOf;

// Each class is first compared with its texts by the shared helper, then its relation is checked
// from both ends: the child's reference to the root and the root's list of that child. An ASSERT
// that fails here leaves the whole test, so the classes after it are not looked at in that run; an
// EXPECT lets the loop go on.
TEST_F(TranscriptionTest, EntitiesMatchTheirDesign) {
    for (const auto& c : entityCases()) {
        const auto& m = c.meta;
        // Puts the class name on every failure below, including those raised inside the shared
        // helper, whose own position in the source would not tell which of the fifteen classes was
        // at fault.
        SCOPED_TRACE(m.className());
        // The synchronization group is the same literal for all fifteen classes. The other side of
        // that membership, the names the group itself lists, is checked in
        // PackageRegistersTheClassesAndTheirGroup.
        transcription::expectChangeableClass(m, c.classId, c.table, "SyncGrpPdvData", c.attributes, c.operations, c.indexes);

        // Relations: the child's reference back to the root, the root's fourteen lists.
        if (c.parentList) {
            // Has to be an ASSERT: the next step takes element 0, which an empty list does not
            // have.
            ASSERT_EQ(m.relationships().size(), 1u);
            // A reference and not a copy, because the check of cascadeParent below compares the
            // address of this very element.
            const auto& r = m.relationships()[0];
            EXPECT_FALSE(r.isList);
            // The relation holds a handle to its attribute, which the metadata turns into the
            // attribute itself. PDV1 is the object reference; the stored key column PDV1FK is a
            // separate attribute, named by foreignKeyName.
            EXPECT_EQ(m.attribute(r.attribute).name(), "PDV1");
            // Relations name entities without the class prefix: "PDV", where the class is
            // SUP_MIRVOPDV.
            EXPECT_EQ(r.target, "PDV");
            // Cascading is declared at one end of the pair. The child's reference carries none,
            // while the root's list for the same child carries save, create, update and delete.
            EXPECT_EQ(r.cascade, "none");
            // Together with the lookup on the root below this closes the circle: the address names
            // PDVADDRESSs as its inverse, and the root's PDVADDRESSs must name PDV_ADDRESS as its
            // target.
            EXPECT_EQ(r.inverseAttribute, c.parentList);
            EXPECT_EQ(r.foreignKeyName, "PDV1FK");
            // The flag on the relation and the entity's own cascadeParent() have to agree. The
            // latter must point at the same element, so an equal copy held elsewhere would fail
            // the next check.
            EXPECT_TRUE(r.cascadeParent);
            EXPECT_EQ(m.cascadeParent(), &r);
            // Looked up by attribute name on the root. The result is a pointer that is null when
            // the root has no such list, hence the ASSERT before it is used.
            const auto* list = SUP_MIRVOPDV::metaData().relationship(c.parentList);
            ASSERT_TRUE(list);
            // Catches a list wired to the wrong child, which the child's own checks would miss:
            // they read the inverse name alone and not what stands behind it.
            EXPECT_EQ(list->target, m.name());
        } else {
            // One list for each child in entityCases. With the count fixed, a list added to the
            // root without a case of its own is noticed here, as the children's checks would pass
            // without it.
            ASSERT_EQ(m.relationships().size(), 14u);
            for (const auto& r : m.relationships()) {
                SCOPED_TRACE(m.attribute(r.attribute).name());
                EXPECT_TRUE(r.isList);
                // Compared as one text, so the order of the four words and the commas without
                // blanks count as well.
                EXPECT_EQ(r.cascade, "save,create,update,delete");
                // Every list has the same inverse, since each child calls its reference to the
                // root PDV1.
                EXPECT_EQ(r.inverseAttribute, "PDV1");
                // Ties the relation to the attribute's declared type: target ORIGINS must give the
                // type ORIGINS*, the same text that the root's attribute lines carry.
                EXPECT_EQ(m.attribute(r.attribute).dataType().name(), r.target + "*");
                // Asked of the attribute here, whereas the child's half asks the relation: two
                // members of the same name on different types.
                EXPECT_TRUE(m.attribute(r.attribute).cascadeParent());
            }
            // The four operations listed in the root's case plus the fixed ones that follow them,
            // which leaves 37 fixed. The number moves when either part grows.
            EXPECT_EQ(m.operations().size(), 41u);
        }
    }
}

// Tells a refusal from a failed attempt by the type of the exception. In these cases a generic
// update or delete is refused where entityCases lists no U or D operation without parameters. So
// the comment line refuses update although it has UPDATE_PDV_COMMENT, which needs IM_TEXT, and
// takes delete through DELETE_PDV_COMMENT_FROM_CDB. A class that gains or loses such an operation
// needs its list here changed too.
TEST_F(TranscriptionTest, RefusedGenericOperations) {
    // One object of each class, new and never stored: a refused operation raises before any check.
    const std::vector<std::pair<std::shared_ptr<mobile::ChangeableEntity>, std::vector<std::string>>> cases = {
        {SUP_MIRVOPDV::getInstance(), {"delete"}},
        {SUP_MIRVOPDV_ADDRESS::getInstance(), {"update", "delete"}},
        {SUP_MIRVOPDV_CONTACT_PERSON::getInstance(), {}},
        {SUP_MIRVOPDV_COMMENT::getInstance(), {"update"}},
        {SUP_MIRVOOTHER_DATA::getInstance(), {"delete"}},
        {SUP_MIRVOORIGINS::getInstance(), {"update", "delete"}},
        {SUP_MIRVOREQUESTOR::getInstance(), {"update", "delete"}},
        {SUP_MIRVOSTATUS::getInstance(), {"update", "delete"}},
        {SUP_MIRVOPDV_RESELLER::getInstance(), {"delete"}},
    };
    // Both operations run on the same object, one after the other, so the second also shows that
    // the first left it usable. Nothing is stored beforehand, which is why an operation that is
    // not refused still has to raise.
    for (const auto& [object, refused] : cases) {
        SCOPED_TRACE(object->metaData().className());
        // The braces hold plain character pointers. Making op a std::string turns the comparisons
        // below into comparisons of text and not of addresses.
        for (const std::string op : {"update", "delete"}) {
            // The expectation for this pair: true for "update" on an address, false for both
            // operations on a contact person, whose list is empty.
            const bool refuses = std::find(refused.begin(), refused.end(), op) != refused.end();
            // Three ways out: no exception, a refusal, or another persistence error. Handlers are
            // tried from the top, so the one for the refusal has to stay above the one for
            // PersistenceError, or a refusal that is also a persistence error would be taken for
            // an attempt. An exception of any other type leaves the test and fails it.
            try {
                if (op == "update")
                    object->update();
                else
                    object->delete_();
                // Reached when the call returned normally, which is wrong for both kinds of class.
                // The failure does not end the test, so the remaining operations and classes are
                // still tried.
                ADD_FAILURE() << op << " of a new object must raise";
            } catch (const mobile::UnsupportedOperationError&) {
                // Fails when the class should have tried the operation, as a contact person does
                // for update and delete.
                EXPECT_TRUE(refuses) << op << " refused";
            } catch (const mobile::PersistenceError&) {
                EXPECT_FALSE(refuses) << op << " must be refused, not tried";  // the row does not exist
            }
        }
        // Checked after both attempts: a refused or failed operation must not have turned the
        // object into a stored or deleted one.
        EXPECT_TRUE(object->isNew());
    }
}

// Runs each finder once and compares the SQL it sends with the text of the design. No row is
// delivered first, as the statement is the subject and not the result. Some statements are written
// out in full, the others are put together from a column list and a helper, so a slip in one of
// the lists shows up beside the full texts.
TEST_F(TranscriptionTest, FinderStatementsAreTheDesignsTexts) {
    // One trace object shared by all users, not one per test. The level raised here and the
    // requests collected would therefore be seen by whatever runs afterwards, and both are put
    // back at the end.
    auto& trace = mobile::Trace::shared();
    trace.setLevel(2);
    // Column lists follow the attribute order: own columns, pending state, key, counters, lengths.
    // The two long texts cvp_operation_header and cvp_operation_lobs are absent, with just their
    // length columns selected, and so are the root's lists, which have no column. The leading
    // blank matters where a list is joined directly to the word select. Children carry PDV1FK just
    // before their key; the root has none.
    const std::string pdvCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."pending",x."_pc",x."_rp",x."_rf",x."i",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Seventeen own columns, a to r without k, and the key in s. The key letter is the one to hand
    // to the helpers as their key argument.
    const std::string addressCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p",x."q",x."r",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."s",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // The business partner number is the last own column here, h, and not a as in most of the
    // other children. The finders over it therefore compare x."h".
    const std::string contactCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."i",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Three own columns and the key in d. A fourth own column would take the letter d and push the
    // key on, in this list, in the written-out statements and in the key argument.
    const std::string commentCols =
        R"( x."a",x."b",x."c",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."d",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Eleven own columns; the last one is l because k is skipped, and the key is m.
    const std::string otherCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."m",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // The same text as the four-column list further down, but a constant of its own, so a column
    // added to the origins is changed here without touching the distributors and volume lines.
    const std::string originsCols =
        R"( x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Shared while both classes have five own columns and the key in f. A column added to one of
    // them means giving it a list of its own.
    const std::string fiveCols =  // requestor and status
        R"( x."a",x."b",x."c",x."d",x."e",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."f",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Used by three classes whose fourth columns differ in meaning, a text for the distributors
    // and a decimal for the volume lines. The select list shows letters alone, so the types are
    // covered by the entity cases and not here.
    const std::string fourCols =  // distributors and the volume lines
        R"( x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Two key columns and then twelve months in c to o, again without k, which puts the key in p.
    const std::string acumCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."p",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Nine own columns with the key in j. The statements written out for this class repeat the
    // list, and the case marked "(columns)" checks this constant itself.
    const std::string segCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // The same text as the comment's list, held apart for the same reason as the origins: the two
    // classes can change independently.
    const std::string multiCols =
        R"( x."a",x."b",x."c",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."d",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
    // Twelve own columns and the key in n. It serves both the helper-built statements and those
    // joined by hand, where it follows the word select directly and relies on its leading blank.
    const std::string condCols =
        R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."n",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";

    // The value is of no account: the statements carry a question mark for each parameter, so it
    // never appears in the compared text. The lambdas below hold it, fk and day by reference,
    // which is valid because they are called within this test.
    const std::string k = "K";
    // Optional because the child finders declare their parameter as nullable, long? in the
    // operation lists.
    const std::optional<std::int64_t> fk = 1;
    const mobile::Date day(2026, 12, 17);
    // A finder call with the statement expected of it. The call takes no arguments and returns
    // nothing, so finders with different parameters and result types fit in one table.
    struct Case {
        // A label for failure messages; nothing is looked up by it. That is why it may carry an
        // addition such as "(columns)".
        const char* finder;
        std::function<void()> call;
        // A std::string, as most entries are put together at run time from the lists above.
        std::string sql;
    };
    // A short name for the helper, taking column list, table and key column. The key is needed for
    // the subquery on the _os table: in the full statements a row passes when it is pending or
    // when that table has no row with its key.
    const auto all = transcription::selectAll;
    // The first argument is the leading word as the design writes it: select for list finders,
    // SELECT for those returning one object. The last is the finder's own condition. Its order is
    // that of the finder's parameters and not of the letters: findByPdvAndCat takes point of sale,
    // category and type, hence a, c, b.
    const auto where = transcription::selectWhere;
    // The key passed here is the child's own key column, for the subquery, and not the foreign
    // key, which is the same for every child and fixed in the body. Passing "PDV1FK" as key would
    // yield a subquery on the wrong column.
    auto children = [](const std::string& cols, const std::string& table, const std::string& key) {
        return transcription::selectChildren(cols, table, key, "PDV1FK");
    };
    // The two condition finders deserve care. With the day 2026-12-17, a row ending that day is
    // active, one ending the day before is inactive, and one with status F is active whatever its
    // end date. In SQL a comparison with null is not true, so a row without an end date is found
    // by the active finder if its status is F and otherwise by neither. The findAll(0, 1) entries
    // expect a text built without those two numbers, so they must not show in the statement.
    const Case cases[] =
        {
            // Root.
            {"PDV.findAll", [] { SUP_MIRVOPDV::findAll(); },
             R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."pending",x."_pc",x."_rp",x."_rf",x."i",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv" x where (((x."pending" = 1 or not exists (select x_os."i" from "mirvo_1_0_pdv_os" x_os where x_os."i" = x."i")))))"},
            {"PDV.findByPrimaryKey", [&] { SUP_MIRVOPDV::findByPrimaryKey(k); },
             R"(SELECT x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."pending",x."_pc",x."_rp",x."_rf",x."i",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv" x WHERE (((x."pending" = 1 or not exists (select x_os."i" from "mirvo_1_0_pdv_os" x_os where x_os."i" = x."i")))) and ( x."a" = ?))"},
            {"PDV.findAll (columns)", [] { SUP_MIRVOPDV::findAll(0, 1); }, all(pdvCols, "mirvo_1_0_pdv", "i")},
            // Addresses.
            {"PDV_ADDRESS.findAll", [] { SUP_MIRVOPDV_ADDRESS::findAll(); }, all(addressCols, "mirvo_1_0_pdv_address", "s")},
            {"PDV_ADDRESS.findByBP_NUMBER", [&] { SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(k); },
             where("select", addressCols, "mirvo_1_0_pdv_address", "s", "x.\"a\" = ?")},
            {"PDV_ADDRESS.getPDVADDRESSs_for_PDV", [&] { SUP_MIRVOPDV_ADDRESS::getPDVADDRESSs_for_PDV(fk); },
             children(addressCols, "mirvo_1_0_pdv_address", "s")},
            // Contact persons.
            {"PDV_CONTACT_PERSON.findByPrimaryKey", [&] { SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey(k, k); },
             R"(SELECT x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."i",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_contact_person" x WHERE (((x."pending" = 1 or not exists (select x_os."i" from "mirvo_1_0_pdv_contact_person_os" x_os where x_os."i" = x."i")))) and ( x."a" = ? AND x."h" = ?))"},
            {"PDV_CONTACT_PERSON.findAll", [] { SUP_MIRVOPDV_CONTACT_PERSON::findAll(); },
             all(contactCols, "mirvo_1_0_pdv_contact_person", "i")},
            {"PDV_CONTACT_PERSON.findByBP_NUMBER", [&] { SUP_MIRVOPDV_CONTACT_PERSON::findByBP_NUMBER(k); },
             where("select", contactCols, "mirvo_1_0_pdv_contact_person", "i", "x.\"h\" = ?")},
            {"PDV_CONTACT_PERSON.getCONTACTPERSONs_for_PDV", [&] { SUP_MIRVOPDV_CONTACT_PERSON::getCONTACTPERSONs_for_PDV(fk); },
             children(contactCols, "mirvo_1_0_pdv_contact_person", "i")},
            // Comments: the three texts as quoted.
            {"PDV_COMMENT.findAll", [] { SUP_MIRVOPDV_COMMENT::findAll(); },
             R"(select x."a",x."b",x."c",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."d",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_comment" x where (((x."pending" = 1 or not exists (select x_os."d" from "mirvo_1_0_pdv_comment_os" x_os where x_os."d" = x."d")))))"},
            {"PDV_COMMENT.findByBP_NUMBER", [&] { SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(k); },
             R"(select x."a",x."b",x."c",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."d",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_comment" x WHERE (((x."pending" = 1 or not exists (select x_os."d" from "mirvo_1_0_pdv_comment_os" x_os where x_os."d" = x."d")))) and ( x."a" = ?)  ORDER BY x."b")"},
            {"PDV_COMMENT.getPDVCOMMENTs_for_PDV", [&] { SUP_MIRVOPDV_COMMENT::getPDVCOMMENTs_for_PDV(fk); },
             R"(select x."a",x."b",x."c",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."d",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" from "mirvo_1_0_pdv_comment" x where (((x."pending" = 1 or not exists (select x_os."d" from "mirvo_1_0_pdv_comment_os" x_os where x_os."d" = x."d")))) and ( x."PDV1FK"=?))"},
            {"PDV_COMMENT (columns)", [&] { SUP_MIRVOPDV_COMMENT::findAll(0, 1); },
             all(commentCols, "mirvo_1_0_pdv_comment", "d")},
            // Other data.
            {"OTHER_DATA.findAll", [] { SUP_MIRVOOTHER_DATA::findAll(); }, all(otherCols, "mirvo_1_0_other_data", "m")},
            {"OTHER_DATA.findByPrimaryKey", [&] { SUP_MIRVOOTHER_DATA::findByPrimaryKey(k); },
             where("SELECT", otherCols, "mirvo_1_0_other_data", "m", "x.\"a\" = ?")},
            {"OTHER_DATA.getOTHERDATA_for_PDV", [&] { SUP_MIRVOOTHER_DATA::getOTHERDATA_for_PDV(fk); },
             children(otherCols, "mirvo_1_0_other_data", "m")},
            // Origins.
            {"ORIGINS.findAll", [] { SUP_MIRVOORIGINS::findAll(); }, all(originsCols, "mirvo_1_0_origins", "e")},
            {"ORIGINS.findByPDV_KEY", [&] { SUP_MIRVOORIGINS::findByPDV_KEY(k); },
             where("select", originsCols, "mirvo_1_0_origins", "e", "x.\"a\" = ?")},
            {"ORIGINS.findByBP_ID", [&] { SUP_MIRVOORIGINS::findByBP_ID(k); },
             where("select", originsCols, "mirvo_1_0_origins", "e", "x.\"d\" = ?")},
            {"ORIGINS.findByPrimaryKey", [&] { SUP_MIRVOORIGINS::findByPrimaryKey(k, k, k); },
             where("SELECT", originsCols, "mirvo_1_0_origins", "e", "x.\"a\" = ? AND x.\"b\" = ? AND x.\"d\" = ?")},
            {"ORIGINS.findByPDV_KEY_CLID", [&] { SUP_MIRVOORIGINS::findByPDV_KEY_CLID(k, k); },
             where("select", originsCols, "mirvo_1_0_origins", "e", "x.\"a\" = ? AND x.\"b\" = ?")},
            {"ORIGINS.getORIGINSs_for_PDV", [&] { SUP_MIRVOORIGINS::getORIGINSs_for_PDV(fk); },
             children(originsCols, "mirvo_1_0_origins", "e")},
            // Requestors and status.
            {"REQUESTOR.findByPrimaryKey",
             [&] { SUP_MIRVOREQUESTOR::findByPrimaryKey(k); }, R"(SELECT x."a",x."b",x."c",x."d",x."e",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."f",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_requestor" x WHERE (((x."pending" = 1 or not exists (select x_os."f" from "mirvo_1_0_requestor_os" x_os where x_os."f" = x."f")))) and ( x."a" = ?))"},
            {"REQUESTOR.findAll", [] { SUP_MIRVOREQUESTOR::findAll(); }, all(fiveCols, "mirvo_1_0_requestor", "f")},
            {"REQUESTOR.getREQUESTORs_for_PDV", [&] { SUP_MIRVOREQUESTOR::getREQUESTORs_for_PDV(fk); },
             children(fiveCols, "mirvo_1_0_requestor", "f")},
            {"STATUS.findByPrimaryKey", [&] { SUP_MIRVOSTATUS::findByPrimaryKey(k); },
             R"(SELECT x."a",x."b",x."c",x."d",x."e",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."f",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_status" x WHERE (((x."pending" = 1 or not exists (select x_os."f" from "mirvo_1_0_status_os" x_os where x_os."f" = x."f")))) and ( x."a" = ?))"},
            {"STATUS.findAll", [] { SUP_MIRVOSTATUS::findAll(); }, all(fiveCols, "mirvo_1_0_status", "f")},
            {"STATUS.getSTATUSs_for_PDV", [&] { SUP_MIRVOSTATUS::getSTATUSs_for_PDV(fk); },
             children(fiveCols, "mirvo_1_0_status", "f")},
            // Distributors.
            {"PDV_RESELLER.findAll", [] { SUP_MIRVOPDV_RESELLER::findAll(); },
             R"(select x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_reseller" x where (((x."pending" = 1 or not exists (select x_os."e" from "mirvo_1_0_pdv_reseller_os" x_os where x_os."e" = x."e")))))"},
            {"PDV_RESELLER.getPDVRESELLERs_for_PDV", [&] { SUP_MIRVOPDV_RESELLER::getPDVRESELLERs_for_PDV(fk); },
             children(fourCols, "mirvo_1_0_pdv_reseller", "e")},
            // The six children of the volume, segmentation and condition objects.
            {"PDV_VOL_POT_OWN.findAll", [] { SUP_MIRVOPDV_VOL_POT_OWN::findAll(); },
             all(fourCols, "mirvo_1_0_pdv_vol_pot_own", "e")},
            {"PDV_VOL_POT_OWN.findByPdvAndCat", [&] { SUP_MIRVOPDV_VOL_POT_OWN::findByPdvAndCat(k, k, k); },
             where("SELECT", fourCols, "mirvo_1_0_pdv_vol_pot_own", "e", "x.\"a\" = ? AND x.\"c\" = ? AND x.\"b\" = ?")},
            {"PDV_VOL_POT_OWN.getPDVVOLPOTOWNs_for_PDV", [&] { SUP_MIRVOPDV_VOL_POT_OWN::getPDVVOLPOTOWNs_for_PDV(fk); },
             children(fourCols, "mirvo_1_0_pdv_vol_pot_own", "e")},
            {"PDV_VOL_POT_COMP.findAll", [] { SUP_MIRVOPDV_VOL_POT_COMP::findAll(); },
             all(fourCols, "mirvo_1_0_pdv_vol_pot_comp", "e")},
            {"PDV_VOL_POT_COMP.getPDVVOLPOTCOMPs_for_PDV", [&] { SUP_MIRVOPDV_VOL_POT_COMP::getPDVVOLPOTCOMPs_for_PDV(fk); },
             children(fourCols, "mirvo_1_0_pdv_vol_pot_comp", "e")},
            {"PDV_VOLCAT_ACUM.findAll", [] { SUP_MIRVOPDV_VOLCAT_ACUM::findAll(); },
             all(acumCols, "mirvo_1_0_pdv_volcat_acum", "p")},
            {"PDV_VOLCAT_ACUM.getPDVVOLCATACUMs_for_PDV", [&] { SUP_MIRVOPDV_VOLCAT_ACUM::getPDVVOLCATACUMs_for_PDV(fk); },
             children(acumCols, "mirvo_1_0_pdv_volcat_acum", "p")},
            {"SEGMENTATION.findAll", [] { SUP_MIRVOSEGMENTATION::findAll(); },
             R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_segmentation" x where (((x."pending" = 1 or not exists (select x_os."j" from "mirvo_1_0_segmentation_os" x_os where x_os."j" = x."j")))))"},
            {"SEGMENTATION.findByPrimaryKey", [&] { SUP_MIRVOSEGMENTATION::findByPrimaryKey(k); },
             R"(SELECT x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_segmentation" x WHERE (((x."pending" = 1 or not exists (select x_os."j" from "mirvo_1_0_segmentation_os" x_os where x_os."j" = x."j")))) and ( x."a" = ?))"},
            {"SEGMENTATION.getSEGMENTATIONs_for_PDV", [&] { SUP_MIRVOSEGMENTATION::getSEGMENTATIONs_for_PDV(fk); },
             R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."PDV1FK",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" from "mirvo_1_0_segmentation" x where (((x."pending" = 1 or not exists (select x_os."j" from "mirvo_1_0_segmentation_os" x_os where x_os."j" = x."j")))) and ( x."PDV1FK"=?))"},
            {"SEGMENTATION (columns)", [] { SUP_MIRVOSEGMENTATION::findAll(0, 1); }, all(segCols, "mirvo_1_0_segmentation", "j")},
            {"SEGMENTATION_MULTILINE.findAll", [] { SUP_MIRVOSEGMENTATION_MULTILINE::findAll(); },
             all(multiCols, "mirvo_1_0_segmentation_multiline", "d")},
            {"SEGMENTATION_MULTILINE.findByPDV_KEY", [&] { SUP_MIRVOSEGMENTATION_MULTILINE::findByPDV_KEY(k); },
             where("select", multiCols, "mirvo_1_0_segmentation_multiline", "d", "x.\"a\" = ?")},
            {"SEGMENTATION_MULTILINE.findByATTRIB_NAME", [&] { SUP_MIRVOSEGMENTATION_MULTILINE::findByATTRIB_NAME(k); },
             where("select", multiCols, "mirvo_1_0_segmentation_multiline", "d", "x.\"b\" = ?")},
            {"SEGMENTATION_MULTILINE.findByATTRIB_VALUE", [&] { SUP_MIRVOSEGMENTATION_MULTILINE::findByATTRIB_VALUE(k); },
             where("select", multiCols, "mirvo_1_0_segmentation_multiline", "d", "x.\"c\" = ?")},
            {"SEGMENTATION_MULTILINE.findByPrimaryKey", [&] { SUP_MIRVOSEGMENTATION_MULTILINE::findByPrimaryKey(k, k, k); },
             where("SELECT", multiCols, "mirvo_1_0_segmentation_multiline", "d", "x.\"a\" = ? AND x.\"b\" = ? AND x.\"c\" = ?")},
            {"SEGMENTATION_MULTILINE.getSEGMENTATIONMULTILINEs_for_PDV",
             [&] { SUP_MIRVOSEGMENTATION_MULTILINE::getSEGMENTATIONMULTILINEs_for_PDV(fk); },
             children(multiCols, "mirvo_1_0_segmentation_multiline", "d")},
            {"PDV_COMM_COND.findActiveCondByPdv", [&] { SUP_MIRVOPDV_COMM_COND::findActiveCondByPdv(k, day); },
             "select" + condCols +
                 R"( FROM "mirvo_1_0_pdv_comm_cond" x WHERE (((x."pending" = 1 or not exists (select x_os."n" from "mirvo_1_0_pdv_comm_cond_os" x_os where x_os."n" = x."n")))) and ( x."a" = ? AND ( x."f" >= ? OR x."m" = 'F' )))"},
            {"PDV_COMM_COND.findInactiveCondByPdv", [&] { SUP_MIRVOPDV_COMM_COND::findInactiveCondByPdv(k, day); },
             where("select", condCols, "mirvo_1_0_pdv_comm_cond", "n", "x.\"a\" = ? AND x.\"f\" < ? AND x.\"m\" <> 'F'")},
            {"PDV_COMM_COND.getPDVCOMMCONDs_for_PDV", [&] { SUP_MIRVOPDV_COMM_COND::getPDVCOMMCONDs_for_PDV(fk); },
             R"(select)" + condCols +
                 R"( from "mirvo_1_0_pdv_comm_cond" x where (((x."pending" = 1 or not exists (select x_os."n" from "mirvo_1_0_pdv_comm_cond_os" x_os where x_os."n" = x."n")))) and ( x."PDV1FK"=?))"},
            {"PDV_COMM_COND.findAll", [] { SUP_MIRVOPDV_COMM_COND::findAll(); }, all(condCols, "mirvo_1_0_pdv_comm_cond", "n")},
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finder);
        // Both sides go through the same normalizing, so a difference counts if it survives that
        // step. An EXPECT, so one wrong statement does not hide the ones after it.
        EXPECT_EQ(normalized(statementOf(c.call)), normalized(c.sql));
    }
    // The trace names each request after its class and finder.
    trace.clear();
    // The trace was cleared just before, so the single request expected next can come from this
    // call alone. It also shows that one finder call makes one request, not one per parameter.
    SUP_MIRVOORIGINS::findByPDV_KEY_CLID(k, "ZDOR");
    ASSERT_EQ(trace.requests().size(), 1u);
    // The trace uses the full class name with its prefix, unlike the relations and the group
    // lists, which use the bare entity name.
    EXPECT_EQ(trace.requests()[0].className, "SUP_MIRVOORIGINS");
    EXPECT_EQ(trace.requests()[0].functionName, "findByPDV_KEY_CLID");
    // Back to level 0 first and then emptied, so that later tests start without this test's level
    // or its requests.
    trace.setLevel(0);
    trace.clear();
}

// Looks from the package's side at what EntitiesMatchTheirDesign checks on the classes: id to
// class name, table to entity name, and the order of the synchronization group. A class can be
// right in itself and still be registered under a wrong id or missing from its group.
TEST_F(TranscriptionTest, PackageRegistersTheClassesAndTheirGroup) {
    const auto& package = SUP_MIRVOMIRVODB::metaData();
    // The root and the eight children that RefusedGenericOperations also covers; the ids repeat
    // those of entityCases.
    const std::pair<int, const char*> ids[] = {
        {72, "SUP_MIRVOPDV"},           {66, "SUP_MIRVOORIGINS"},     {67, "SUP_MIRVOOTHER_DATA"},
        {79, "SUP_MIRVOPDV_ADDRESS"},   {82, "SUP_MIRVOPDV_COMMENT"}, {89, "SUP_MIRVOPDV_CONTACT_PERSON"},
        {109, "SUP_MIRVOPDV_RESELLER"}, {149, "SUP_MIRVOREQUESTOR"},  {168, "SUP_MIRVOSTATUS"}};
    // The id leads to the class name with prefix, while the table map below leads to the bare
    // entity name. The conversion to std::string makes this a comparison of text.
    for (const auto& [id, name] : ids) EXPECT_EQ(package.entityName(id), std::string(name));
    // A copy, taken with plain auto, so the lookups with [] below work on a local object. A table
    // that is not registered then gives an empty name and a readable mismatch instead of an
    // exception, and the package is left as it was.
    auto tables = package.tableMap();
    EXPECT_EQ(tables["mirvo_1_0_pdv"], "PDV");
    EXPECT_EQ(tables["mirvo_1_0_other_data"], "OTHER_DATA");
    // The point-of-sale group lists the root and its children (after the head list) in its order.
    auto group =
        std::find_if(package.groups().begin(), package.groups().end(), [](const auto& g) { return g.first == "SyncGrpPdvData"; });
    // The group is dereferenced next, so a missing one has to end the test here.
    ASSERT_NE(group, package.groups().end());
    // Sixteen names: the head list, the root and its fourteen children. The group must hold at
    // least that many for this range to be valid; names after the sixteenth are not compared.
    const std::vector<std::string> entities(group->second.begin(), group->second.begin() + 16);
    // Compared in order, not as a set. The root stands fourteenth, after most of its children,
    // with the comments and contact persons following it, so sorting or regrouping the list breaks
    // this check.
    EXPECT_EQ(entities, (std::vector<std::string>{"PDV_HEAD", "SEGMENTATION_MULTILINE", "ORIGINS", "PDV_VOL_POT_COMP",
                                                  "OTHER_DATA", "PDV_VOL_POT_OWN", "PDV_COMM_COND", "STATUS", "PDV_ADDRESS",
                                                  "PDV_RESELLER", "PDV_VOLCAT_ACUM", "SEGMENTATION", "REQUESTOR", "PDV",
                                                  "PDV_COMMENT", "PDV_CONTACT_PERSON"}));
}

}  // namespace FILE_LOCAL
}  // namespace
