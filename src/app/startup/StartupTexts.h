#pragma once
// The texts, titles, keys and notification names of the application delegate and its start-up sequence.
#include "app/common/AlertTitles.h"
#include "app/common/AppNotifications.h"
#include "app/common/ButtonTexts.h"

#include "mobile/vault/SetAsideCopies.h"

#include <QString>

// The texts below name how long the data set aside is kept.
static_assert(mobile::SetAsideCopies::kKeptFor == std::chrono::hours(24 * 30));

struct StartupTexts {
    // Titles and buttons.
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString& kError = AlertTitles::kError;
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kImportante = QStringLiteral("Importante");
    static inline const QString kSi = QStringLiteral("Si");
    static inline const QString kNo = QStringLiteral("No");

    // Alerts of the delegate.
    static inline const QString kLoginFailed = QStringLiteral(
        "El Usuario/Contraseña son incorrectos. Recuerde que si ha modificado la contraseña en otro sistema, debe de "
        "modificarla en Ajustes > MirvodaJOQ");
    static inline const QString kVersionConVersiones = QStringLiteral(
        "Es necesario actualizar la aplicación Mirvoda. \n [Versión Actual: %1 Nueva Versión: %2] \n Ejecute Afaria "
        "para poder actualizarla. Si no encuentra en Afaria la nueva versión contacte con un administrador");
    static inline const QString kVersionSinVersiones = QStringLiteral(
        "Es necesario actualizar la aplicación Mirvoda. \n Ejecute Afaria para poder actualizarla. Si no encuentra en "
        "Afaria la nueva versión contacte con un administrador");
    static inline const QString kCambioFrenteErrorDetalle =
        QStringLiteral("Se ha producido un error al realizar el cambio de Frente del PdV '%1'. \n Descripción del error: '%2'");
    static inline const QString kCambioFrenteError =
        QStringLiteral("Se ha producido un error al realizar el cambio de Frente del PdV");
    static inline const QString kSinTraza = QStringLiteral("No se ha podido recuperar la traza");

    // Alerts of the start-up sequence.
    static inline const QString kNoProvisioning = QStringLiteral(
        "Los datos de conexión no se han rellenado. Por favor cierre la aplicación y realice los ajustes en "
        "Configuración > Mirvoda. Si no conoce los datos necesarios pongase en contacto con su administrador.");
    static inline const QString kConfiguracionError = QStringLiteral(
        "No se ha podido configurar correctamente la aplicación, por favor reinicie Mirvoda y vuelva a intentarlo");
    static inline const QString kSuscripcionError =
        QStringLiteral("Se ha producido un error al realizar el proceso de Suscripción del dispositivo ...");
    static inline const QString kSincronizacionError = QStringLiteral(
        "Se ha producido un error al sincronizar con el servidor. El servidor no responde a la sincronización o ha "
        "cerrado la conexión");
    static inline const QString kRegistroError = QStringLiteral("No se puede registrar la aplicación.");
    static inline const QString kTimeoutInicio =
        QStringLiteral("Timeout en el inicio de la aplicación, no se puede conectar con el servidor");
    // Before wiping the local data: changes that could not be sent stop the start-up.
    static inline const QString kPendientesSinEnviar = QStringLiteral(
        "Hay operaciones pendientes de enviar al servidor que no se han podido enviar. No se han borrado los datos "
        "del dispositivo. Compruebe la conexión y vuelva a abrir la aplicación.");
    static inline const QString kPendientesOtroUsuario = QStringLiteral(
        "Hay operaciones pendientes de enviar del usuario %1 en el servidor %2. Para no perderlas no se han borrado "
        "los datos del dispositivo: vuelva a configurar ese usuario y servidor en Configuración > Mirvoda y abra la "
        "aplicación para enviarlas.");
    // A package database that none of the device's keys opens (they went with an earlier vault): kept aside.
    static inline const QString kBaseDatosIlegible = QStringLiteral(
        "Los datos guardados de %1 no se pueden abrir con las claves de este dispositivo. Se han apartado sin borrarlos "
        "(se conservan 30 días) y se descargarán de nuevo del servidor; los cambios que no se habían enviado no se pueden "
        "recuperar.");
    // The keys of the device are gone (its key folder was lost): the vault and the databases with them.
    static inline const QString kClavesPerdidas = QStringLiteral(
        "No se encuentran las claves de este dispositivo. Los datos guardados no se pueden abrir: se han apartado sin "
        "borrarlos (se conservan 30 días) y se descargarán de nuevo del servidor; los cambios que no se habían enviado no se "
        "pueden "
        "recuperar. Si la aplicación se lo pide, vuelva a escribir la contraseña y el código de activación en "
        "Configuración > Mirvoda.");
    // The earlier user's or server's data must go, and no key of this device opens it any more (the key folder
    // was lost): nothing in it can be sent. Asked before it is set aside.
    static inline const QString kClavesPerdidasApartar = QStringLiteral(
        "No se encuentran las claves de este dispositivo. Los datos guardados no se pueden abrir y los cambios que no "
        "se habían enviado no se pueden enviar ni recuperar. Si continúa, los datos se apartarán sin borrarlos (se "
        "conservan 30 días) y se descargarán de nuevo del servidor. ¿Desea continuar?");
    // Data no key opens could not be moved aside (a full or read-only disk): nothing was removed, the start stops.
    static inline const QString kApartarError = QStringLiteral(
        "No se han podido apartar los datos guardados que no se pueden abrir. No se ha borrado nada y la aplicación no "
        "puede continuar: compruebe el espacio libre del dispositivo y vuelva a abrir la aplicación.");
    // A user's action a crash cut short that the start could not finish.
    static inline const QString kAccionesSinCompletar = QStringLiteral(
        "Hay acciones que quedaron a medias al cerrarse la aplicación y no se han podido completar. Se intentará de "
        "nuevo la próxima vez que abra la aplicación.");
    static inline const QString kAccionesDescartadas = QStringLiteral(
        "Hay acciones que quedaron a medias al cerrarse la aplicación y no se han podido completar tras varios "
        "intentos: se han descartado. Revise los cambios que hizo antes del cierre.");

    // Keys.
    static inline const QString kLastAsk = QStringLiteral("kLastAsk");
    static inline const QString kSyncCMKT = QStringLiteral("kSyncCMKT");
    // The point of sale's name in a front change's user info.
    static inline const QString kPdvName = QStringLiteral("NAME");

    // Notifications posted by the delegate.
    static inline const QString& kExitApp = AppNotifications::kExitApp;
    static inline const QString kInitChargeInit = QStringLiteral("initChargeInit");
    static inline const QString kControllerSync = QStringLiteral("ControllerSync");
    static inline const QString kSyncMv01Completed = QStringLiteral("SYNC_MV01_COMPLETED");
    static inline const QString kHDailySincError = QStringLiteral("HDailySincError");
};
