// The synchronization companions of every synchronized entity with a model so far, against the ids,
// class ids, tables, types, defaults, operations and statements their Parts give. The ids are written
// out here, not derived from the model's base id, so that a wrong base shows.
#include "support/TempDir.h"
#include "support/Transcription.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ_LDCTRL.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOALERT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_LDCTRL.h"
#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMMT_RAPPEL.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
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
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_LDCTRL.h"
#include "SUP_MIRVOROUTES_JOQ.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_LDCTRL.h"
#include "mobile/companion/SynchronizationParameters.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/trace/Trace.h"

#include <functional>

using transcription::Attr;
using transcription::normalized;

namespace {
namespace FILE_LOCAL {

// One row of expectations, filled by position in cases(). The ids are neighbours of the same
// integer type, so two swapped fields still compile and show up only as a failed check. The order
// of the fields is therefore part of the data: a new field belongs at the same place in every row.
struct Companions {
    const mobile::PackageMetaData& (*package)();
    const char* entity;
    // Used unchanged as the attribute name on the subscription and on the synchronization
    // parameters, with "UserDefined" added for the flag, and with "Param" added for the pull
    // query's attribute and column.
    const char* parameter;  // SyncpUserid, pUserId
    // Declared length of the parameter. The subscription's type uses it as it is and the two
    // stored companions use four times as much: 12 gives varchar(12) and varchar(48), 75 gives
    // varchar(75) and varchar(300). The length reported by the metadata stays the plain number in
    // all three.
    int length;
    // True where the parameter's default is the empty text, false where it is the text null. It
    // applies to the synchronization parameters and to the pull query alike.
    bool emptyDefaults;
    // Expected isStatic() of refresh, _pk and save on the synchronization parameters. It is true
    // in the joq00 rows and false in the mirvo and cmkt rows.
    bool staticParameterOperations;
    std::int32_t subscription;                              // the subscription's attribute
    // userSp stands before sizeSp here, following the ids, while the metadata lists size_sp before
    // user_sp. For PDV_HEAD that makes user_sp 6838 and size_sp 6839; swapping the two would go
    // unnoticed by the compiler.
    std::int32_t parametersClass, u, flag, userSp, sizeSp;  // the synchronization parameters
    // id has the lowest number of the pull query's attributes although the metadata lists it last.
    // For PDV_HEAD they are id 6848, username 6849, remoteId 6850 and the parameter 6853, so the
    // parameter does not follow remoteId directly.
    std::int32_t pullClass, id, username, remoteId, param;  // the pull query
    // The finders are static members of a different class in each row, so they are wrapped as
    // calls without arguments or result. That lets one loop run them for all rows.
    std::function<void()> findAll, findSub;
};

// Expands to two initializers, so it fills findAll and findSub together and has to stay last in a
// row. The results are dropped and "U" and "V" are arbitrary, since the test that calls these
// looks at the statement text and not at the rows found.
#define PULL_FINDERS(cls) [] { cls::findAll(); }, [] { cls::findSub(std::string("U"), std::string("V")); }

// The rows hold the address of this function and of the two below, not the metadata itself. The
// metadata is fetched when a test calls c.package(), and the rows stay short.
const mobile::PackageMetaData& mirvo() { return SUP_MIRVOMIRVODB::metaData(); }
const mobile::PackageMetaData& joq00() { return SUP_JOQ00JOQ00DB::metaData(); }
const mobile::PackageMetaData& cmkt() { return SUP_CMKTCMKTDB::metaData(); }

// Both tests walk this one list, so a row added here is checked for its metadata and also has its
// finders run against a created database. The package in the row has to be the one that registers
// the entity, because the companions are looked up by name in it.
const std::vector<Companions>& cases() {
    // Built on the first call and kept for the rest of the process, which is why the function can
    // return a reference and the loops can hold references to the rows.
    static const std::vector<Companions> all = {
        {mirvo, "PDV_HEAD", "SyncpUserid", 12, false, false, 6834, 204, 6836, 6837, 6838, 6839, 99, 6848, 6849, 6850, 6853,
         PULL_FINDERS(SUP_MIRVOPDV_HEAD_pull_pq)},
        {mirvo, "PDV_HEAD_EXT", "SyncpUserid", 12, true, false, 6871, 205, 6873, 6874, 6875, 6876, 96, 6885, 6886, 6887, 6890,
         PULL_FINDERS(SUP_MIRVOPDV_HEAD_EXT_pull_pq)},
        {mirvo, "PDV_HEAD_LDCTRL", "SyncpUserid", 12, false, false, 6908, 206, 6910, 6911, 6912, 6913, 98, 6922, 6923, 6924, 6927,
         PULL_FINDERS(SUP_MIRVOPDV_HEAD_LDCTRL_pull_pq)},
        {mirvo, "PDV_LDCTRL", "SyncpUserid", 12, false, false, 6982, 208, 6984, 6985, 6986, 6987, 103, 6996, 6997, 6998, 7001,
         PULL_FINDERS(SUP_MIRVOPDV_LDCTRL_pull_pq)},
        {mirvo, "PDV", "SyncpUserid", 12, false, false, 6094, 184, 6096, 6097, 6098, 6099, 147, 6108, 6109, 6110, 6113,
         PULL_FINDERS(SUP_MIRVOPDV_pull_pq)},
        {mirvo, "RESELLER", "SyncpUserid", 12, false, false, 6131, 185, 6133, 6134, 6135, 6136, 161, 6145, 6146, 6147, 6150,
         PULL_FINDERS(SUP_MIRVORESELLER_pull_pq)},
        {mirvo, "RESELLER_LDCTRL", "SyncpUserid", 12, false, false, 7722, 228, 7724, 7725, 7726, 7727, 155, 7736, 7737, 7738,
         7741, PULL_FINDERS(SUP_MIRVORESELLER_LDCTRL_pull_pq)},
        {mirvo, "ALERT_ACTIVE", "SyncpUserid", 12, false, false, 6020, 182, 6022, 6023, 6024, 6025, 17, 6034, 6035, 6036, 6039,
         PULL_FINDERS(SUP_MIRVOALERT_ACTIVE_pull_pq)},
        {mirvo, "ALERT_ACTIVE_LDCTRL", "SyncpUserid", 12, false, false, 6279, 189, 6281, 6282, 6283, 6284, 16, 6293, 6294, 6295,
         6298, PULL_FINDERS(SUP_MIRVOALERT_ACTIVE_LDCTRL_pull_pq)},
        {mirvo, "NOTIFICATION", "SyncpUserid", 12, true, false, 6057, 183, 6059, 6060, 6061, 6062, 58, 6071, 6072, 6073, 6076,
         PULL_FINDERS(SUP_MIRVONOTIFICATION_pull_pq)},
        {mirvo, "NOTIF_LDCTRL", "SyncpUserid", 12, false, false, 6464, 194, 6466, 6467, 6468, 6469, 62, 6478, 6479, 6480, 6483,
         PULL_FINDERS(SUP_MIRVONOTIF_LDCTRL_pull_pq)},
        {mirvo, "TASK", "SyncpUserid", 12, false, false, 6168, 186, 6170, 6171, 6172, 6173, 176, 6182, 6183, 6184, 6187,
         PULL_FINDERS(SUP_MIRVOTASK_pull_pq)},
        {mirvo, "OTHER_DATA_JOQ", "SyncpUserid", 12, false, false, 6501, 195, 6503, 6504, 6505, 6506, 69, 6515, 6516, 6517, 6520,
         PULL_FINDERS(SUP_MIRVOOTHER_DATA_JOQ_pull_pq)},
        {mirvo, "ROUTES_JOQ", "SyncpUserid", 12, false, false, 7759, 229, 7761, 7762, 7763, 7764, 163, 7773, 7774, 7775, 7778,
         PULL_FINDERS(SUP_MIRVOROUTES_JOQ_pull_pq)},
        {mirvo, "PDV_IB_DW", "SyncpUserid", 12, false, false, 6945, 207, 6947, 6948, 6949, 6950, 101, 6959, 6960, 6961, 6964,
         PULL_FINDERS(SUP_MIRVOPDV_IB_DW_pull_pq)},
        {mirvo, "PDV_ACTIVOS_DW", "SyncpUserid", 12, false, false, 6612, 198, 6614, 6615, 6616, 6617, 78, 6626, 6627, 6628, 6631,
         PULL_FINDERS(SUP_MIRVOPDV_ACTIVOS_DW_pull_pq)},
        {mirvo, "PDV_VISITAS_DW", "SyncpUserid", 12, false, false, 7093, 211, 7095, 7096, 7097, 7098, 111, 7107, 7108, 7109, 7112,
         PULL_FINDERS(SUP_MIRVOPDV_VISITAS_DW_pull_pq)},
        {mirvo, "PDV_VTAS_SKU_DW", "SyncpUserid", 12, false, false, 7574, 224, 7576, 7577, 7578, 7579, 140, 7588, 7589, 7590,
         7593, PULL_FINDERS(SUP_MIRVOPDV_VTAS_SKU_DW_pull_pq)},
        {mirvo, "PDV_VTAS_MARCA_DW", "SyncpUserid", 12, false, false, 7500, 222, 7502, 7503, 7504, 7505, 136, 7514, 7515, 7516,
         7519, PULL_FINDERS(SUP_MIRVOPDV_VTAS_MARCA_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_SKU_DW", "SyncpUserid", 12, false, false, 7278, 216, 7280, 7281, 7282, 7283, 124, 7292, 7293,
         7294, 7297, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_MARCA_DW", "SyncpUserid", 75, false, false, 7204, 214, 7206, 7207, 7208, 7209, 120, 7218,
         7219, 7220, 7223, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW_pull_pq)},
        {mirvo, "PDV_VTAS_SKU_NOCERV_DW", "SyncpUserid", 12, false, false, 7648, 226, 7650, 7651, 7652, 7653, 144, 7662, 7663,
         7664, 7667, PULL_FINDERS(SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW_pull_pq)},
        {mirvo, "PDV_VTAS_CATEG_NOCERV_DW", "SyncpUserid", 12, false, false, 7426, 220, 7428, 7429, 7430, 7431, 132, 7440, 7441,
         7442, 7445, PULL_FINDERS(SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW", "SyncpUserid", 12, false, false, 7352, 218, 7354, 7355, 7356, 7357, 128,
         7366, 7367, 7368, 7371, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW", "SyncpUserid", 12, false, false, 7130, 212, 7132, 7133, 7134, 7135, 116,
         7144, 7145, 7146, 7149, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW_pull_pq)},
        {mirvo, "PDV_VTAS_SKU_D_DW", "SyncpUserid", 12, false, false, 7611, 225, 7613, 7614, 7615, 7616, 142, 7625, 7626, 7627,
         7630, PULL_FINDERS(SUP_MIRVOPDV_VTAS_SKU_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_MARCA_D_DW", "SyncpUserid", 12, false, false, 7537, 223, 7539, 7540, 7541, 7542, 138, 7551, 7552, 7553,
         7556, PULL_FINDERS(SUP_MIRVOPDV_VTAS_MARCA_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_SKU_D_DW", "SyncpUserid", 12, false, false, 7315, 217, 7317, 7318, 7319, 7320, 126, 7329,
         7330, 7331, 7334, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_MARCA_D_DW", "SyncpUserid", 12, false, false, 7241, 215, 7243, 7244, 7245, 7246, 122, 7255,
         7256, 7257, 7260, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_SKU_NOCERV_D_DW", "SyncpUserid", 12, false, false, 7685, 227, 7687, 7688, 7689, 7690, 146, 7699, 7700,
         7701, 7704, PULL_FINDERS(SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW", "SyncpUserid", 12, false, false, 7389, 219, 7391, 7392, 7393, 7394, 130,
         7403, 7404, 7405, 7408, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_CATEG_NOCERV_D_DW", "SyncpUserid", 12, false, false, 7463, 221, 7465, 7466, 7467, 7468, 134, 7477, 7478,
         7479, 7482, PULL_FINDERS(SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW_pull_pq)},
        {mirvo, "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW", "SyncpUserid", 75, false, false, 7167, 213, 7169, 7170, 7171, 7172, 118,
         7181, 7182, 7183, 7186, PULL_FINDERS(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW_pull_pq)},
        {mirvo, "TASK_LDCTRL", "SyncpUserid", 12, false, false, 7796, 230, 7798, 7799, 7800, 7801, 173, 7810, 7811, 7812, 7815,
         PULL_FINDERS(SUP_MIRVOTASK_LDCTRL_pull_pq)},
        {mirvo, "PDV_AAEE_DW", "SyncpUserid", 12, false, false, 6538, 196, 6540, 6541, 6542, 6543, 74, 6552, 6553, 6554, 6557,
         PULL_FINDERS(SUP_MIRVOPDV_AAEE_DW_pull_pq)},
        {mirvo, "PDV_GUARANTEE_AAEE_DW", "SyncpUserid", 20, true, false, 6797, 203, 6799, 6800, 6801, 6802, 93, 6811, 6812, 6813,
         6816, PULL_FINDERS(SUP_MIRVOPDV_GUARANTEE_AAEE_DW_pull_pq)},
        {mirvo, "PDV_PROFIT_AAEE_DW", "SyncpUserid", 20, true, false, 7019, 209, 7021, 7022, 7023, 7024, 106, 7033, 7034, 7035,
         7038, PULL_FINDERS(SUP_MIRVOPDV_PROFIT_AAEE_DW_pull_pq)},
        {mirvo, "PDV_ASOCPDV_AAEE_DW", "SyncpUserid", 20, true, false, 6649, 199, 6651, 6652, 6653, 6654, 81, 6663, 6664, 6665,
         6668, PULL_FINDERS(SUP_MIRVOPDV_ASOCPDV_AAEE_DW_pull_pq)},
        {mirvo, "PDV_COMM_TERMS", "SyncpUserid", 12, false, false, 6723, 201, 6725, 6726, 6727, 6728, 88, 6737, 6738, 6739, 6742,
         PULL_FINDERS(SUP_MIRVOPDV_COMM_TERMS_pull_pq)},
        {mirvo, "PDV_RAPPEL", "SyncpUserid", 12, false, false, 7056, 210, 7058, 7059, 7060, 7061, 108, 7070, 7071, 7072, 7075,
         PULL_FINDERS(SUP_MIRVOPDV_RAPPEL_pull_pq)},
        {mirvo, "PDV_COMMT_RAPPEL", "SyncpUserid", 12, false, false, 6686, 200, 6688, 6689, 6690, 6691, 84, 6700, 6701, 6702,
         6705, PULL_FINDERS(SUP_MIRVOPDV_COMMT_RAPPEL_pull_pq)},
        {mirvo, "DIST_CR_DW", "SyncpUserid", 12, false, false, 6390, 192, 6392, 6393, 6394, 6395, 46, 6404, 6405, 6406, 6409,
         PULL_FINDERS(SUP_MIRVODIST_CR_DW_pull_pq)},
        {mirvo, "DIST_ACCUM_AGNO_CR_DW", "SyncpUserid", 12, false, false, 6316, 190, 6318, 6319, 6320, 6321, 42, 6330, 6331, 6332,
         6335, PULL_FINDERS(SUP_MIRVODIST_ACCUM_AGNO_CR_DW_pull_pq)},
        {mirvo, "DIST_MARCA_DW", "SyncpUserid", 12, false, false, 6427, 193, 6429, 6430, 6431, 6432, 48, 6441, 6442, 6443, 6446,
         PULL_FINDERS(SUP_MIRVODIST_MARCA_DW_pull_pq)},
        {mirvo, "DIST_ACCUM_AGNO_MARCA_DW", "SyncpUserid", 12, false, false, 6353, 191, 6355, 6356, 6357, 6358, 44, 6367, 6368,
         6369, 6372, PULL_FINDERS(SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW_pull_pq)},
        {mirvo, "PDV_CR_JOQ", "SyncpUserid", 12, false, false, 6760, 202, 6762, 6763, 6764, 6765, 91, 6774, 6775, 6776, 6779,
         PULL_FINDERS(SUP_MIRVOPDV_CR_JOQ_pull_pq)},
        {mirvo, "PDV_ACCUM_AGNO_CR_JOQ", "SyncpUserid", 12, false, false, 6575, 197, 6577, 6578, 6579, 6580, 76, 6589, 6590, 6591,
         6594, PULL_FINDERS(SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ_pull_pq)},
        {cmkt, "LEAD", "SyncpUserid", 75, false, false, 1168, 38, 1170, 1171, 1172, 1173, 29, 1182, 1183, 1184, 1187,
         PULL_FINDERS(SUP_CMKTLEAD_pull_pq)},
        {cmkt, "LEAD_LDCTRL", "SyncpUserid", 12, false, false, 1205, 39, 1207, 1208, 1209, 1210, 26, 1219, 1220, 1221, 1224,
         PULL_FINDERS(SUP_CMKTLEAD_LDCTRL_pull_pq)},
        {cmkt, "ACTION_LDCTRL", "SyncpUserid", 12, false, false, 1131, 37, 1133, 1134, 1135, 1136, 5, 1145, 1146, 1147, 1150,
         PULL_FINDERS(SUP_CMKTACTION_LDCTRL_pull_pq)},
        {cmkt, "ACTION", "SyncpUserid", 20, false, false, 1094, 36, 1096, 1097, 1098, 1099, 14, 1108, 1109, 1110, 1113,
         PULL_FINDERS(SUP_CMKTACTION_pull_pq)},
        {cmkt, "ACTION_QUOTA_DATA", "SyncpUserid", 10, false, false, 1242, 40, 1244, 1245, 1246, 1247, 10, 1256, 1257, 1258, 1261,
         PULL_FINDERS(SUP_CMKTACTION_QUOTA_DATA_pull_pq)},
        {joq00, "CLIE_SEGMENTACION", "pUserId", 12, true, true, 775, 25, 777, 778, 779, 780, 4, 789, 790, 791, 794,
         PULL_FINDERS(SUP_JOQ00CLIE_SEGMENTACION_pull_pq)},
        {joq00, "CLIE_TIPOEST", "pUserId", 12, true, true, 812, 26, 814, 815, 816, 817, 6, 826, 827, 828, 831,
         PULL_FINDERS(SUP_JOQ00CLIE_TIPOEST_pull_pq)},
        {joq00, "CLIE_IMAGEN", "pUserId", 12, true, true, 738, 24, 740, 741, 742, 743, 2, 752, 753, 754, 757,
         PULL_FINDERS(SUP_JOQ00CLIE_IMAGEN_pull_pq)},
        {joq00, "PDV_JOQ_LDCTRL", "pUserId", 12, true, true, 849, 27, 851, 852, 853, 854, 13, 863, 864, 865, 868,
         PULL_FINDERS(SUP_JOQ00PDV_JOQ_LDCTRL_pull_pq)},
    };
    return all;
}

// Table names use the entity name in lower case, so "PDV_HEAD" becomes "pdv_head". The cast to
// unsigned char is needed because std::tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// For each entity, looks up the three companions by name (the subscription, the synchronization
// parameters and the pull query) and compares them with the row. The ASSERT lines guard pointers
// and indexes used after them; when one fails, it ends the whole test, so later entities are not
// reached. The trace names the entity in each failure message.
TEST(CompanionTranscription, MetadataOfEveryCompanion) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.entity);
        const auto& pkg = c.package();
        // These are named locals, as are flag and pq below, because the expected attributes take
        // pointers from c_str(). The strings have to stay alive and unchanged until
        // checkAttributes returns.
        const std::string e = c.entity, U = c.parameter;
        const std::string wide = "varchar(" + std::to_string(4 * c.length) + ")";
        const std::string narrow = "varchar(" + std::to_string(c.length) + ")";
        const char* declared = c.emptyDefaults ? "" : "null";

        // The subscription is fetched as a ClassEntry through find(), while the other two
        // companions are fetched as entity metadata through entity(). Only those two are checked
        // for a class id, a table and a group.
        const mobile::ClassEntry* sub = pkg.find(e + "Subscription");
        ASSERT_NE(sub, nullptr);
        // The column name is empty here and the type uses the narrow length, for example
        // varchar(12) where the synchronization parameters have varchar(48) for the same value.
        transcription::checkAttributes(sub->metaData(), {{U.c_str(), c.subscription, "string?", narrow.c_str(), "", c.length}});
        EXPECT_EQ(sub->metaData().attribute(U)->defaultKey(), "PK_USERID");
        // The subscription's attribute shares the default key PK_USERID with the synchronization
        // parameters but is not a sync parameter itself. The attribute of the same name below is
        // one, so the two must not be given the same expectation.
        EXPECT_FALSE(sub->metaData().attribute(U)->syncParameter());

        const mobile::EntityMetaData* params = pkg.entity(e + "SynchronizationParameters");
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->classId(), c.parametersClass);
        // Uses the device prefix, while the pull query's table below uses the plain one. For
        // CLIE_IMAGEN the names are co_joq00_1_0_clie_imagensp and joq00_1_0_clie_imagen_pull_pq,
        // which the test of the created tables also reads.
        EXPECT_EQ(params->table(), pkg.identity().deviceTablePrefix + lower(e) + "sp");
        EXPECT_EQ(params->group(), "");
        EXPECT_FALSE(params->pendingAllowed());
        EXPECT_TRUE(params->clientOnly());
        const std::string flag = U + "UserDefined";
        // The attributes are listed in the order in which the created table has its columns:
        // parameter, flag, size_sp, user_sp. The parameter's last value changes with its default:
        // it is true beside the text null and false beside the empty text.
        transcription::checkAttributes(
            *params, {{U.c_str(), c.u, "string?", wide.c_str(), U.c_str(), c.length, declared, !c.emptyDefaults},
                      {flag.c_str(), c.flag, "boolean", "tinyint", flag.c_str(), -1, "false"},
                      {"size_sp", c.sizeSp, "int", "integer", "size_sp", -1, "1"},
                      {"user_sp", c.userSp, "string", "varchar(300)", "user_sp", 300, "null", false, true}});
        EXPECT_TRUE(params->attribute(U)->syncParameter());
        EXPECT_EQ(params->attribute(U)->defaultKey(), "PK_USERID");
        // Has to come before the loop, which indexes three operations. The list is exact, so an
        // operation added to the companion fails here.
        ASSERT_EQ(params->operations().size(), 3u);
        const char* paramOps[][2] = {{"refresh", "void"}, {"_pk", "string?"}, {"save", "void"}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(params->operations()[i].name, paramOps[i][0]);
            // The result of _pk, string?, has the type of user_sp; the pull query's _pk gives
            // long? in the same way, matching its id.
            EXPECT_EQ(params->operations()[i].returnType, paramOps[i][1]);
            EXPECT_EQ(params->operations()[i].isStatic, c.staticParameterOperations);
        }

        const mobile::EntityMetaData* pull = pkg.entity(e + "_pull_pq");
        ASSERT_NE(pull, nullptr);
        EXPECT_EQ(pull->classId(), c.pullClass);
        EXPECT_EQ(pull->table(), pkg.identity().tablePrefix + lower(e) + "_pull_pq");
        EXPECT_EQ(pull->group(), "unsubscribe");
        EXPECT_EQ(pull->kind(), mobile::ClassKind::ReadOnlyEntity);
        // The pull query's attribute is not named like the parameter: SyncpUserid becomes
        // SyncpUseridParam, and pUserId becomes pUserIdParam. The column has the same name as the
        // attribute, so the finder statements use this text too.
        const std::string pq = U + "Param";
        // username and remoteId have the same width for every entity; only the parameter's column
        // varies with the row. For PDV_HEAD it is varchar(48) with length 12, for LEAD
        // varchar(300) with length 75.
        transcription::checkAttributes(
            *pull, {{"username", c.username, "string?", "varchar(300)", "username", 300},
                    {"remoteId", c.remoteId, "string?", "varchar(300)", "remoteId", 300},
                    {pq.c_str(), c.param, "string?", wide.c_str(), pq.c_str(), c.length, c.emptyDefaults ? "" : "null"},
                    {"id", c.id, "long", "decimal(20,0)", "id", -1, "null", false, true}});
        EXPECT_TRUE(pull->attribute(pq)->syncParameter());
        EXPECT_EQ(pull->attribute("id")->generationScheme(), 2);
        ASSERT_EQ(pull->indexes().size(), 2u);
        EXPECT_EQ(pull->indexes()[0].name, "remoteId");
        EXPECT_EQ(pull->indexes()[1].name, "param_pull_index");
        // The count covers all five operations, but names are compared only at positions 0, 1 and
        // 3. Those positions are fixed, so inserting an operation among them fails even if the
        // finders themselves are unchanged.
        ASSERT_EQ(pull->operations().size(), 5u);
        // The return types are written as the class name plus a mark: the star for findAll's list,
        // the question mark for findSub, which may find nothing.
        const std::string list = e + "_pull_pq*", one = e + "_pull_pq?";
        EXPECT_EQ(pull->operations()[0].name, "findAll");
        EXPECT_EQ(pull->operations()[0].returnType, list);
        EXPECT_EQ(pull->operations()[1].name, "findSub");
        EXPECT_EQ(pull->operations()[1].returnType, one);
        ASSERT_EQ(pull->operations()[1].parameters.size(), 2u);
        EXPECT_EQ(pull->operations()[1].parameters[0].name, "_username");
        // The finder's second parameter has the plain name, such as SyncpUserid, although it is
        // compared with the column SyncpUseridParam.
        EXPECT_EQ(pull->operations()[1].parameters[1].name, U);
        EXPECT_EQ(pull->operations()[3].name, "_pk");
        EXPECT_EQ(pull->operations()[3].returnType, "long?");
        // Companions are no business entities of the package.
        EXPECT_FALSE(pkg.entityName(c.pullClass).has_value());
    }
}

// The finder texts as quoted; findSub also matches a null user name (it matches a null value the
// quoted way), and the runtime's own look-up runs the same text.
TEST(CompanionTranscription, PullQueryStatementsAreTheQuotedTexts) {
    // Declared before the databases, and so destroyed after them: locals go in reverse order, and
    // the directory has to outlast the files opened in it. The scopes are declared last and end
    // first.
    testsupport::TempDir tmp;
    auto mirvoDb = SUP_MIRVOMIRVODB::newInstance(tmp.path());
    auto joqDb = SUP_JOQ00JOQ00DB::newInstance(tmp.path());
    auto cmktDb = SUP_CMKTCMKTDB::newInstance(tmp.path());
    mirvoDb->createDatabase();
    joqDb->createDatabase();
    cmktDb->createDatabase();
    // The finders are static and are given no database, and the rows mix all three packages. The
    // three scopes are therefore opened together before the loop and stay open until the test
    // ends.
    mobile::DatabaseScope s1(mirvoDb), s2(joqDb), s3(cmktDb);
    // The statements are read back from the trace, so it has to be recording before the first
    // finder runs. It is switched on after the databases are created, and each round clears it
    // before its own two calls.
    mobile::Trace::shared().setLevel(2);
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.entity);
        const std::string table = c.package().identity().tablePrefix + lower(c.entity) + "_pull_pq";
        const std::string p = std::string(c.parameter) + "Param";
        // The column order is the pull query's attribute order: username, remoteId, the parameter,
        // id. Spacing such as the double blank after select is not compared directly, as both
        // sides pass through normalized().
        const std::string findAll = R"(select  s."username",s."remoteId",s.")" + p + R"(",s."id" from ")" + table + R"(" s)";
        // In SQL a comparison with null is never true, so a null parameter needs the IS NULL
        // branch. Its value is bound twice, once for the comparison and once inside the CAST. With
        // the plain user name comparison this text has three placeholders.
        const std::string quotedSub = R"(select s."username",s."remoteId",s.")" + p + R"(",s."id" from ")" + table +
                                      R"(" s where s."username" =? and ( s.")" + p + R"("=? or (s.")" + p +
                                      R"(" IS NULL AND CAST(? AS varchar(100)) IS NULL)))";
        // Gives the user name the same two-way comparison, which raises the placeholders from
        // three to four. The text being replaced has a blank before =? and the parameter's
        // comparison has none, so the pattern fits the user name alone.
        const std::string nullSafeUser =
            transcription::replaced(quotedSub, R"(s."username" =?)",
                                    R"((s."username" =? or (s."username" IS NULL AND CAST(? AS varchar(100)) IS NULL)))");
        // Drops what the previous row recorded. Without it the count of two below would hold for
        // the first row only.
        mobile::Trace::shared().clear();
        c.findAll();
        c.findSub();
        auto requests = mobile::Trace::shared().requests();
        // Exactly two statements are expected, one per finder and in the order of the calls. A
        // finder that ran a further recorded statement would fail here, before the entries are
        // indexed.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].functionName, "findAll");
        EXPECT_EQ(normalized(requests[0].sql), normalized(findAll)) << requests[0].sql;
        EXPECT_EQ(requests[1].functionName, "findSub");
        EXPECT_EQ(normalized(requests[1].sql), normalized(nullSafeUser)) << requests[1].sql;
        // Compared without normalized(), so the finder and the runtime's generated text have to
        // agree to the character, blanks included. A change of layout in one has to be made in the
        // other.
        EXPECT_EQ(requests[1].sql, mobile::PullQuery::findSubSql(*c.package().entity(std::string(c.entity) + "_pull_pq")));
    }
    // The trace is shared by the whole process, so its level and its contents are put back for
    // tests that run later.
    mobile::Trace::shared().setLevel(0);
    mobile::Trace::shared().clear();
}

}  // namespace FILE_LOCAL
}  // namespace
