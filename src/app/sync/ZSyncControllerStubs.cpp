/*
 * Gives ZSyncController a definition for each member listed here, and every one but cancelTimer
 * ends in std::logic_error. No controller state is read or changed, so a call has no effect other
 * than the exception. Fourteen of these members, from sincronizacionInicial to
 * finSincronizacionActividades, are also defined in ZSyncControllerRuns.cpp. A program may hold
 * only one definition of each, so a binary links one of the two sources, not both.
 */
#include "app/sync/ZSyncController.h"

#include <stdexcept>

// The semicolon comes from the place of use. Because the throw leaves the function, the members
// that return a value need no return statement. std::logic_error derives from std::exception, so a
// handler for either type receives it, with "not yet" as its what() text.
#define ZSTUB throw std::logic_error("not yet")
void ZSyncController::reinicioDB() { ZSTUB; }
// When borrarDocuments of ZSyncControllerRuns.cpp is the caller, this throw keeps
// borrarBasesDatosJOQ from running. controlSincronizacion then catches and logs it, after
// cleanSettings and eliminarSUPVERSION have run and before registrarVersion is reached.
void ZSyncController::borrarBasesDatos() { ZSTUB; }
void ZSyncController::borrarBasesDatosJOQ() { ZSTUB; }
void ZSyncController::configurarDBConAplicacion(std::shared_ptr<mobile::sync::Application>) { ZSTUB; }
void ZSyncController::configuracionSincronizacion() { ZSTUB; }
bool ZSyncController::suscripcion() { ZSTUB; }
void ZSyncController::guardarParametrosPersonalizacion() { ZSTUB; }
void ZSyncController::sincronizacionInicial() { ZSTUB; }
void ZSyncController::sincronizacionCompletada() { ZSTUB; }
double ZSyncController::ultimaSincronizacionCompleta() const { ZSTUB; }
bool ZSyncController::realizandoSincronizacionInicial() const { ZSTUB; }
bool ZSyncController::sincronizacionDiaria() const { ZSTUB; }
bool ZSyncController::estaSincronizando() const { ZSTUB; }
void ZSyncController::estadoSincronizacion(bool) { ZSTUB; }
void ZSyncController::controlSincronizacion() { ZSTUB; }
void ZSyncController::borrarDocuments() { ZSTUB; }
bool ZSyncController::sincronizandoActividades() const { ZSTUB; }
void ZSyncController::setSincronizandoActividades(bool) { ZSTUB; }
bool ZSyncController::sincronizandoCupos() const { ZSTUB; }
void ZSyncController::setSincronizandoCupos(bool) { ZSTUB; }
void ZSyncController::finSincronizacionActividades() { ZSTUB; }
std::optional<QStringList> ZSyncController::obtenerACTVT_CLOSED_PENDING() const { ZSTUB; }
bool ZSyncController::estaPendienteCerrar(const QString&) const { ZSTUB; }
void ZSyncController::anadirACTVT_CLOSED_PENDING(const QString&) { ZSTUB; }
void ZSyncController::borrarACTVT_CLOSED_PENDING(const QString&) { ZSTUB; }
std::optional<QStringList> ZSyncController::obtenerACTVT_CREATE_PENDING() const { ZSTUB; }
bool ZSyncController::estaPendienteCrear(const QString&) const { ZSTUB; }
void ZSyncController::anadirACTVT_CREATE_PENDING(const QString&) { ZSTUB; }
void ZSyncController::borrarACTVT_CREATE_PENDING(const QString&) { ZSTUB; }
void ZSyncController::sincronizacionAAN() { ZSTUB; }
void ZSyncController::nuevaPeticion(const QString&) { ZSTUB; }
void ZSyncController::crearContadorSincronizaciones() { ZSTUB; }
std::optional<mobile::SystemTime> ZSyncController::tLanzamiento() const { ZSTUB; }
void ZSyncController::guardarGrupoSincronizacion(const QString&) { ZSTUB; }
QStringList ZSyncController::controlCambiosServidorParaGrupo(const QString&) { ZSTUB; }
QStringList ZSyncController::obtenerGruposSincronizacionMIRVO() const { ZSTUB; }
QStringList ZSyncController::obtenerGruposSincronizacionCMKT() const { ZSTUB; }
QStringList ZSyncController::obtenerGruposSincronizacionJOQ() const { ZSTUB; }
void ZSyncController::eliminarGruposSincronizacionMIRVO() { ZSTUB; }
void ZSyncController::eliminarGruposSincronizacionCMKT() { ZSTUB; }
void ZSyncController::eliminarGruposSincronizacionJOQ() { ZSTUB; }
void ZSyncController::finTimerPeticiones() { ZSTUB; }
void ZSyncController::tieneSincronizacionesPendientes() { ZSTUB; }
void ZSyncController::reiniciarGruposPendientes() { ZSTUB; }
void ZSyncController::esperarPeticiones() { ZSTUB; }
void ZSyncController::guardarGruposSincronizacionEnCierre(const std::vector<GrupoSincronizacion>&) { ZSTUB; }
void ZSyncController::guardarGruposSincronizacionEnCierre(const std::vector<mobile::sync::SyncGroup>&, const std::string&) { ZSTUB; }
void ZSyncController::eliminarGruposSincronizacion() { ZSTUB; }
bool ZSyncController::existenGruposPendientes() { ZSTUB; }
QVariantMap ZSyncController::gruposSincronizacionEnCierre() { ZSTUB; }
void ZSyncController::sincronizarPendienteCierreApp(SyncPackages*) { ZSTUB; }
std::optional<PackageDatabase> ZSyncController::packageOf(const std::string&) { ZSTUB; }
bool ZSyncController::synchronizeSaved(PackageDatabase, bool) { ZSTUB; }
void ZSyncController::runSavedGroups(bool) { ZSTUB; }
// Returns normally, unlike its neighbours, so it can sit on a clean-up path: an exception leaving
// a destructor, for example, would by default end the program.
void ZSyncController::cancelTimer() {}
#undef ZSTUB
