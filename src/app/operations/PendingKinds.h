#pragma once
// The table of pending work that ZOperaciones counts: per kind of business object (points of sale,
// activities, distributors, ...) the classes whose pending objects concern it, in order, with the rule that
// turns each object into the key of the parent object it concerns. A kind whose classes are not in the
// packages yet has no steps and counts 0; each business-object subsystem adds its rows here.
#include "app/operations/PendingClass.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PendingCountStep {
    enum class Into {
        Append,   // the key is added even when the list holds it
        AddOnce,  // the key is added when the list does not hold it yet
        Tally,    // the object counts by itself, without a key
    };

    PendingClass source;
    // Extra keys that come from elsewhere than a class (used instead of `source` when set).
    std::function<std::vector<std::string>()> keySource;
    bool purge = false;                                                        // no-op changes are cancelled on the way
    std::function<bool(mobile::ChangeableEntity&)> counts;                     // empty: every object
    std::function<std::optional<std::string>(mobile::ChangeableEntity&)> key;  // empty with Tally
    Into into = Into::AddOnce;
    int list = 0;
    // Keys gathered after the count is taken: they join the printed list only.
    bool inResult = true;
    // When set, a failure on one object is logged with this text and the walk goes on.
    std::string objectGuard;
};

struct PendingKind {
    std::string name;                    // "PDV", as in the error line
    std::string errorLine;               // "Error al obtener las operaciones pendientes PDV %@"
    std::vector<std::string> listLines;  // one per key list, printed when the list is not empty
    std::vector<PendingCountStep> steps;
};

// One kind's count of pending work: the kind's name ("PDV") and how many of its objects wait.
struct PendingKindCount {
    std::string name;
    std::int64_t count = 0;
    bool operator==(const PendingKindCount&) const = default;
};

class PendingKinds {
public:
    static inline const std::string kPDV = "PDV";
    static inline const std::string kACTVT = "ACTVT";
    static inline const std::string kALERT = "ALERT";
    static inline const std::string kRESELLER = "RESELLER";
    static inline const std::string kTASK = "TASK";
    static inline const std::string kNOTIF = "NOTIF";
    static inline const std::string kLEAD = "LEAD";
    static inline const std::string kACTION_QUOTA = "ACTION_QUOTA";
    static inline const std::string kCLIE_SEGMENTACION = "CLI_SEGMENTACION";
    static inline const std::string kCLIE_IMAGEN = "SUP_JOQ00CLIE_IMAGEN";
    static inline const std::string kCLIE_TIPOEST = "SUP_JOQ00CLIE_TIPOEST";
    static inline const std::string kPDV_JOQ = "PDV_JOQ";
    static inline const std::string kSURVEY = "SURVEY";

    PendingKinds() = delete;

    // Every kind, in the order the total adds them.
    static const std::vector<PendingKind>& all();
    static const PendingKind& kind(const std::string& name);

    // Rules the rows are written with.
    static std::function<std::optional<std::string>(mobile::ChangeableEntity&)> attribute(const std::string& name);
    static bool notCreated(mobile::ChangeableEntity& object);
    static bool createdOrUpdated(mobile::ChangeableEntity& object);
    // A pending creation recorded by a load operation is a request for data, not the user's work.
    static bool notLoadRequest(mobile::ChangeableEntity& object);
    // Not created; or created with the field not equal to the empty text (an absent field counts).
    static std::function<bool(mobile::ChangeableEntity&)> notCreatedOrFieldNotEmpty(const std::string& field);
    // Not created; or created with the field present and not empty.
    static std::function<bool(mobile::ChangeableEntity&)> notCreatedOrFieldFilled(const std::string& field);
    // Not created, with the field present.
    static std::function<bool(mobile::ChangeableEntity&)> notCreatedWithField(const std::string& field);
};
