#pragma once
#include <QString>

namespace foundation {

// Points the process at its data folder: the one given, else the platform's application-data location.
void initDataFolder(const QString& explicitFolder = {});
QString dataFolder();

}  // namespace foundation
