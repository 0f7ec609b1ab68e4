#include "foundation/DataFolder.h"

#include "mobile/core/Paths.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>

#include <filesystem>

namespace foundation {

void initDataFolder(const QString& explicitFolder) {
    // Every file the application writes (databases, settings, logs, vault) is its user's alone.
    ::umask(077);
    QString folder = explicitFolder;
    if (folder.isEmpty() && qEnvironmentVariableIsEmpty("MIRVODA_DATA_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        mobile::Paths::setDataFolder(QDir(folder).absolutePath().toStdString());
    }
    // Files an earlier version left readable by others are closed now (the folder itself is closed by Paths).
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = mobile::Paths::dataFolder();
    if ((fs::status(root, ec).permissions() & fs::perms::sticky_bit) != fs::perms::none) return;  // a shared folder
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_symlink(ec)) continue;
        fs::permissions(it->path(), fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ec);
    }
}

QString dataFolder() { return QString::fromStdString(mobile::Paths::dataFolder().string()); }

}  // namespace foundation
