#pragma once
// The package phase of the full resynchronization: on the first run of the day the reset requests of the
// load controls, then the synchronization of each package with the screen's status listener. CMKT goes
// first; MIRVO only when CMKT succeeded; JOQ00 once, whatever came before. The run has failed when any
// package failed (or was skipped), and only a run that did not fail records its time under "kLastAllSync".
// A package's reset requests stand inside its error guard: when queueing them fails, the package fails
// and is not synchronized.
#include "app/support/ZSincListener.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ResincronizacionPaquetes {
public:
    // One package: the reset requests to queue on the first run of the day (may be empty), and its
    // synchronization. Each reports a failure by raising.
    struct Paquete {
        std::string nombre;
        std::function<void()> reset;
        std::function<void()> sincronizar;
    };
    struct Resultado {
        bool fallo = false;
        std::vector<std::string> fallidos;  // failed, or skipped because an earlier package failed
    };

    static Resultado ejecutar(bool diaria, const Paquete& cmkt, const Paquete& mirvo, const Paquete& joq);
    // One package: true when it failed (the exception is logged, never passed on).
    static bool paso(bool diaria, const Paquete& paquete);

    // The three packages over their databases; each synchronization gets a new listener of `delegado`.
    static Paquete cmkt(std::weak_ptr<ZSincListenerDelegado> delegado);
    static Paquete mirvo(std::weak_ptr<ZSincListenerDelegado> delegado);
    static Paquete joq(std::weak_ptr<ZSincListenerDelegado> delegado);

    // The reset requests of the user's load controls: action then lead (CMKT); head then point of sale (MIRVO).
    static void operacionesResetCMKT(const QString& usuario);
    static void operacionesResetMIRVO(const QString& usuario);

    // No full synchronization has completed today (in the device's time zone).
    static bool sincronizacionDiaria();
    // A run that did not fail stores now under "kLastAllSync"; a failed one leaves the stored time.
    static void registrarResultado(const Resultado& resultado);
    // "dd/MM/yyyy HH:mm:ss" in the device's time zone; empty when never recorded.
    static QString fechaUltimaSincronizacion();
};
