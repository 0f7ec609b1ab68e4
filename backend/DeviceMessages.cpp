// The messages the stand-in queues for a device: kept in the store, numbered in the row versions' order, handed
// out by the polls of the changes until the device says it has taken them.
#include "backend/ApiError.h"
#include "backend/Synchronization.h"
#include "backend/WriteScope.h"

namespace backend {

std::int64_t Synchronization::sendMessage(const std::string& deviceId, const std::string& package, const std::string& entity,
                                          const std::string& body) {
    if (!knownPackage(package)) throw ApiError(404, "unknown package " + package);
    std::int64_t id = 0;
    write([&](WriteScope& scope) {
        id = scope.nextVersion();
        auto insert =
            scope.db().prepare("INSERT INTO device_messages (ver, device_id, package, entity, body) VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, id).bind(2, deviceId).bind(3, package).bind(4, entity).bind(5, body).run();
        scope.commit();
    });
    // A waiting poll of the device takes it at once.
    std::lock_guard lock(changeMutex_);
    changeCv_.notify_all();
    return id;
}

void Synchronization::acknowledgeMessages(const Caller& caller, const mobile::wire::MessageAckRequest& request) {
    if (!knownPackage(request.package)) throw ApiError(404, "unknown package " + request.package);
    write([&](WriteScope& scope) {
        scope.db()
            .prepare("DELETE FROM device_messages WHERE device_id = ? AND package = ? AND ver <= ?")
            .bind(1, caller.deviceId)
            .bind(2, request.package)
            .bind(3, request.upTo)
            .run();
        scope.commit();
    });
}

std::vector<mobile::wire::ServerMessage> Synchronization::queuedMessages(const std::string& deviceId, const std::string& package,
                                                                         std::int64_t since, std::int64_t upTo) const {
    std::vector<mobile::wire::ServerMessage> out;
    auto r = openReader();
    auto stmt = r->prepare(
        "SELECT ver, entity, body FROM device_messages WHERE device_id = ? AND package = ? AND ver > ? AND ver <= ? ORDER BY "
        "ver");
    stmt.bind(1, deviceId).bind(2, package).bind(3, std::max<std::int64_t>(since, 0)).bind(4, upTo);
    while (stmt.step()) out.push_back({stmt.integer(0), stmt.text(1), stmt.text(2)});
    return out;
}

}  // namespace backend
