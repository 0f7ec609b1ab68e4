/*
 * Drives one resynchronization on the calling thread and hands the screen changes and delegate
 * notices over to the main thread. ejecutar wraps fases so that terminar follows both a normal
 * return and an exception. fases tries the pending operations, runs the packages, then uses the
 * refusals recorded since the start to choose what the screen shows. Two atomic flags can be read
 * from other threads: enCurso_ covers the run, while sincronizando_ goes up in the package phase
 * and comes down in terminar.
 */
#include "app/support/ZSincronizacionProceso.h"

#include "app/sync/RefusedChanges.h"

#include "foundation/Dispatch.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <chrono>

// A null servicios falls back to shared(), so later code dereferences servicios_ without a check.
// The view and the counters are held weakly and may go away during the run; the delegate is kept
// alive and may be null.
ZSincronizacionProceso::ZSincronizacionProceso(std::shared_ptr<ZSincronizacionServicios> servicios,
                                               std::weak_ptr<ZSincronizacionVista> vista,
                                               std::shared_ptr<ZSincronizacionDelegado> delegado,
                                               std::weak_ptr<ZSincListenerDelegado> contadores)
    : servicios_(servicios ? std::move(servicios) : ZSincronizacionServicios::shared()),
      vista_(std::move(vista)),
      delegado_(std::move(delegado)),
      contadores_(std::move(contadores)) {}

void ZSincronizacionProceso::enPrincipal(bool esperar, std::function<void(ZSincronizacionVista&)> cambio) {
    // The view is looked up on the main thread, where it is destroyed: it cannot go away while it changes.
    auto aplicar = [vista = vista_, cambio = std::move(cambio)] {
        // The lambda holds its own copy of the weak pointer and not `this`, so a change still
        // queued can run after this object is gone.
        if (auto v = vista.lock()) cambio(*v);
    };
    if (esperar)
        foundation::mainSync(aplicar);
    else
        foundation::mainAsync(std::move(aplicar));
}

// Waits for the delegate to return, which keeps its notices in order with the screen changes
// around them.
void ZSincronizacionProceso::avisar(std::function<void(ZSincronizacionDelegado&)> aviso) {
    if (!delegado_) return;
    foundation::mainSync([d = delegado_, aviso = std::move(aviso)] { aviso(*d); });
}

bool ZSincronizacionProceso::enviarOperacionesPendientes(ZSincronizacionServicios& s) {
    // Being offline counts as "no error": the result is false and the run goes on without showing
    // kNoEnviadas.
    if (s.connectionStatus() != kConectado || !s.checkNetwork()) return false;
    try {
        if (s.JOQhasPendingOperations()) s.submitPendingOperationForJOQ();
        // An exception from the JOQ submission skips this part too. The groups are reset only once
        // the MV01 submission has returned.
        if (s.MV01hasPendingOperations()) {
            s.submitPendingOperationForMV01();
            s.reiniciarGruposPendientes();
        } else {
            s.tieneSincronizacionesPendientes();
        }
        return false;
    } catch (const std::exception& e) {
        MLOG_CONSOLE("ERROR %@", e.what());
        MLOG_INFO("Error al enviar operaciones");
        return true;
    }
}

