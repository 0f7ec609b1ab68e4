#pragma once
// The texts of the support screen and its restart rule: the restart discards the pending back-end
// operations, so its confirmation always says how many will be lost, and it is not offered while that
// number is still being counted.
#include "app/common/ButtonTexts.h"
#include "app/config/Edition.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

class ZSoporteTextos {
public:
    static inline const QString kTitulo = QStringLiteral("Soporte");
    static inline const QString kTituloReinicio = QStringLiteral("Soporte - Reinicio Aplicación");
    static inline const QString kTituloOperaciones = QStringLiteral("Soporte - Las operaciones pendientes no disminuyen");
    static inline const QString kMenuReinicio = QStringLiteral(" Reinicio Aplicación");
    static inline const QString kMenuOperaciones = QStringLiteral(" El número de operaciones pendientes nunca disminuye");
    static inline const QString kPendientes = QStringLiteral("Operaciones pendientes:");
    static inline const QString kCalculando = QStringLiteral("Calculando ...");
    // The data set aside unread at a start (its keys were lost), kept a while on the tablet.
    static inline const QString kApartados = QStringLiteral("Datos apartados:");
    static inline const QString kNingunoApartado = QStringLiteral("Ninguno");
    static inline const QString kReinicioExplicacion = QStringLiteral(
        "Al reiniciar vas a restaurar la última copia existente en el servidor.\n \n No debes usar esta opción si tienes "
        "operaciones pendientes \n en la tablet.");
    static inline const QString kConfirmacionTitulo = QStringLiteral("Importante");
    static inline const QString kConfirmacionMensaje = QStringLiteral(
        "Este proceso reiniciara los datos de la aplicación, si tiene operaciones pendientes se perderán. \n¿Estás seguro de "
        "que quiere realizar esta operación?\n Al finalizar el proceso se cerrará la aplicación");
    static inline const QString kSeraPerdidaSinEnviar =
        QStringLiteral("\n\nSe perderán cambios que aún no se han enviado al servidor.");
    static inline const QString& kCancelar = ButtonTexts::kCancelar;
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString kEsperaCalculoTitulo = QStringLiteral("Aviso");
    static inline const QString kEsperaCalculo =
        QStringLiteral("Se están calculando las operaciones pendientes. Inténtalo de nuevo en unos segundos.");
    // Application setting with the support desk's telephone number, pushed by the server with the others.
    static inline const QString kTelefonoKey = QStringLiteral("telefonoSoporte");
    static inline const QString kTelefonoPorDefecto = QStringLiteral("900 100 200");
    // The number the note gives: the server's setting, else the default (a note never ends without one).
    static QString telefono(const std::optional<QString>& setting);

    // One row (restart) in ordinary builds; two (also pending operations) in support builds.
    static int filasMenu(std::string_view soporte = kSoporte);
    // The note under the menu, ending with the support desk's number and a full stop.
    static QString notaCIS(const QString& telefono);
    // The pending count as the restart page shows it: the number, or "Calculando ..." while negative.
    static QString detallePendientes(std::int64_t pendientes);
    // The set-aside copies as the restart page shows them: how many, their size and until when they are kept;
    // "Ninguno" when there are none, "Calculando ..." while they are not looked at yet (negative).
    static QString detalleApartados(std::int64_t copias, std::uintmax_t bytes, const QString& hasta);

    struct Confirmacion {
        QString titulo;
        QString mensaje;
        QString cancelar;
        QString aceptar;
    };
    // The restart confirmation for the counted pending operations: with any, it names how many are lost; with none
    // but other unsent changes (`sinEnviar`), it says those are lost. None while the count is not known (negative):
    // the restart is not offered then.
    static std::optional<Confirmacion> confirmacionReinicio(std::int64_t pendientes, bool sinEnviar = false);
};
