/*
 * Counts the pending changes of each kind by running the steps its PendingKind row describes, and
 * totals them for the callers. Counting is not read-only: a step marked for purging first cancels
 * changes that leave the object equal to its downloaded state, so a count can shrink what is
 * pending. The single counters go straight to contar and let its errors through, while the
 * per-kind list, and the sum built on it, log a failing kind and go on. contarCambiosSinEnviar
 * stands apart and asks the databases directly, without steps or purging.
 */
#include "app/operations/ZOperaciones.h"

#include "app/operations/ZMBOController.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <algorithm>
#include <exception>

namespace {
namespace FILE_LOCAL {

// Keys in the order given: A and B become "(A, B)", and an empty list gives "()".
std::string keyListText(const std::vector<std::string>& keys) {
    std::string out = "(";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) out += ", ";
        out += keys[i];
    }
    return out + ")";
}

// Looks one level down, and only through list relationships that cascade. Children that are null
// or not changeable are passed over, and the first pending one ends the search.
bool hasPendingChildren(mobile::ChangeableEntity& object) {
    const auto& meta = object.metaData();
    for (const auto& rel : meta.relationships()) {
        if (!rel.isList || !rel.cascades()) continue;
        const auto value = object.getAttributeObject(meta.attribute(rel.attribute).id(), true);
        const auto* children = std::get_if<mobile::EntityList>(&value);
        if (!children) continue;
        for (const auto& child : *children) {
            auto changeable = std::dynamic_pointer_cast<mobile::ChangeableEntity>(child);
            if (changeable && changeable->pending()) return true;
        }
    }
    return false;
}

// An unknown name counts as 0. Should a name occur twice, the last row is used, because the loop
// does not stop at a match.
std::int64_t countOf(const std::string& name) {
    const PendingKind* kind = nullptr;
    for (const auto& k : PendingKinds::all())
        if (k.name == name) kind = &k;
    return kind ? ZOperaciones::contar(*kind) : 0;
}

}  // namespace FILE_LOCAL
}  // namespace

// True only for an update that is still unsent and changes no compared field. Creations and
// deletions never qualify, since their effect does not show as a difference between attributes.
bool ZOperaciones::esCambioSinEfecto(mobile::ChangeableEntity& object) {
    if (!object.pending() || object.pendingChange() != u'U') return false;
    // Handed over already: the back end's answer settles it.
    if (object.replayPending() != 0) return false;
    // The parameters of a named operation carry the change; the attributes may not show it.
    if (const auto* operation = object.metaData().operation(object.getLastOperation());
        operation && !operation->parameters.empty())
        return false;
    // Cancelling a root would take its children's changes with it.
    if (FILE_LOCAL::hasPendingChildren(object)) return false;
    auto downloaded = object.downloadState();
    // Without a downloaded state there is nothing to compare with, so the change is kept. The
    // downloaded object goes first, so its class decides which attributes are compared.
    return downloaded && ZMBOController::compareTwoMBOs(downloaded.get(), &object);
}

// True means the pending change is gone, so the caller must not count the object any more. The
// description is logged before the cancellation, while the object still holds its pending state.
bool ZOperaciones::purgar(mobile::ChangeableEntity& object) {
    if (!esCambioSinEfecto(object)) return false;
    MLOG_INFO("Operación pendiente purgada - DownloadState == CurrentState");
    MLOG_INFO(" Objeto purgado %@", object.description());
    object.cancelPending();
    return true;
}

