#pragma once
// What the planner reads of an open or closed activity, as plain data: the grid geometry, the overlap layout
// and the week list work on these records, so they run off the main thread and are tested by tables.
#include "kit/table/RowKey.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"

#include <optional>
#include <string>

struct PlannerActivity {
    std::string id;           // ACTVT_ID
    kit::StoredRow stored;    // the activity's row
    std::string type;         // ACTVT_TYPE
    std::string status;       // STATUS
    std::string category;     // ACTVT_CAT ("ZP2": made by hand)
    std::string bpNumber;     // BP_NUMBER
    std::string bpRol;        // BP_ROL
    std::string companyName;  // COMPANY_NAME
    std::string description;  // ACTVT_DESC
    std::optional<mobile::Date> dateMaxIni;
    std::optional<mobile::Date> dateMaxFin;
    std::optional<mobile::Date> dateIni;
    std::optional<mobile::Date> dateFin;
    std::optional<mobile::Time> timeIni;
    std::optional<mobile::Time> timeFin;
    bool closedObject = false;   // read from the closed activities
    bool pending = false;        // a local change not yet confirmed by the back end
    bool replayPending = false;  // that change was sent and waits for the back end's replay
    // What the activity service says of it (open activities only).
    bool lastOperationClose = false;  // its last operation is a close
    bool pendingClose = false;        // in the pending-close list
    bool modifiable = false;          // the user may change it
    bool partnerDetail = true;        // its type shows the partner's detail
};

// Status and type codes the planner tests.
namespace plannercodes {
inline constexpr const char* kStatusPending = "E0001";
inline constexpr const char* kStatusPlani = "E0002";
inline constexpr const char* kStatusFinal = "E0003";
inline constexpr const char* kStatusAnul = "E0009";
inline constexpr const char* kManualCreation = "ZP2";
inline constexpr const char* kZPDV = "ZCRPDV";
inline constexpr const char* kZDIS = "ZMVDIS";
// The last operations recorded on an open activity that the planner tells apart.
inline constexpr const char* kCreateOperation = "CREATE_ACTVT";
inline constexpr const char* kCloseOperation = "CLOSE_ACTVT";
inline bool isAccompaniment(const std::string& type) { return type == "ZP62" || type == "ZS62" || type == "ZA62"; }
}  // namespace plannercodes
