// The activity service's state in the user defaults, the check after a synchronization and the send chain.
// Every change of a list is one locked step of the store (read, change, write), since the list is changed
// from the main thread, the callback threads and background work alike.
#include "app/activity/ZActivityControl.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/activityrules/ActivityRules.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <QStringList>

namespace {
namespace FILE_LOCAL {

// These names are part of the stored format: with another spelling, entries already in the user
// defaults would no longer be found.
const QString kId = QStringLiteral("ACTVT_ID");
const QString kDate = QStringLiteral("FECHA_PROX");
const QString kObjective = QStringLiteral("OBJ_COMMENT");
const QString kResult = QStringLiteral("RES_COMMENT");
const QString kNext = QStringLiteral("NEX_COMMENT");

foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

// A key that was never stored gives an invalid QVariant, whose toList() is empty, so an absent
// list reads as an empty one.
std::vector<std::string> toIds(const QVariant& value) {
    std::vector<std::string> ids;
    for (const auto& v : value.toList()) ids.push_back(v.toString().toStdString());
    return ids;
}

// Writes each id as a QString, the same shape the update steps below append, so that their
// contains and removeAll find ids stored either way.
QVariant fromIds(const std::vector<std::string>& ids) {
    QVariantList list;
    for (const auto& id : ids) list.append(QString::fromStdString(id));
    return list;
}

QString storeText(const std::string& s) { return QString::fromStdString(s); }

// Shared by the send methods for the child rows of an activity. It answers true when at least one
// submit went through without an exception.
template <class Rows>
bool submitEach(const Rows& rows) {
    bool any = false;
    for (const auto& row : rows) {
        // A row with a replay pending has already been handed over and must not be submitted
        // again.
        if (!row->isPending() || row->replayPending() != 0) continue;
        // The exception is caught per row, so one that cannot be submitted does not stop those
        // after it. It leaves the answer as it was.
        try {
            row->submitPending();
            any = true;
        } catch (const std::exception&) {
        }
    }
    return any;
}

}  // namespace FILE_LOCAL
}  // namespace

using A = SUP_MIRVOACTVT_ACTIVE;

// --- pending-close list ---

std::vector<std::string> ZActivityControl::obtenerListaActividadesPendientesCierre() {
    return FILE_LOCAL::toIds(FILE_LOCAL::defaults().storedObjectForKey(kPendingClose));
}

void ZActivityControl::guardarListaActividadesPendientesCierre(const std::vector<std::string>& list) {
    // Replaces the whole list. A single id is better added or removed with the methods below,
    // which change the current list in one step and so keep what another thread has just added.
    FILE_LOCAL::defaults().setObject(FILE_LOCAL::fromIds(list), kPendingClose);
}

