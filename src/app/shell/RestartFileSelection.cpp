/*
 * Picks from one folder the database files the application knows by name, together with their
 * replacement and journal companions.
 */
#include "app/shell/RestartFileSelection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QStringList RestartFileSelection::databaseNames() {
    return {QStringLiteral("MIRVO1_0"), QStringLiteral("CMKT1_0"), QStringLiteral("JOQ001_0")};
}

bool RestartFileSelection::isApplicationFile(const QString& fileName) {
    // Anchored at both ends: "CMKT1_0.udb" and "CMKT1_0.udb.new-wal" match, "CMKT1_0.udb.bak" does
    // not.
    static const QRegularExpression pattern(
        QStringLiteral("^(%1)\\.udb(\\.new)?(-wal|-shm|-journal)?$").arg(databaseNames().join(QLatin1Char('|'))));
    return pattern.match(fileName).hasMatch();
}

QStringList RestartFileSelection::select(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Links are skipped even when their name matches. Subfolders are not entered, and a folder
        // that does not exist gives an empty list.
        if (entry.isSymLink() || !isApplicationFile(entry.fileName())) continue;
        paths << entry.absoluteFilePath();
    }
    return paths;
}
