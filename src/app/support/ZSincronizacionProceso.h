#pragma once
// The full resynchronization run, without its widgets: the pending back-end operations first (only with the
// connection up and the network reachable; a failure there is shown and the run goes on), then the package
// phase (daily reset requests, CMKT, MIRVO when CMKT succeeded, JOQ00) with asynchronous replay off and the
// in-progress flag up, both restored whatever happened, and the outcome told to the delegate. The run is
// failed when any package failed; only a run that did not fail records "kLastAllSync".
//
// ejecutar() runs on a background thread of its own. Every change of the screen goes to the main thread
// through the view, which may be gone by then (the run carries on and still tells the delegate).
#include "app/support/ZSincronizacionServicios.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

// Told of the outcome of every run, on the main thread.
class ZSincronizacionDelegado {
public:
    virtual ~ZSincronizacionDelegado() = default;
    // `error`: the run failed.
    virtual void sincronizacionCompletada(bool error) = 0;
    // After a failed run, before sincronizacionCompletada.
    virtual void actualizarEstadoBotonSincronizacion() = 0;
    // After a successful run, after sincronizacionCompletada.
    virtual void actualizarElementosPortada() = 0;
};

// What the run changes on screen; every call is made on the main thread.
class ZSincronizacionVista {
public:
    virtual ~ZSincronizacionVista() = default;
    virtual void habilitarBoton(bool habilitado) = 0;
    virtual void mostrarTexto(const QString& texto) = 0;
    virtual void animarIndicador(bool animando) = 0;
    virtual void mostrarBarra(bool visible) = 0;
    // The screen closes itself a moment later.
    virtual void cerrarTrasExito() = 0;
    // The back end refused some of the user's work: `resumen` in place of the success text, and what no alert has
    // told yet (which work, why, what was undone with it) shown until the user has read it; the screen stays open.
    virtual void mostrarRechazos(const QString& resumen) = 0;
    // End of every run: the button is hidden (and enabled again for the next time the screen is shown).
    virtual void finalizarBoton() = 0;
};

class ZSincronizacionProceso {
public:
    static inline const QString kObteniendo = QStringLiteral("Obteniendo operaciones pendientes ...");
    static inline const QString kNoEnviadas = QStringLiteral("No se han podido enviar las operaciones pendientes ...");
    static inline const QString kError = QStringLiteral("Se ha producido un error al sincronizar");
    static inline const QString kCompletada = QStringLiteral("Sincronización Completada");
    static constexpr int kConectado = 103;
    static constexpr int kDesconectado = 105;

    struct Resultado {
        bool errorOperaciones = false;
        ResincronizacionPaquetes::Resultado paquetes;
    };

    ZSincronizacionProceso(std::shared_ptr<ZSincronizacionServicios> servicios, std::weak_ptr<ZSincronizacionVista> vista,
                           std::shared_ptr<ZSincronizacionDelegado> delegado, std::weak_ptr<ZSincListenerDelegado> contadores);

    // The whole run on the calling thread (never the main one: it waits for it).
    Resultado ejecutar();
    // While the package synchronizations run; the screen cannot be closed then.
    bool sincronizando() const { return sincronizando_.load(); }
    // A run has started and not ended.
    bool enCurso() const { return enCurso_.load(); }
    void marcarInicio() { enCurso_ = true; }

    // Submits the pending operations; true when that raised (logged, never passed on).
    static bool enviarOperacionesPendientes(ZSincronizacionServicios& servicios);

private:
    void enPrincipal(bool esperar, std::function<void(ZSincronizacionVista&)> cambio);
    void avisar(std::function<void(ZSincronizacionDelegado&)> aviso);
    ResincronizacionPaquetes::Resultado fasePaquetes();
    void fases(Resultado& r);
    // The end of every run, whatever its outcome.
    void terminar();

    std::shared_ptr<ZSincronizacionServicios> servicios_;
    std::weak_ptr<ZSincronizacionVista> vista_;
    std::shared_ptr<ZSincronizacionDelegado> delegado_;
    std::weak_ptr<ZSincListenerDelegado> contadores_;
    std::atomic<bool> sincronizando_{false};
    std::atomic<bool> enCurso_{false};
};