bool ZActivityControl::contieneActividad(const std::string& id, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool ZActivityControl::estaPendienteCerrar(const std::string& id) {
    // Reads the stored list on every call, so the answer reflects the latest change, at the cost
    // of one conversion of the whole list.
    return contieneActividad(id, obtenerListaActividadesPendientesCierre());
}

void ZActivityControl::insertarPendienteCierre(const std::shared_ptr<A>& activity) {
    if (!activity) return;
    const QString id = FILE_LOCAL::storeText(activity->ACTVT_ID());
    FILE_LOCAL::defaults().update(kPendingClose, [&](const QVariant& current) -> QVariant {
        QVariantList list = current.toList();
        // Keeps an id on the list once, at its first position, however often its close is
        // deferred.
        if (!list.contains(id)) list.append(id);
        return list;
    });
}

void ZActivityControl::eliminarPendienteCierre(const std::shared_ptr<A>& activity) {
    if (activity) eliminarPendienteCierre(activity->ACTVT_ID());
}

void ZActivityControl::eliminarPendienteCierre(const std::string& id) {
    const QString key = FILE_LOCAL::storeText(id);
    FILE_LOCAL::defaults().update(kPendingClose, [&](const QVariant& current) -> QVariant {
        // An absent list is answered as absent and not turned into an empty one.
        if (!current.isValid()) return current;
        QVariantList list = current.toList();
        // Takes out every occurrence, so a list that holds an id twice is cleared of it as well.
        list.removeAll(key);
        return list;
    });
}

void ZActivityControl::reinicarListaPendientesCierre() {
    // The next-visit starts go with the list, since they serve the deferred closes on it.
    // synchronize() comes last so that it covers both removals. The comment store is not touched.
    FILE_LOCAL::defaults().removeObjectForKey(kPendingClose);
    eliminarFechasProximaVisita();
    FILE_LOCAL::defaults().synchronize();
}

// --- next-visit starts ---

std::optional<QVariantList> ZActivityControl::obtenerFechasProximaVisita() {
    const QVariant stored = FILE_LOCAL::defaults().storedObjectForKey(kNextVisitDates);
    // Tells a key that was never stored (nullopt) from a stored list with no entries.
    if (!stored.isValid()) return std::nullopt;
    return stored.toList();
}

void ZActivityControl::guardarFechas(const QVariantList& entries) { FILE_LOCAL::defaults().setObject(entries, kNextVisitDates); }

void ZActivityControl::guardarFechaProximaVisita(const std::string& id, const mobile::DateTime& fecha) {
    const QString key = FILE_LOCAL::storeText(id);
    // The start is kept as text by DateTime::toString() and read back by DateTime::parse() in
    // obtenerFechaProximaVisitaActividad, so the two must keep to one format.
    const QVariantMap entry{{FILE_LOCAL::kId, key}, {FILE_LOCAL::kDate, FILE_LOCAL::storeText(fecha.toString())}};
    FILE_LOCAL::defaults().update(kNextVisitDates, [&](const QVariant& current) -> QVariant {
        // Every older entry of the id is left out and the new one goes to the end. The reader
        // takes the last match, so the order matters as well.
        QVariantList kept;
        for (const auto& e : current.toList())
            if (e.toMap().value(FILE_LOCAL::kId).toString() != key) kept.append(e);
        kept.append(entry);
        return kept;
    });
}

std::optional<mobile::DateTime> ZActivityControl::obtenerFechaProximaVisitaActividad(const std::string& id) {
    const auto entries = obtenerFechasProximaVisita();
    if (!entries) return std::nullopt;
    // The newest entry of the id: older stores may hold several.
    std::optional<mobile::DateTime> found;
    for (const auto& e : *entries) {
        const auto map = e.toMap();
        if (map.value(FILE_LOCAL::kId).toString() != FILE_LOCAL::storeText(id)) continue;
        // A later entry replaces an earlier one only when its text parses; an unreadable one
        // leaves the last good start in place. With no readable entry the answer is nullopt, and
        // cerrarActividad then sets no next visit.
        if (auto parsed = mobile::DateTime::parse(map.value(FILE_LOCAL::kDate).toString().toStdString())) found = parsed;
    }
    return found;
}

void ZActivityControl::eliminarFechaProximaVisita(const std::string& id) {
    const QString key = FILE_LOCAL::storeText(id);
    FILE_LOCAL::defaults().update(kNextVisitDates, [&](const QVariant& current) -> QVariant {
        // Closing any activity ends here, also one that never had a start stored, so an absent
        // list stays absent.
        if (!current.isValid()) return current;
        QVariantList kept;
        for (const auto& e : current.toList())
            if (e.toMap().value(FILE_LOCAL::kId).toString() != key) kept.append(e);
        return kept;
    });
}

void ZActivityControl::eliminarFechasProximaVisita() { FILE_LOCAL::defaults().removeObjectForKey(kNextVisitDates); }

// --- held comments and the check ---

void ZActivityControl::permitirEnvioComentarios(const std::shared_ptr<A>& activity) {
    if (!activity) return;
    for (const auto& line : SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(activity->ACTVT_ID())) {
        // Lines that are not held are skipped, which spares them a needless write. The loop clears
        // and stores the flag but submits nothing itself, unlike comprobarCierre.
        if (!line->disableSubmit()) continue;
        line->setDisableSubmit(false);
        line->updateCore();
    }
}

// An activity the server has closed (gone from the open ones, or finished with nothing left to send) leaves the
// synchronization's list of activities being closed.
void ZActivityControl::olvidarCerradasEnServidor() {
    // The closed ids are collected first, with their database lookups outside the locked step of
    // the store.
    QStringList closed;
    for (const auto& id : FILE_LOCAL::defaults().storedObjectForKey(ZSyncController::kClosePending).toStringList()) {
        const auto a = A::findByPrimaryKey(id.toStdString());
        if (!a || (a->STATUS() == ActivityRules::kFinished && !a->isPending())) closed.append(id);
    }
    if (closed.isEmpty()) return;
    // Removes the collected ids from the list as it is now, not as it was read above. If the list
    // was a, b, with b closed, and c was added in the meantime, the result is a, c; writing back
    // the first reading would lose c.
    FILE_LOCAL::defaults().update(ZSyncController::kClosePending, [&](const QVariant& current) -> QVariant {
        QStringList list = current.toStringList();
        for (const auto& id : closed) list.removeAll(id);
        return list;
    });
}

void ZActivityControl::comprobarCierres() {
    // Guarded separately, so that a failure while tidying the synchronization's list does not keep
    // the deferred closes below from being checked.
    try {
        olvidarCerradasEnServidor();
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al revisar las actividades en cierre: %@", std::string(e.what()));
    }
    // The loop runs over a copy of the list, so comprobarCierre can remove ids from the store
    // while it goes on.
    for (const auto& id : obtenerListaActividadesPendientesCierre()) {
        try {
            comprobarCierre(id);
        } catch (const std::exception& e) {
            // One activity that cannot be closed now must not keep the others from their close.
            MLOG_ERROR("Error al cerrar la actividad pendiente %@: %@", id, std::string(e.what()));
        }
    }
}

// Takes one activity one step further per call: it drops the id, releases one held comment line,
// closes the activity or waits. After a release or a close the id stays listed, and a later check
// removes it once the activity is finished with nothing pending.
void ZActivityControl::comprobarCierre(const std::string& id) {
    const auto a = A::findByPrimaryKey(id);
    if (!a || a->STATUS() == ActivityRules::kCancelled) {
        MLOG_INFO("La actividad no existe en el dispositivo o está anulada.");
        // There is nothing left to close; if the id stayed, every later check would come back to
        // it.
        eliminarPendienteCierre(id);
        return;
    }
    // Closed already and confirmed: a second close would be refused.
    if (a->STATUS() == ActivityRules::kFinished && !a->isPending()) {
        eliminarPendienteCierre(id);
        return;
    }
    // While the activity itself has an operation pending, nothing is released or closed in this
    // call. A close queued by an earlier check waits here in the same way.
    const bool canRelease = !a->isPending();
    bool sent = false;
    for (const auto& line : SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(id)) {
        if (!line->isPending() && !line->disableSubmit()) continue;
        if (canRelease && line->disableSubmit()) {
            line->setDisableSubmit(false);
            auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
            line->updateCore();
            // A line that already has a replay pending gets its flag stored but is not submitted a
            // second time.
            if (line->replayPending() == 0) line->submitPending();
            unit.finish();
            sent = true;
        }
        break;
    }
    // After a release the close is left to a later check, so that the comment goes out ahead of
    // it.
    if (canRelease && !sent) cerrarActividad(a);
}

// --- comment store ---

std::optional<QVariantMap> ZActivityControl::obtenerComentariosParaIDACTVT(const std::string& id) {
    // Answers the first entry with the id. insertarComentarios keeps one entry per id, so there is
    // normally no other.
    for (const auto& e : FILE_LOCAL::defaults().storedObjectForKey(kComments).toList()) {
        const auto map = e.toMap();
        if (map.value(FILE_LOCAL::kId).toString() == FILE_LOCAL::storeText(id)) return map;
    }
    return std::nullopt;
}

std::string ZActivityControl::obtenerComentarioObjetivoParaIDACTVT(const std::string& id) {
    const auto e = obtenerComentariosParaIDACTVT(id);
    // No entry, no such field and an empty text all read as an empty string;
    // obtenerComentariosParaIDACTVT is the one that tells a missing entry apart.
    return e ? e->value(FILE_LOCAL::kObjective).toString().toStdString() : std::string();
}

std::string ZActivityControl::obtenerComentarioResultadoParaIDACTVT(const std::string& id) {
    const auto e = obtenerComentariosParaIDACTVT(id);
    return e ? e->value(FILE_LOCAL::kResult).toString().toStdString() : std::string();
}

std::string ZActivityControl::obtenerComentarioProximaParaIDACTVT(const std::string& id) {
    const auto e = obtenerComentariosParaIDACTVT(id);
    return e ? e->value(FILE_LOCAL::kNext).toString().toStdString() : std::string();
}

void ZActivityControl::guardarComentario(const std::string& id, const char* field, const std::string& texto) {
    // Starts from the stored entry, because insertarComentarios replaces an entry as a whole: a
    // new result text must not wipe the objective text. The first text saved for an id creates an
    // entry whose other two texts are empty.
    QVariantMap entry = obtenerComentariosParaIDACTVT(id).value_or(QVariantMap{{FILE_LOCAL::kId, FILE_LOCAL::storeText(id)},
                                                                               {FILE_LOCAL::kObjective, QString()},
                                                                               {FILE_LOCAL::kResult, QString()},
                                                                               {FILE_LOCAL::kNext, QString()}});
    entry.insert(QString::fromLatin1(field), FILE_LOCAL::storeText(texto));
    insertarComentarios(entry);
}

void ZActivityControl::guardarCObjetivoParaIDACTVT(const std::string& id, const std::string& texto) {
    // The field name must equal the constant the matching getter reads (kObjective here, kResult
    // and kNext for the next two), or the saved text would never be found.
    guardarComentario(id, "OBJ_COMMENT", texto);
}
void ZActivityControl::guardarCResultadoParaIDACTVT(const std::string& id, const std::string& texto) {
    guardarComentario(id, "RES_COMMENT", texto);
}
void ZActivityControl::guardarCProximaParaIDACTVT(const std::string& id, const std::string& texto) {
    guardarComentario(id, "NEX_COMMENT", texto);
}

void ZActivityControl::insertarComentarios(const QVariantMap& entry) {
    FILE_LOCAL::defaults().update(kComments, [&](const QVariant& current) -> QVariant {
        QVariantList list = current.toList();
        for (auto& e : list) {
            // A match is overwritten where it stands, so the order of the store is kept; an
            // unknown id falls through to the append after the loop.
            if (e.toMap().value(FILE_LOCAL::kId) == entry.value(FILE_LOCAL::kId)) {
                e = entry;
                return list;
            }
        }
        list.append(entry);
        return list;
    });
}

void ZActivityControl::eliminarComentariosParaIDACTVT(const std::string& id) {
    // Set inside the update step and read after it, to decide whether the message is logged.
    bool removed = false;
    FILE_LOCAL::defaults().update(kComments, [&](const QVariant& current) -> QVariant {
        QVariantList list = current.toList();
        if (list.isEmpty()) {
            removed = true;  // nothing stored: nothing to report
            return current;
        }
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].toMap().value(FILE_LOCAL::kId).toString() == FILE_LOCAL::storeText(id)) {
                // The loop ends right after the removal, so the shifted indexes of the shortened
                // list are never used.
                list.removeAt(i);
                removed = true;
                break;
            }
        }
        return removed ? QVariant(list) : current;
    });
    // Logged when the store has entries but none with this id; the store is then left as it was.
    if (!removed) MLOG_INFO("Error: No se ha podido eliminar la lista de comentarios, el puntero es mayor al tamaño del array");
}

