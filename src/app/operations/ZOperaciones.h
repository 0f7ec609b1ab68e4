#pragma once
// How much local work still waits to go to the back end: per kind of business object the number of distinct
// parent objects (points of sale, activities, distributors, ...) whose pending changes concern it, and their
// total. Counting also cleans the queue: a pending update that changes nothing against the downloaded state
// is cancelled on the way. Runs on the caller's thread (meant for background threads); no state of its own.
#include "app/operations/PendingKinds.h"

#include <cstdint>

class ZOperaciones {
public:
    ZOperaciones() = delete;

    static std::int64_t contarPDVPendientes();
    static std::int64_t contarACTVTPendientes();
    static std::int64_t contarRESELLERPendientes();
    static std::int64_t contarTASKPendientes();
    static std::int64_t contarALERTPendientes();
    static std::int64_t contarNOTIFPendientes();
    static std::int64_t contarLEADPendientes();
    static std::int64_t contarSURVEYPendientes();
    static std::int64_t contarJOQCLIE_SEGMENTACIONPendientes();
    static std::int64_t contarSUP_JOQ00CLIE_TIPOESTPendientes();
    static std::int64_t contarSUP_JOQ00CLIE_IMAGENPendientes();
    static std::int64_t contarJOQPDVPendientes();
    // The sum of every kind's count; a kind whose count fails is logged and adds nothing.
    static std::int64_t obtenerOperacionesPendientes();
    static std::int64_t obtenerOperacionesPendientes(const std::vector<PendingKind>& kinds);
    // The same count per kind: the kinds with something pending, in the table's order; their counts add up to the
    // total above.
    static std::vector<PendingKindCount> obtenerOperacionesPendientesPorTipo();
    static std::vector<PendingKindCount> obtenerOperacionesPendientesPorTipo(const std::vector<PendingKind>& kinds);

    // Every change the three packages hold unsent (each pending version of any class, of whatever kind): what a
    // step that deletes the local data would lose. A package without a database adds nothing; throws when a
    // database cannot be read.
    static std::int64_t contarCambiosSinEnviar();

    // The count of one kind of the table.
    static std::int64_t contar(const PendingKind& kind);

    // A pending change that changes nothing: a plain update (or a named update without parameters) whose
    // business attributes equal those of the downloaded state, not handed over for replay yet, on an object
    // none of whose cascading children carries a change. Creations, deletions, requests with parameters and
    // changes awaiting their replay are never taken for no-ops.
    static bool esCambioSinEfecto(mobile::ChangeableEntity& object);
    // Cancels the object's change when it is a no-op (logged); answers whether it did.
    static bool purgar(mobile::ChangeableEntity& object);
};
