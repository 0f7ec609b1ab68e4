#pragma once
#include "foundation/SecretStore.h"
#include "foundation/SettingsFile.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <mutex>
#include <utility>

namespace foundation {

// The device settings of the application (server, port, farm, users, activation code, directory password).
// Plain settings live in "<folder>/settings.ini", which the user may edit; the secret ones ("ldap_pass",
// "activationcode") only in the encrypted SecretStore, never in the plain file nor in a log line. Thread-safe;
// every change is written at once.
class DeviceSettings {
public:
    explicit DeviceSettings(const QString& folder);

    static const QStringList& keys();
    static bool isDeviceKey(const QString& key);
    static bool isSecretKey(const QString& key);

    // The text stored under a device key; invalid when nothing is stored.
    QVariant value(const QString& key) const;
    // Stores a text, number or boolean as text; an invalid value removes the key. Refuses keys that are not
    // device settings, lists and maps, and texts with line breaks (false, nothing changed).
    bool setValue(const QString& key, const QVariant& value);
    bool remove(const QString& key) { return setValue(key, QVariant()); }
    // Stores several at once, each file written once; when one is refused nothing is stored. The key that was
    // refused or could not be written, empty when all were stored.
    QString setValues(const QList<std::pair<QString, QVariant>>& changes);

    // Reads the files again when another process (the user, a second run with --set) changed them.
    void synchronize();

    QString settingsFilePath() const { return plain_.path(); }
    const QString& folder() const { return folder_; }

private:
    void load();
    void reloadIfChanged();
    void noteFileStamps();
    bool moveSecretsOutOfPlainFile();

    QString folder_;
    mutable std::mutex mutex_;
    SettingsFile plain_;
    SecretStore secrets_;
    QDateTime plainStamp_, secretStamp_;
    qint64 plainSize_ = -1, secretSize_ = -1;
};

}  // namespace foundation