// --- pending-send chain ---

bool ZActivityControl::necesitaEnvio(const std::shared_ptr<A>& activity) {
    if (!activity) return false;
    const std::string id = activity->ACTVT_ID();
    // A row counts when it is pending and not yet handed over, the same test submitEach applies.
    // Only the four kinds of child rows are asked: an activity whose own operation is the one
    // thing pending answers false.
    const auto waiting = [](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r->isPending() && r->replayPending() == 0; });
    };
    return waiting(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(id)) || waiting(SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(id)) ||
           waiting(SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(id)) || waiting(SUP_MIRVOA_ACTVT_RESPONSIBLE::findByACTVT_ID(id));
}

bool ZActivityControl::enviarActividadesActivas() {
    // Each call stands to the left of ||, so it runs even when an earlier step has already sent
    // something. Written as any || ..., the first success would skip the rest. The activities go
    // first, and their step also sends the rows of each; the later steps pick up pending rows
    // whose activity has nothing pending itself.
    bool any = enviarActividadesActivasPendientes();
    any = enviarObjetivosPendientes() || any;
    any = enviarResultadosPendientes() || any;
    any = enviarResponsablesPendientes() || any;
    any = enviarComentariosPendientes() || any;
    return any;
}

bool ZActivityControl::enviarActividadesActivasPendientes() {
    mobile::ObjectList<A> pending;
    try {
        // A failure to read the pending activities ends this step only: it answers false and
        // enviarActividadesActivas goes on with the child rows.
        pending = A::getPendingObjects();
    } catch (const std::exception& e) {
        MLOG_ERROR("ERROR: %@", std::string(e.what()));
        return false;
    }
    bool any = false;
    // The call comes before || here too, so that every pending activity gets its turn.
    for (const auto& a : pending) any = realizarSubmitPending(a) || any;
    return any;
}

