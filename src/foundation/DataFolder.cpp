#include "foundation/DataFolder.h"

#include "mobile/core/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace foundation {

void initDataFolder(const QString& explicitFolder) {
    QString folder = explicitFolder;
    if (folder.isEmpty() && qEnvironmentVariableIsEmpty("MIRVODA_DATA_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        mobile::Paths::setDataFolder(QDir(folder).absolutePath().toStdString());
    }
}

QString dataFolder() { return QString::fromStdString(mobile::Paths::dataFolder().string()); }

}  // namespace foundation
