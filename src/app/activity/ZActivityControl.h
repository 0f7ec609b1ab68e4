#pragma once
// The activity service: the rules on an open or closed activity, closing, the follow-up visit of a closed
// one, and the state kept in the user defaults (activities whose close waits for their children, the
// next-visit starts of those closes, a comment store), with the check that completes deferred closes after a
// synchronization. Class operations only; each works on the package database of the calling thread.
#include "mobile/values/DateTime.h"

#include <QVariantMap>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;
class SUP_MIRVOACTVT_OBJECTIVE_CUST;
struct ActivityFacts;
namespace mobile {
class ChangeableEntity;
}

class ZActivityControl {
public:
    ZActivityControl() = delete;

    // User-default keys.
    static inline const QString kPendingClose = QStringLiteral("kACTVT_CLOSE_PENDING");
    static inline const QString kNextVisitDates = QStringLiteral("FECHAS_PROXIMA_VISITA");
    static inline const QString kComments = QStringLiteral("ACTVT_COMMENT");

    // --- rules (a null activity answers as an absent one) ---
    static bool esGestorPrincipal(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static bool esGestorPrincipal(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity);
    static bool puedeModificarActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static bool puedeModificarActividad(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity);
    static bool tieneDetalleBP(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static bool tieneDetalleBP(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity);
    static bool esVisitaAM(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static bool esVisitaAM(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity);
    static std::optional<std::string> obtenerTipoActPorFrente(const std::optional<std::string>& front);
    static bool IS_CREATED(mobile::ChangeableEntity* object);
    static bool IS_CLOSED(mobile::ChangeableEntity* object);
    static bool IS_UPDATED(mobile::ChangeableEntity* object);
    static bool IS_PLANED(mobile::ChangeableEntity* object);
    // What the rules read of an open activity.
    static ActivityFacts factsOf(SUP_MIRVOACTVT_ACTIVE& activity);

    // --- closing and follow-up ---
    // Releases held comments, applies a stored next-visit start, finishes, queues CLOSE_ACTVT and submits.
    // Raises what the platform raises.
    static void cerrarActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    // The planned follow-up of a visit with its responsible and objective comment, all or nothing. A failure
    // is logged and shown to the user; answers the new activity, or null when it failed.
    static std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> crearActividadProximaVisita(
        const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& source, const mobile::DateTime& fecha, const std::string& comentario,
        const std::optional<std::string>& frente);
    // A free identifier of 10 digits from the current moment (see ActivityRules::virtualId).
    static std::string generacionIdVirtual();
    // Queues the user as main manager. Raises on failure (the callers decide what a failure means).
    static void crearResponsableParaActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    // Writes the comment text of a type on its "00" line (made when missing), removing the other lines of
    // the type. Raises on failure.
    static void crearComentario(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity, const std::string& tipo,
                                const std::string& comentario);
    // Queues the objectives with their counters. Raises on failure.
    static void crearObjetivosParaActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity,
                                            const std::vector<std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>>& objetivos);
    // Minutes of the activity type's duration row; 0 without one.
    static int duracionTipo(const std::optional<std::string>& tipo);

    // --- pending-close list ---
    static std::vector<std::string> obtenerListaActividadesPendientesCierre();
    static void guardarListaActividadesPendientesCierre(const std::vector<std::string>& list);
    static bool contieneActividad(const std::string& id, const std::vector<std::string>& list);
    static bool estaPendienteCerrar(const std::string& id);
    static void insertarPendienteCierre(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static void eliminarPendienteCierre(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static void eliminarPendienteCierre(const std::string& id);
    static void reinicarListaPendientesCierre();
    // Takes the activities the server has closed off the synchronization's list of activities being closed.
    static void olvidarCerradasEnServidor();

    // --- next-visit starts of deferred closes ("ACTVT_ID", "FECHA_PROX" as "YYYY-MM-DD HH:MM:SS") ---
    static std::optional<QVariantList> obtenerFechasProximaVisita();
    static void guardarFechas(const QVariantList& entries);
    // The newest start of an activity replaces an older one.
    static void guardarFechaProximaVisita(const std::string& id, const mobile::DateTime& fecha);
    static std::optional<mobile::DateTime> obtenerFechaProximaVisitaActividad(const std::string& id);
    static void eliminarFechaProximaVisita(const std::string& id);
    static void eliminarFechasProximaVisita();

    // --- held comment lines and the check after a synchronization ---
    static void permitirEnvioComentarios(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    // Each listed activity in turn; one that fails is logged and the check goes on.
    static void comprobarCierres();
    // The check of one listed activity.
    static void comprobarCierre(const std::string& id);

    // --- comment store ---
    static std::optional<QVariantMap> obtenerComentariosParaIDACTVT(const std::string& id);
    static std::string obtenerComentarioObjetivoParaIDACTVT(const std::string& id);
    static std::string obtenerComentarioResultadoParaIDACTVT(const std::string& id);
    static std::string obtenerComentarioProximaParaIDACTVT(const std::string& id);
    static void guardarCObjetivoParaIDACTVT(const std::string& id, const std::string& texto);
    static void guardarCResultadoParaIDACTVT(const std::string& id, const std::string& texto);
    static void guardarCProximaParaIDACTVT(const std::string& id, const std::string& texto);
    static void insertarComentarios(const QVariantMap& entry);
    static void eliminarComentariosParaIDACTVT(const std::string& id);

    // --- pending-send chain ---
    static bool necesitaEnvio(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static bool enviarActividadesActivas();
    static bool enviarActividadesActivasPendientes();
    static bool enviarObjetivosPendientes();
    static bool enviarResultadosPendientes();
    static bool enviarResponsablesPendientes();
    static bool enviarComentariosPendientes();
    static bool realizarSubmitPending(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static void envioActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);

private:
    static void guardarComentario(const std::string& id, const char* field, const std::string& texto);
};
