#pragma once
// Which files a restart deletes from the data folder: the package databases and their side files (the copy
// being replaced, the write-ahead log, the shared memory and the journal), and nothing else — the device
// settings, the encrypted secrets, the preferences, the logs and any file the application did not create stay.
#include <QString>
#include <QStringList>

class RestartFileSelection {
public:
    // The file names (without ".udb") of the three package databases.
    static QStringList databaseNames();
    // A file name (not a path) is one of the databases or their side files.
    static bool isApplicationFile(const QString& fileName);
    // The absolute paths to delete among the files directly in `folder` (sub-folders and links are left alone).
    static QStringList select(const QString& folder);
};