// The result is the tally plus the sizes of all lists. Example: a tally of 1 and a list holding A
// and B give 3. The steps share the lists and run in row order, so a later step can meet keys an
// earlier one left.
std::int64_t ZOperaciones::contar(const PendingKind& kind) {
    using Into = PendingCountStep::Into;
    // At least one list exists even for a kind without log lines, so a step using list 0 has
    // somewhere to put its keys. An index beyond the lists makes at() throw.
    std::vector<std::vector<std::string>> lists(std::max<std::size_t>(kind.listLines.size(), 1));
    std::int64_t tally = 0;
    std::optional<std::int64_t> result;
    auto add = [&](const PendingCountStep& step, const std::string& key) {
        auto& list = lists.at(static_cast<std::size_t>(step.list));
        // Append keeps duplicates; otherwise a key already in that list is ignored. Starting from
        // A, another A makes two entries with Append and leaves one without it.
        if (step.into == Into::Append || std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
    };
    auto total = [&] {
        std::int64_t n = tally;
        for (const auto& l : lists) n += static_cast<std::int64_t>(l.size());
        return n;
    };
    for (const auto& step : kind.steps) {
        // The total is frozen before the first step that is outside the result. Later steps still
        // fill the lists that are logged: after 3 keys, an excluded step adding 2 leaves the
        // result at 3 while the lists hold 5.
        if (!step.inResult && !result) result = total();
        // Keys from a source go directly into the list; purging, the counts test and the guard
        // apply only to objects.
        if (step.keySource) {
            for (const auto& key : step.keySource()) add(step, key);
            continue;
        }
        for (const auto& object : step.source.pendingObjects()) {
            if (!object) continue;
            auto visit = [&] {
                // Purging comes first, so a change cancelled here reaches neither the tally nor a
                // list.
                if (step.purge && purgar(*object)) return;
                if (step.counts && !step.counts(*object)) return;
                if (step.into == Into::Tally) {
                    ++tally;
                    return;
                }
                if (!step.key) return;
                if (auto key = step.key(*object)) add(step, *key);
            };
            // Without a guard text an exception leaves contar and the count of the whole kind is
            // lost. With one, the text is logged, only this object is left out and the loop
            // continues.
            if (step.objectGuard.empty()) {
                visit();
                continue;
            }
            try {
                visit();
            } catch (const std::exception& e) {
                MLOG_INFO("%@", step.objectGuard);
            }
        }
    }
    if (!result) result = total();
    // Every log line has its own list, because lists was sized to at least as many entries. Empty
    // lists are not logged.
    for (std::size_t i = 0; i < kind.listLines.size(); ++i)
        if (!lists[i].empty()) MLOG_CONSOLE(kind.listLines[i], FILE_LOCAL::keyListText(lists[i]));
    return *result;
}

std::int64_t ZOperaciones::contarPDVPendientes() { return FILE_LOCAL::countOf(PendingKinds::kPDV); }
std::int64_t ZOperaciones::contarACTVTPendientes() { return FILE_LOCAL::countOf(PendingKinds::kACTVT); }
std::int64_t ZOperaciones::contarRESELLERPendientes() { return FILE_LOCAL::countOf(PendingKinds::kRESELLER); }
std::int64_t ZOperaciones::contarTASKPendientes() { return FILE_LOCAL::countOf(PendingKinds::kTASK); }
std::int64_t ZOperaciones::contarALERTPendientes() { return FILE_LOCAL::countOf(PendingKinds::kALERT); }
std::int64_t ZOperaciones::contarNOTIFPendientes() { return FILE_LOCAL::countOf(PendingKinds::kNOTIF); }
std::int64_t ZOperaciones::contarLEADPendientes() { return FILE_LOCAL::countOf(PendingKinds::kLEAD); }
std::int64_t ZOperaciones::contarSURVEYPendientes() { return FILE_LOCAL::countOf(PendingKinds::kSURVEY); }
std::int64_t ZOperaciones::contarJOQCLIE_SEGMENTACIONPendientes() {
    return FILE_LOCAL::countOf(PendingKinds::kCLIE_SEGMENTACION);
}
std::int64_t ZOperaciones::contarSUP_JOQ00CLIE_TIPOESTPendientes() { return FILE_LOCAL::countOf(PendingKinds::kCLIE_TIPOEST); }
std::int64_t ZOperaciones::contarSUP_JOQ00CLIE_IMAGENPendientes() { return FILE_LOCAL::countOf(PendingKinds::kCLIE_IMAGEN); }
std::int64_t ZOperaciones::contarJOQPDVPendientes() { return 0; }

std::int64_t ZOperaciones::obtenerOperacionesPendientes() { return obtenerOperacionesPendientes(PendingKinds::all()); }

// A kind whose count failed adds nothing, so the sum can be lower than what is really pending.
std::int64_t ZOperaciones::obtenerOperacionesPendientes(const std::vector<PendingKind>& kinds) {
    std::int64_t sum = 0;
    for (const auto& kind : obtenerOperacionesPendientesPorTipo(kinds)) sum += kind.count;
    return sum;
}

std::vector<PendingKindCount> ZOperaciones::obtenerOperacionesPendientesPorTipo() {
    return obtenerOperacionesPendientesPorTipo(PendingKinds::all());
}

std::vector<PendingKindCount> ZOperaciones::obtenerOperacionesPendientesPorTipo(const std::vector<PendingKind>& kinds) {
    std::vector<PendingKindCount> out;
    for (const auto& kind : kinds) {
        try {
            // Kinds with a count of 0 are left out, so a missing entry means either nothing
            // pending or a logged failure.
            if (const std::int64_t n = contar(kind); n > 0) out.push_back({kind.name, n});
        } catch (const std::exception& e) {
            MLOG_CONSOLE(kind.errorLine, e.what());
        }
    }
    return out;
}

std::int64_t ZOperaciones::contarCambiosSinEnviar() {
    // The null pointer only carries the database type to the template and is never dereferenced.
    // Existence is tested first, so a database not yet created counts as 0 and is not queried.
    const auto of = []<class DB>(DB*) -> std::int64_t { return DB::databaseExists() ? DB::countPendingOperations() : 0; };
    return of(static_cast<SUP_MIRVOMIRVODB*>(nullptr)) + of(static_cast<SUP_CMKTCMKTDB*>(nullptr)) +
           of(static_cast<SUP_JOQ00JOQ00DB*>(nullptr));
}
