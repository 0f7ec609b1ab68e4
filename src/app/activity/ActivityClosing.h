#pragma once
// Closing a visit from its detail: the test that decides whether it may be closed and the message that says
// why not, the activation and quota follow-up of its results, and the writes that close it at once or defer
// the close until its children are replayed, carried as one intent. Rules as pure functions; the writes work
// on the package databases of the calling thread.
#include "mobile/values/DateTime.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;

// A result of the activity as the closing reads it.
struct ClosingResult {
    std::string code;
    std::string group;
    std::optional<std::string> objType;
    std::optional<std::string> objId;
};

// What the detail hands to the closing: the next visit and the comments edited and not yet written.
struct ClosingInput {
    std::optional<mobile::DateTime> nextVisit;
    std::optional<std::string> nextComment;
    std::optional<std::string> objectiveComment;   // set when edited
    std::optional<std::string> resultComment;      // set when edited
    std::optional<std::string> nextCommentEdited;  // set when edited
    bool countQuota = false;                       // the manager type whose closings count activations in quotas
};

// What the closing test finds of the stored activity: whether its creation is still on its way to the back end (then
// nothing else is asked), and whether it may be closed, with the message that says why not.
struct ClosingTest {
    bool pendingCreated = false;
    bool ok = false;
    QString error;
};

struct IntentKind;

class ActivityClosing {
public:
    ActivityClosing() = delete;

    enum class Outcome { ClosedAtOnce, Deferred };

    static inline const QString kCuotaError =
        QStringLiteral("Se sobrepasa el cupo asignado en los resultados, por favor revise la asignación");
    static inline const QString kResultados = QStringLiteral("Es obligatorio informar los resultados");
    static inline const QString kProximaVisita = QStringLiteral("Es obligatorio informar todos los datos para la próxima visita");
    static inline const QString kSinDescripcion = QStringLiteral("No existe descripción para este error");
    static inline const QString kPendienteCreacionServidor =
        QStringLiteral("La actividad está pendiente de creación en el servidor, no se puede finalizar todavía");
    static inline const QString kPendienteCreacion = QStringLiteral(
        "La actividad está pendiente de creación. En estos momentos no puede finalizarse, pruebe unos segundos más tarde.");
    static inline const QString kNoFinalizada = QStringLiteral("No se ha podido finalizar la actividad");
    // The closes of this device the synchronization has not confirmed yet.
    static inline const QString kClosedActivities = QStringLiteral("closedAct");
    static inline const QString kSurveyDone = QStringLiteral("surveydoneprefskey");
    static inline const QString kIntent = QStringLiteral("closing");

    // --- rules ---
    static bool needResults(const std::optional<std::string>& type);
    static bool resultsGiven(const std::vector<std::string>& codes);
    // The test without the quota check (which only the "GA" manager type makes).
    static bool canFinalize(const std::optional<std::string>& type, const std::vector<std::string>& resultCodes,
                            bool nextDateGiven, const std::optional<std::string>& nextComment);
    static QString errorFinalize(const std::optional<QString>& given, const std::optional<std::string>& type,
                                 const std::vector<std::string>& resultCodes, bool nextDateGiven,
                                 const std::optional<std::string>& nextComment);
    // The activation's new status for a result code; none leaves it alone.
    static std::optional<std::string> leadStatusFor(const std::string& resultCode);
    static bool concernsMarketing(const ClosingResult& result);

    // The test as "Finalizar" asks it, on the calling thread's databases: the activity read anew by key (the object
    // in hand says whether it is pending creation when its row is gone), its stored results, the next visit as the
    // screen holds it, and with `countQuota` the quota check.
    static ClosingTest test(const std::string& actvtId, bool createdInHand, const std::optional<std::string>& type,
                            bool nextDateGiven, const std::optional<std::string>& nextComment, bool countQuota);

    // --- writes ---
    // The results of the activity as stored.
    static std::vector<ClosingResult> resultsOf(const std::string& actvtId);
    // Moves the activations named by the results, lists the activity as closing for the synchronization and
    // queues a quota re-read of the actions named; answers whether a result concerns marketing. Done again it
    // queues nothing more.
    static bool cambioCMKT(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static void modificarAcciones(const std::vector<std::string>& actionIds);
    // The closing's writes in several stores as one intent: the edited comments, the quota figures, the
    // activations, the close or the re-plan with the follow-up visit, the pending-close list and the survey's mark.
    static const IntentKind& intent();
    // Raised when the quota check made as the closing starts fails.
    struct QuotaExceeded : std::runtime_error {
        QuotaExceeded() : std::runtime_error("cupo sobrepasado") {}
    };
    // The closing writes; raises what the platform raises.
    static Outcome finalizeActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity, const ClosingInput& input);
    // The guarded closing: a failure is logged and answered (the caller shows it); nullopt when it went through.
    static std::optional<QString> finalizeActivityGuarded(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity,
                                                          const ClosingInput& input, Outcome* outcome = nullptr);
    // As above on the activity's stored row, read anew by key: a row no longer stored cannot be closed.
    static std::optional<QString> finalizeActivityGuarded(const std::string& actvtId, const ClosingInput& input,
                                                          Outcome* outcome = nullptr);
};