bool ZActivityControl::enviarObjetivosPendientes() {
    return FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_OBJECTIVES::getPendingObjects());
}
bool ZActivityControl::enviarResultadosPendientes() {
    return FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_RESULTS::getPendingObjects());
}
bool ZActivityControl::enviarResponsablesPendientes() {
    return FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_RESPONSIBLE::getPendingObjects());
}
bool ZActivityControl::enviarComentariosPendientes() {
    return FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_COMMENTS::getPendingObjects());
}

bool ZActivityControl::realizarSubmitPending(const std::shared_ptr<A>& activity) {
    if (!activity) return false;
    // A creation goes ahead of the child rows, which refer to the activity.
    if (IS_CREATED(activity.get())) envioActividad(activity);
    const std::string id = activity->ACTVT_ID();
    bool any = FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(id));
    any = FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(id)) || any;
    any = FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(id)) || any;
    any = FILE_LOCAL::submitEach(SUP_MIRVOA_ACTVT_RESPONSIBLE::findByACTVT_ID(id)) || any;
    // A close or an update goes after the child rows, so the objectives, results, comments and
    // responsibles are handed over first. envioActividad reports no result, so reaching this
    // branch is what counts for the answer.
    if (IS_CLOSED(activity.get()) || IS_UPDATED(activity.get()) || activity->isUpdated()) {
        envioActividad(activity);
        any = true;
    }
    return any;
}

void ZActivityControl::envioActividad(const std::shared_ptr<A>& activity) {
    // Also stops a second submit: an activity can reach this method twice in one
    // realizarSubmitPending, and once its replay is pending the second call does nothing.
    if (!activity || !activity->isPending() || activity->replayPending() != 0) return;
    // A failed submit is dropped without a message, so the loop over the pending activities goes
    // on and the caller learns nothing of it.
    try {
        activity->submitPending();
    } catch (const std::exception&) {
    }
}
