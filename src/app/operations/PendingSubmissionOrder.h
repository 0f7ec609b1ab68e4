#pragma once
// The order in which a package's pending changes go to the back end, as data: the classes whose pending
// objects are read (each names the root object that carries its change: a point of sale carries its
// children's), and the roots in the order they are submitted. Every class whose pending changes are counted
// or checked has a row here, so nothing the user is told is pending is left behind. The submission of a
// package (with its connection check and its synchronization) walks these tables; a root whose changes are
// all handed over already is not submitted again.
#include "app/operations/PendingClass.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct PendingRootKind {
    std::string name;     // "PDV"
    std::string logLine;  // "Enviando PDV :%@"
    // The root objects with that key (several for a key that is not unique).
    std::function<mobile::ObjectList<mobile::ChangeableEntity>(const std::string& key)> find;
    std::function<std::optional<std::string>(mobile::ChangeableEntity&)> logKey;
    // Work that must reach the back end before the root (an activity's load-control entry), run for every
    // root found whatever its state; a failure is logged and the root is still examined.
    std::function<void(mobile::ChangeableEntity&)> prepare;
};

struct PendingSourceRow {
    PendingClass source;
    // The key of the root the object's change travels with; none: the object is skipped.
    std::function<std::optional<std::string>(mobile::ChangeableEntity&)> rootKey;
    std::string root;
};

struct PendingSubmissionPlan {
    std::string package;                    // "MV01", "JOQ"
    std::vector<PendingSourceRow> sources;  // read in this order
    std::vector<PendingRootKind> roots;     // submitted in this order
};

class PendingSubmissionOrder {
public:
    static inline const std::string kPDV = "PDV";
    static inline const std::string kPDV_HEAD = "PDV_HEAD";
    static inline const std::string kPDV_LDCTRL = "PDV_LDCTRL";
    static inline const std::string kPDV_HEAD_LDCTRL = "PDV_HEAD_LDCTRL";
    static inline const std::string kCLIE_IMAGEN = "CLIE_IMAGEN";
    static inline const std::string kCLIE_TIPOEST = "CLIE_TIPOEST";
    static inline const std::string kCLIE_SEGMENTACION = "CLIE_SEGMENTACION";
    static inline const std::string kLEAD = "LEAD";
    static inline const std::string kACTION_QUOTA = "ACTION_QUOTA";
    static inline const std::string kACTVT = "ACTVT";
    static inline const std::string kACTVT_CLOSED = "ACTVT_CLOSED";
    static inline const std::string kRESELLER = "RESELLER";
    static inline const std::string kALERT = "ALERT";
    static inline const std::string kTASK = "TASK";
    static inline const std::string kNOTIF = "NOTIF";

    PendingSubmissionOrder() = delete;

    static const PendingSubmissionPlan& mv01();
    static const PendingSubmissionPlan& joq();
    // The part of a plan that feeds the named roots only.
    static PendingSubmissionPlan only(const PendingSubmissionPlan& plan, const std::vector<std::string>& roots);

    // Root kind -> keys, each once, in the order first met.
    using Collected = std::map<std::string, std::vector<std::string>>;
    static Collected collect(const PendingSubmissionPlan& plan);
    // Whether any class of the plan has a pending object.
    static bool hasPendingObjects(const PendingSubmissionPlan& plan);

    enum class RootState {
        Clean,           // nothing pending on the root or its children
        Unsubmitted,     // a change of the root or of a child (not held back) is not handed over yet
        AwaitingReplay,  // everything pending is handed over and waits for the back end
    };
    static RootState state(mobile::ChangeableEntity& root);

    struct Outcome {
        int submitted = 0;  // roots handed over now
        int awaiting = 0;   // roots found waiting for their replay (not submitted again)
    };
    // Submits, in the plan's root order, every collected root with an unsubmitted change, logging the root's
    // line at information level just before. Unknown keys are skipped; a root waiting for its replay is counted,
    // never submitted twice.
    static Outcome submit(const PendingSubmissionPlan& plan, const Collected& keys);
};
