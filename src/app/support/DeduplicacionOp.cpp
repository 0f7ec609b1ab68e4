/*
 * Sends the chosen points of sale to the back end and acts on its answer. main() builds and checks
 * the request, interpretarRespuesta() turns the response into a verdict without side effects
 * beyond logging, and only a good verdict reaches deletePdv(). Each deletion runs on a worker and
 * is counted in one shared, mutex-guarded counter that esperarBorrados() waits on. Both outcomes
 * leave through a notification.
 */
#include "app/support/DeduplicacionOp.h"

#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"
#include "app/web/WebAddresses.h"
#include "foundation/NotificationCenter.h"
#include "mobile/core/Format.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrl>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {
namespace FILE_LOCAL {

// Patterns with one placeholder leave b empty: kSufijoCodigoHttp filled with kErrorServidor gives
// the server error text followed by "(ResultCode != 200)".
QString fill(const QString& pattern, const QString& a, const QString& b = {}) {
    return QString::fromStdString(mobile::format(pattern.toStdString(), a.toStdString(), b.toStdString()));
}

// Deletions under way, so that tests (and a shutdown) can wait for them.
struct Pending {
    std::mutex mutex;
    std::condition_variable cv;
    int count = 0;
};

Pending& pending() {
    static Pending p;
    return p;
}

// Removes the object's rows from the device (pending version, delivered row and original state) without
// recording a change: the back end has already merged it away.
void removeLocally(mobile::ChangeableEntity& object) {
    auto db = object.database();
    const auto& sql = object.metaData().sql();
    // One transaction for the three deletions, so the pending version can't disappear while the
    // delivered row or the original state stays behind.
    mobile::Transaction tx(db);
    for (const std::string* statement : {&sql.deletePending, &sql.deleteDelivered, &sql.deleteOriginal}) {
        auto s = db->writer().prepare(*statement);
        s.bind(1, object.keyValue());
        s.run();
    }
    tx.commit();
}

// Logs a std::exception and returns normally, so a failure in one table doesn't keep the next
// steps from running.
template <class Step>
void guardedStep(const char* what, const QString& key, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        MLOG_ERROR("Borrando Pdv %@ %@: %@", what, key.toStdString(), e.what());
    }
}

}  // namespace FILE_LOCAL
}  // namespace

QString DeduplicacionOp::obtenerURLPeticionDeduplicar() { return WebAddresses::deduplication(); }

void DeduplicacionOp::main() {
    const QString address = obtenerURLPeticionDeduplicar();
    const QUrl url(address, QUrl::StrictMode);
    QJsonArray keys;
    for (const QString& k : listaCodigosPdV_) keys.append(k);
    // For the keys 10 and 20 the body is {"pdvs":["10","20"]}.
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("pdvs"), keys}}).toJson(QJsonDocument::Compact);
    // The directory credentials go only to an HTTPS address.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || body.isEmpty()) {
        MLOG_ERROR("%@ - URL no válida -> %@", kEtiqueta.toStdString(), address.toStdString());
        // Reported like a failed answer, so a listener waiting for the outcome gets one even when
        // nothing was sent.
        sendNotificationError(kErrorPeticion);
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    Utils::setHTTPBasicAuth(request);
    MLOG_INFO("%@ - URL -> %@, body -> %@", kEtiqueta.toStdString(), address.toStdString(), body.toStdString());
    // The handler captures this copy and not the object, so the operation may be destroyed or
    // given another list before the answer comes. The answer is then still checked against the
    // keys that were really sent.
    const QStringList sent = listaCodigosPdV_;
    Utils::getDefaultSharedSession().dataTask(request, "POST", body, [sent](const ZURLSession::Response& response) {
        const Resultado r = interpretarRespuesta(response, sent);
        if (!r.ok) {
            sendNotificationError(r.mensaje);
            return;
        }
        // This only starts the deletions; they may still be running when the success notification
        // is posted. Code that needs the rows gone has to call esperarBorrados().
        for (const QString& key : r.borrar) deletePdv(key);
        sendNotificationSuccess(r.mensaje);
    });
}

