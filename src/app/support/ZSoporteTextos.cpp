/*
 * Builds the support screen's texts from plain values and keeps no state. A negative count means
 * the same in the functions that take one: still being counted, which gives a waiting text in the
 * two details and no confirmation at all for the restart. A caller must therefore test the
 * optional before it shows an alert.
 */
#include "app/support/ZSoporteTextos.h"

#include <algorithm>

int ZSoporteTextos::filasMenu(std::string_view soporte) { return soporte == "YES" ? 2 : 1; }

QString ZSoporteTextos::notaCIS(const QString& telefono) {
    return QStringLiteral(
               "Recordamos que ... \n ... Si tienes dudas sobre el uso \n de esta pantalla, contacta con el CIS \n en el "
               "habitual ") +
           telefono + u'.';
}

QString ZSoporteTextos::telefono(const std::optional<QString>& setting) {
    return setting && !setting->trimmed().isEmpty() ? setting->trimmed() : kTelefonoPorDefecto;
}

QString ZSoporteTextos::detallePendientes(std::int64_t pendientes) {
    return pendientes < 0 ? kCalculando : QString::number(pendientes);
}

// The size is rounded to the nearest megabyte: 1,572,864 bytes give 2, while 300,000 give 0, which
// is raised to 1.
QString ZSoporteTextos::detalleApartados(std::int64_t copias, std::uintmax_t bytes, const QString& hasta) {
    if (copias < 0) return kCalculando;
    if (copias == 0) return kNingunoApartado;
    // Whole megabytes, never shown as none.
    const std::uintmax_t mb = std::max<std::uintmax_t>(1, (bytes + 512 * 1024) / (1024 * 1024));
    return QStringLiteral("%1 %2, %3 MB, hasta el %4")
        .arg(copias)
        .arg(copias == 1 ? QStringLiteral("copia") : QStringLiteral("copias"))
        .arg(mb)
        .arg(hasta);
}

std::optional<ZSoporteTextos::Confirmacion> ZSoporteTextos::confirmacionReinicio(std::int64_t pendientes, bool sinEnviar) {
    if (pendientes < 0) return std::nullopt;
    QString mensaje = kConfirmacionMensaje;
    // The flag for unsent changes counts only at zero pending operations; with one or more, the
    // number alone is named.
    if (pendientes == 1)
        mensaje += QStringLiteral("\n\nSe perderá 1 operación pendiente.");
    else if (pendientes > 1)
        mensaje += QStringLiteral("\n\nSe perderán %1 operaciones pendientes.").arg(pendientes);
    else if (sinEnviar)
        mensaje += kSeraPerdidaSinEnviar;
    return Confirmacion{kConfirmacionTitulo, mensaje, kCancelar, kAceptar};
}