ResincronizacionPaquetes::Resultado ZSincronizacionProceso::fasePaquetes() {
    ZSincronizacionServicios& s = *servicios_;
    // Starts as a failure naming the three packages. Only a normal return of
    // ResincronizacionPaquetes::ejecutar replaces it, so an exception anywhere in the block is
    // reported as a failed run.
    ResincronizacionPaquetes::Resultado r{true, {"CMKT", "MIRVO", "JOQ"}};
    // The flag and the replay switch come back whatever happens in between.
    try {
        s.estadoSincronizacion(true);
        s.desactivarAsync();
        sincronizando_ = true;
        const bool diaria = s.sincronizacionDiaria();
        r = ResincronizacionPaquetes::ejecutar(diaria, s.paquete(PackageDatabase::CMKT, contadores_),
                                               s.paquete(PackageDatabase::MIRVO, contadores_),
                                               s.paquete(PackageDatabase::JOQ00, contadores_));
    } catch (const std::exception& e) {
        MLOG_ERROR("Error en la sincronización: %@", e.what());
    } catch (...) {
        MLOG_ERROR("Error en la sincronización");
    }
    // Replay and the saved flag are restored in separate blocks, so an error in the first does not
    // leave the flag up.
    try {
        s.activarAsync();
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al activar la replica asincrona: %@", e.what());
    }
    try {
        s.estadoSincronizacion(false);
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al guardar el estado de la sincronizacion: %@", e.what());
    }
    return r;
}

ZSincronizacionProceso::Resultado ZSincronizacionProceso::ejecutar() {
    enCurso_ = true;
    Resultado r;
    try {
        fases(r);
    } catch (...) {
        // Whatever raised (a screen or the delegate on the way), the run is over: the flags and the screen's
        // running state go as after any other outcome, or the screen could never close again.
        terminar();
        throw;
    }
    terminar();
    return r;
}

void ZSincronizacionProceso::fases(Resultado& r) {
    // Refusals arrive with the replays during the run; those recorded before it were shown by their own run.
    const qint64 rechazadosAntes = RefusedChanges::lastNumber();
    enPrincipal(false, [](ZSincronizacionVista& v) { v.habilitarBoton(false); });
    enPrincipal(true, [](ZSincronizacionVista& v) { v.mostrarTexto(kObteniendo); });

    r.errorOperaciones = enviarOperacionesPendientes(*servicios_);
    if (r.errorOperaciones) {
        enPrincipal(true, [](ZSincronizacionVista& v) {
            v.mostrarBarra(false);
            v.mostrarTexto(kNoEnviadas);
            v.animarIndicador(false);
        });
        // Holds this thread for three seconds so the message can be read; the main thread stays
        // free to draw it.
        mobile::Clock::current().sleepFor(std::chrono::seconds(3));
        enPrincipal(true, [](ZSincronizacionVista& v) {
            v.animarIndicador(true);
            v.mostrarBarra(true);
        });
    }

    r.paquetes = fasePaquetes();

    const bool rechazos = !RefusedChanges::after(rechazadosAntes).empty();
    if (r.paquetes.fallo) {
        enPrincipal(true, [rechazos](ZSincronizacionVista& v) {
            v.mostrarTexto(kError);
            if (rechazos) v.mostrarRechazos(kError);
        });
        avisar([](ZSincronizacionDelegado& d) {
            d.actualizarEstadoBotonSincronizacion();
            d.sincronizacionCompletada(true);
        });
    } else {
        // Recorded before the delegate hears of the success, so the record is already made when it
        // reacts.
        ResincronizacionPaquetes::registrarResultado(r.paquetes);
        avisar([](ZSincronizacionDelegado& d) { d.sincronizacionCompletada(false); });
        enPrincipal(true, [rechazos](ZSincronizacionVista& v) {
            // The early return skips cerrarTrasExito as well as the success text.
            if (rechazos) {
                v.mostrarRechazos(RefusedChanges::kResumen);
                return;
            }
            v.mostrarTexto(kCompletada);
            v.cerrarTrasExito();
        });
        avisar([](ZSincronizacionDelegado& d) { d.actualizarElementosPortada(); });
    }
}

// sincronizando_ drops before the screen is restored and enCurso_ after it. An error from the view
// is logged here, so enCurso_ still comes down.
void ZSincronizacionProceso::terminar() {
    sincronizando_ = false;
    try {
        enPrincipal(true, [](ZSincronizacionVista& v) {
            v.animarIndicador(false);
            v.mostrarBarra(false);
            v.finalizarBoton();
        });
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al restaurar la pantalla de sincronización: %@", e.what());
    }
    enCurso_ = false;
}
