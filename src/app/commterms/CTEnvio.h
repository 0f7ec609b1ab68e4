#pragma once
// Sends the pending conditions of a point of sale when its condition list goes away: on a worker thread, one
// sending at a time, only while connected; a failure is logged and the lines stay pending for a later sending.
#include <QString>

#include <functional>
#include <string>

class CTEnvio {
public:
    CTEnvio() = delete;

    enum class Resultado { SinConexion, NadaPendiente, Enviado, SinPdv, Fallo };
    // Runs on the calling thread, on its package databases.
    static Resultado enviar(const QString& pdvKey);
    // Queues a sending after the ones already queued.
    static void enviarEnSegundoPlano(const QString& pdvKey);
    // Runs `work` on the sendings' queue, after what was queued there before, so that a sending asked for later
    // finds what it wrote; a failure is logged as the work of `whose`.
    static void enCola(const std::string& whose, std::function<void()> work);
    // Returns once every sending (and write) queued so far has ended.
    static void esperar();
};
