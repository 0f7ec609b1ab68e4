#pragma once
// The deduplication request: tells the back end that several points of sale are one establishment, reads
// its answer, removes from the device the points of sale the back end merged away, and reports the outcome
// with one notification ("notification_deduplicacion_ok" or "notification_deduplicacion_error", user info
// "text" with the message to show), posted on the main thread. The request goes over HTTPS with the
// directory credentials; an answer that names keys outside the request deletes nothing.
#include "app/common/ZURLSession.h"

#include <QString>
#include <QStringList>

#include <chrono>

class DeduplicacionOp {
public:
    static inline const QString kNotificacionOk = QStringLiteral("notification_deduplicacion_ok");
    static inline const QString kNotificacionError = QStringLiteral("notification_deduplicacion_error");
    static inline const QString kClaveTexto = QStringLiteral("text");
    static inline const QString kEtiqueta = QStringLiteral("DEDUPLICACIÓN");
    static inline const QString kErrorServidor = QStringLiteral("Error del servidor. Por favor, inténtelo en otro momento.");
    static inline const QString kErrorPeticion = QStringLiteral("Error al realizar la petición");
    static inline const QString kSufijoRespuestaNula = QStringLiteral("%@ (Respuesta nula)");
    static inline const QString kSufijoCodigoHttp = QStringLiteral("%@ (ResultCode != 200)");
    static inline const QString kSufijoSinCodigo = QStringLiteral("%@ (No se encuentra el código del resultado)");
    static inline const QString kSufijoRespuestaNoValida = QStringLiteral("%@ (Respuesta no válida)");
    static inline const QString kRechazo = QStringLiteral("No se ha realizado la deduplicación. %@");
    static inline const QString kExito = QStringLiteral(
        "La deduplicación se ha iniciado correctamente. El PdV designado como maestro es %@. %@ \nLos datos de cabecera "
        "del PdV maestro serán actualizados mañana");

    DeduplicacionOp() = default;

    // The keys (PDV_KEY) of the chosen points of sale, in the order of the selection.
    void setListaCodigosPdV(const QStringList& keys) { listaCodigosPdV_ = keys; }
    const QStringList& listaCodigosPdV() const { return listaCodigosPdV_; }

    // Builds and sends the request and returns at once; the answer is handled on the session's thread.
    void start() { main(); }
    void main();

    static QString obtenerURLPeticionDeduplicar();

    // The outcome of an answer to a request for `enviados`: the message, and on success the keys to delete.
    struct Resultado {
        bool ok = false;
        QString mensaje;
        QStringList borrar;
    };
    static Resultado interpretarRespuesta(const ZURLSession::Response& response, const QStringList& enviados);

    // Queues the local deletion of one point of sale on a serial queue of its own.
    static void deletePdv(const QString& key);
    // The deletion itself, on the calling thread: the head row (with its downloaded copy) goes without a
    // back-end operation; its load-control rows get their drop operations, submitted. Missing rows are skipped.
    static void borrarPdvLocal(const QString& key);
    // Waits until every deletion queued so far has ended; false when the time ran out.
    static bool esperarBorrados(std::chrono::milliseconds timeout);

    static void sendNotificationSuccess(const QString& message);
    static void sendNotificationError(const QString& message);

private:
    QStringList listaCodigosPdV_;
};
