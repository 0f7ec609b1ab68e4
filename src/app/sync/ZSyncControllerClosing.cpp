// Groups of the synchronization in progress ("K_MIRVODA_SYNC_GROUP"): saved when a synchronization starts,
// removed when it ends well, so that one cut short can be repeated.
#include "app/sync/DatabaseSyncPackages.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/sync/SyncTypes.h"

#include <QSet>

namespace {
namespace FILE_LOCAL {

// Gives the key under which a group is stored in kDictPk. Without a package the result is an empty
// string, so such a group is still saved, but gruposSincronizacionEnCierre later leaves it out
// because it matches none of the three known keys.
QString packageKey(const std::optional<PackageDatabase>& package) {
    if (!package) return QString();
    switch (*package) {
        case PackageDatabase::MIRVO:
            return ZSyncController::kMirvoDb;
        case PackageDatabase::CMKT:
            return ZSyncController::kCmktDb;
        case PackageDatabase::JOQ00:
            return ZSyncController::kJoqDb;
    }
    return QString();
}

}  // namespace FILE_LOCAL
}  // namespace

// Takes the part before the first colon, so "CMKT:abc" gives CMKT. With no colon, find returns
// npos and substr keeps the whole text. The comparison is case-sensitive: "cmkt" or an empty text
// gives nullopt.
std::optional<PackageDatabase> ZSyncController::packageOf(const std::string& package) {
    const std::string name = package.substr(0, package.find(':'));
    if (name == "MIRVO") return PackageDatabase::MIRVO;
    if (name == "CMKT") return PackageDatabase::CMKT;
    if (name == "JOQ00") return PackageDatabase::JOQ00;
    return std::nullopt;
}

// Appends to what is already stored and never replaces it, so packages that report one after
// another build up a single list.
void ZSyncController::guardarGruposSincronizacionEnCierre(const std::vector<GrupoSincronizacion>& grupos) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    // One locked step: the callbacks of the three packages report their starts on threads of their own.
    defaults.update(kSyncGroups, [&](const QVariant& current) -> QVariant {
        QVariantList list = current.isValid() ? current.toList() : QVariantList();
        QSet<QString> saved;
        for (const QVariant& entry : list) saved.insert(entry.toMap().value(kDictSync).toString());
        for (const GrupoSincronizacion& grupo : grupos) {
            if (saved.contains(grupo.nombre)) continue;
            // Recording the name at once also catches repeats inside grupos. With A stored and A,
            // B, B given, only one B is appended.
            saved.insert(grupo.nombre);
            list.append(QVariantMap{{kDictSync, grupo.nombre}, {kDictPk, FILE_LOCAL::packageKey(grupo.paquete)}});
        }
        return list;
    });
    defaults.synchronize();
}

// Turns the groups reported by the library into the local form, all with the same package, and
// leaves storing and duplicate checks to the other overload.
void ZSyncController::guardarGruposSincronizacionEnCierre(const std::vector<mobile::sync::SyncGroup>& groups,
                                                          const std::string& package) {
    const std::optional<PackageDatabase> paquete = packageOf(package);
    std::vector<GrupoSincronizacion> grupos;
    grupos.reserve(groups.size());
    for (const auto& group : groups) grupos.push_back({QString::fromStdString(group.name), paquete});
    guardarGruposSincronizacionEnCierre(grupos);
}

void ZSyncController::eliminarGruposSincronizacion() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.removeObjectForKey(kSyncGroups);
    defaults.synchronize();
}

// Drops the entries of one package and keeps those of the others, so a package that ends well does
// not erase the groups of one still running.
void ZSyncController::eliminarGruposSincronizacion(const std::string& package) {
    const QString key = FILE_LOCAL::packageKey(packageOf(package));
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.update(kSyncGroups, [&](const QVariant& current) -> QVariant {
        if (!current.isValid()) return current;
        QVariantList list = current.toList();
        list.removeIf([&](const QVariant& entry) { return entry.toMap().value(kDictPk).toString() == key; });
        // An invalid value stands for no list at all, so the key does not stay behind holding an
        // empty list.
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
    defaults.synchronize();
}

bool ZSyncController::existenGruposPendientes() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    return !defaults.objectForKey(kSyncGroups).toList().isEmpty();
}

// Builds one comma-separated text per package, the form synchronize takes.
QVariantMap ZSyncController::gruposSincronizacionEnCierre() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    // Seeding the three keys means the result has them all, with empty text where a package has no
    // groups. Two entries a and b under kCmktDb give "a,b" there and "" under the other two.
    QMap<QString, QStringList> names{{kMirvoDb, {}}, {kCmktDb, {}}, {kJoqDb, {}}};
    for (const QVariant& entry : defaults.objectForKey(kSyncGroups).toList()) {
        const QVariantMap map = entry.toMap();
        const QString key = map.value(kDictPk).toString();
        if (names.contains(key)) names[key] << map.value(kDictSync).toString();
    }
    QVariantMap result;
    for (auto it = names.cbegin(); it != names.cend(); ++it) result.insert(it.key(), it.value().join(QLatin1Char(',')));
    return result;
}

// Repeats the groups left from a synchronization that was cut short. The caller keeps ownership of
// packages; with null, a DatabaseSyncPackages is created and lives until this method returns. An
// exception from synchronize goes to the caller, and the packages after it are then not run.
void ZSyncController::sincronizarPendienteCierreApp(SyncPackages* packages) {
    if (!existenGruposPendientes()) return;
    std::unique_ptr<SyncPackages> own;
    if (!packages) {
        own = std::make_unique<DatabaseSyncPackages>();
        packages = own.get();
    }
    const QVariantMap grupos = gruposSincronizacionEnCierre();
    // The order is written out because iterating the map would follow its sorted keys instead.
    const std::pair<PackageDatabase, QString> order[] = {
        {PackageDatabase::MIRVO, kMirvoDb}, {PackageDatabase::CMKT, kCmktDb}, {PackageDatabase::JOQ00, kJoqDb}};
    for (const auto& [package, key] : order) {
        const QString text = grupos.value(key).toString();
        if (!text.isEmpty()) packages->synchronize(package, text.toStdString());
    }
}
