#pragma once
// The resynchronization screen's side of the status listener: running totals of the bytes received and sent
// over the screen's life (every package, every run), and the status-line text of the business object being
// synchronized. The listener calls it on the synchronization's thread while the screen reads it on the main
// thread: the totals are atomic, and each change is handed to an observer with the text to show.
#include "app/support/ZSincListener.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class ZSincContadores : public ZSincListenerDelegado {
public:
    enum class Campo { MBO, Recibidos, Enviados };
    // Called on the thread that reported the change; the screen posts it to the main thread.
    using Observador = std::function<void(Campo campo, const QString& texto)>;

    static inline const QString kChangeLog = QStringLiteral("ChangeLogImpl");
    static inline const QString kSincronizando = QStringLiteral("Sincronizando ...");

    void setObservador(Observador observador);

    std::int64_t recibidos() const { return recibidos_.load(); }
    std::int64_t enviados() const { return enviados_.load(); }

    void tratandoMBO(const QString& nombre) override;
    void actualizarRecibidos(std::int64_t bytes) override;
    void actualizarEnviados(std::int64_t bytes) override;

    // "ChangeLogImpl" reads as "Sincronizando ..."; any other name as it is.
    static QString textoMBO(const QString& nombre);
    // "%lld B".
    static QString textoBytes(std::int64_t total);

private:
    void avisar(Campo campo, const QString& texto);

    std::atomic<std::int64_t> recibidos_{0};
    std::atomic<std::int64_t> enviados_{0};
    std::mutex mutex_;
    Observador observador_;
};
