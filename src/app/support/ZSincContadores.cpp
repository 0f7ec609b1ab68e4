/*
 * Adds the byte counts to atomic totals and hands each new total, or the object's status text, to
 * the observer set at that moment.
 */
#include "app/support/ZSincContadores.h"

#include "app/common/ZDecimalFormatter.h"

void ZSincContadores::setObservador(Observador observador) {
    std::lock_guard lock(mutex_);
    observador_ = std::move(observador);
}

QString ZSincContadores::textoMBO(const QString& nombre) { return nombre == kChangeLog ? kSincronizando : nombre; }

QString ZSincContadores::textoBytes(std::int64_t total) {
    return QStringLiteral("%1 B").arg(ZDecimalFormatter::format(mobile::Decimal(total), 0, 0));
}

void ZSincContadores::avisar(Campo campo, const QString& texto) {
    // Copied under the lock and called outside it, so an observer may itself call setObservador
    // without a deadlock. A copy already taken can still run after the observer was replaced.
    Observador observador;
    {
        std::lock_guard lock(mutex_);
        observador = observador_;
    }
    if (observador) observador(campo, texto);
}

void ZSincContadores::tratandoMBO(const QString& nombre) { avisar(Campo::MBO, textoMBO(nombre)); }

void ZSincContadores::actualizarRecibidos(std::int64_t bytes) {
    // fetch_add returns the total before the addition: with 100 held and 50 arriving it gives 100,
    // and the text needs 150.
    avisar(Campo::Recibidos, textoBytes(recibidos_.fetch_add(bytes) + bytes));
}

void ZSincContadores::actualizarEnviados(std::int64_t bytes) {
    avisar(Campo::Enviados, textoBytes(enviados_.fetch_add(bytes) + bytes));
}
