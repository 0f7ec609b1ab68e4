/*
 * Keeps one process-wide services object behind a mutex and forwards the base class's counts to
 * ZOperaciones. Without an installed object callers get a base instance built on first demand, so
 * sharedPtr() never returns null.
 */
#include "app/operations/ClientServices.h"

#include "app/operations/ZOperaciones.h"
#include "mobile/log/Logger.h"

#include <exception>
#include <mutex>
#include <string>

namespace {
namespace FILE_LOCAL {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ClientServices>& slot() {
    static std::shared_ptr<ClientServices> installed;
    return installed;
}

std::shared_ptr<ClientServices>& standIn() {
    static auto services = std::make_shared<ClientServices>();
    return services;
}

}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<ClientServices> ClientServices::sharedPtr() {
    std::lock_guard lock(FILE_LOCAL::mutex());
    auto& installed = FILE_LOCAL::slot();
    return installed ? installed : FILE_LOCAL::standIn();
}

// The temporary pointer ends with this call, so the reference relies on another owner; work that
// may span an install() holds sharedPtr() instead.
ClientServices& ClientServices::shared() { return *sharedPtr(); }

void ClientServices::install(std::shared_ptr<ClientServices> services) {
    std::lock_guard lock(FILE_LOCAL::mutex());
    FILE_LOCAL::slot() = std::move(services);
}

std::optional<std::int64_t> ClientServices::obtenerOperacionesPendientes() {
    return ZOperaciones::obtenerOperacionesPendientes();
}

std::optional<std::vector<PendingKindCount>> ClientServices::obtenerOperacionesPendientesPorTipo() {
    return ZOperaciones::obtenerOperacionesPendientesPorTipo();
}

std::optional<std::int64_t> ClientServices::contarCambiosSinEnviar() {
    try {
        return ZOperaciones::contarCambiosSinEnviar();
    } catch (const std::exception& e) {
        // A failed count stays distinct from 0, which would say that deleting the local data loses
        // nothing.
        MLOG_ERROR("No se pudieron contar los cambios sin enviar: %@", std::string(e.what()));
        return std::nullopt;
    }
}