DeduplicacionOp::Resultado DeduplicacionOp::interpretarRespuesta(const ZURLSession::Response& response,
                                                                 const QStringList& enviados) {
    auto error = [](const QString& message) { return Resultado{false, message, {}}; };
    // Status 0 stands for no HTTP answer: the transport's error text is shown if there is one,
    // otherwise the null-response message.
    if (response.statusCode == 0) {
        if (!response.ok()) return error(FILE_LOCAL::fill(QStringLiteral("%@ - %@"), kErrorServidor, response.errorString));
        return error(FILE_LOCAL::fill(kSufijoRespuestaNula, kErrorServidor));
    }
    if (response.statusCode != 200) return error(FILE_LOCAL::fill(kSufijoCodigoHttp, kErrorServidor));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
    if (response.body.isEmpty() || parseError.error != QJsonParseError::NoError || !doc.isObject())
        return error(FILE_LOCAL::fill(kSufijoRespuestaNula, kErrorServidor));
    const QJsonObject answer = doc.object();
    MLOG_INFO("%@ - Response -> %@", kEtiqueta.toStdString(),
              QString::fromUtf8(doc.toJson(QJsonDocument::Compact)).toStdString());
    const QString resultCode = answer.value(QStringLiteral("resultCode")).toString();
    if (resultCode.isEmpty()) return error(FILE_LOCAL::fill(kSufijoSinCodigo, kErrorServidor));
    MLOG_INFO("%@ - resultCode -> %@", kEtiqueta.toStdString(), resultCode.toStdString());
    const QString resultMessage = answer.value(QStringLiteral("resultMessage")).toString();
    // "E" alone is a refusal; every other non-empty code goes on to the checks below.
    if (resultCode == QLatin1String("E")) return error(FILE_LOCAL::fill(kRechazo, resultMessage));

    // Before anything is deleted: the answer may only name points of sale of this request, and never
    // merge the master away.
    const QString maestro = answer.value(QStringLiteral("maestro")).toString();
    const QJsonValue merged = answer.value(QStringLiteral("pdvs"));
    QStringList borrar;
    // A missing or null list is accepted and deletes nothing, since toArray() then yields an empty
    // array. A string or an object in its place rejects the answer.
    bool valid = merged.isUndefined() || merged.isNull() || merged.isArray();
    // An empty master is let through; a named one has to be among the keys sent.
    if (!maestro.isEmpty() && !enviados.contains(maestro)) valid = false;
    for (const QJsonValue& v : merged.toArray()) {
        const QString key = v.toString();
        // For a request of A, B and C with master A, the list [B, C, B] gives B and C, the repeat
        // being dropped. [B, A] or [B, D] makes the whole answer invalid, so B isn't deleted
        // either.
        if (!v.isString() || key.isEmpty() || !enviados.contains(key) || key == maestro)
            valid = false;
        else if (!borrar.contains(key))
            borrar.append(key);
    }
    if (!valid) {
        MLOG_ERROR("%@ - la respuesta nombra puntos de venta que no son de la petición", kEtiqueta.toStdString());
        return error(FILE_LOCAL::fill(kSufijoRespuestaNoValida, kErrorServidor));
    }
    return Resultado{true, FILE_LOCAL::fill(kExito, maestro, resultMessage), borrar};
}

void DeduplicacionOp::deletePdv(const QString& key) {
    {
        std::lock_guard lock(FILE_LOCAL::pending().mutex);
        // Counted on the calling thread, before the worker starts. Counted inside the worker, an
        // esperarBorrados() called straight afterwards could still see zero and return too early.
        ++FILE_LOCAL::pending().count;
    }
    // Each deletion on its own: they touch different points of sale, so no order is owed between them.
    PackageDataWorker::start("del borrado local del punto de venta", [key] {
        // Counted down whatever the deletion does: a waiter must not wait for one that failed.
        struct Done {
            ~Done() {
                {
                    std::lock_guard lock(FILE_LOCAL::pending().mutex);
                    --FILE_LOCAL::pending().count;
                }
                // Notified after the inner block has released the mutex, so a woken waiter doesn't
                // block on it at once.
                FILE_LOCAL::pending().cv.notify_all();
            }
        } done;
        borrarPdvLocal(key);
    });
}

void DeduplicacionOp::borrarPdvLocal(const QString& key) {
    MLOG_INFO("Borrando Pdv SUP_MIRVOPDV_LDCTRL/SUP_MIRVOPDV_HEAD_LDCTRL-> %@", key.toStdString());
    FILE_LOCAL::guardedStep("SUP_MIRVOPDV_HEAD", key, [&] {
        // The head goes through removeLocally(), which records no change; the two load-control
        // steps below call the entity's own delete operation and submit it.
        if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key.toStdString())) {
            FILE_LOCAL::removeLocally(*head);
            MLOG_INFO("------- Delete Local SUP_MIRVOPDV_HEAD %@", key.toStdString());
        }
    });
    FILE_LOCAL::guardedStep("SUP_MIRVOPDV_LDCTRL", key, [&] {
        if (auto row = Utils::dinamicQueryPdvLdctrl(key)) {
            // The unit is opened on the row's own database before the operation is recorded, and
            // finish() comes last, so it covers both the operation and its submission. An
            // exception in between skips finish() and is logged by guardedStep().
            mobile::DurableUnit unit(row->database());
            row->PDV_LDCRTL_DEL_CDB();
            row->submitPending();
            unit.finish();
        }
    });
    FILE_LOCAL::guardedStep("SUP_MIRVOPDV_HEAD_LDCTRL", key, [&] {
        if (auto row = Utils::dinamicQueryPdvHeadLdctrl(key)) {
            mobile::DurableUnit unit(row->database());
            row->PDV_HEAD_LDCTRL_DEL_CDB();
            row->submitPending();
            unit.finish();
        }
    });
}

bool DeduplicacionOp::esperarBorrados(std::chrono::milliseconds timeout) {
    std::unique_lock lock(FILE_LOCAL::pending().mutex);
    // The predicate is tested before the first wait, so with nothing under way this returns true
    // at once. The counter is shared by all deletions, so one queued during the wait prolongs it.
    return FILE_LOCAL::pending().cv.wait_for(lock, timeout, [] { return FILE_LOCAL::pending().count == 0; });
}

void DeduplicacionOp::sendNotificationSuccess(const QString& message) {
    MLOG_INFO("ALL OK - %@", kEtiqueta.toStdString());
    foundation::NotificationCenter::defaultCenter().postOnMainThread(kNotificacionOk, nullptr, {{kClaveTexto, message}}, false);
}

void DeduplicacionOp::sendNotificationError(const QString& message) {
    MLOG_ERROR("ERROR - %@ - %@", kEtiqueta.toStdString(), message.toStdString());
    foundation::NotificationCenter::defaultCenter().postOnMainThread(kNotificacionError, nullptr, {{kClaveTexto, message}},
                                                                     false);
}
