/*
 * Keeps a fixed set of text settings in two files of one folder, the secret ones in a store of
 * their own. Reads are answered from memory, which load() fills while noting the time and size of
 * both files. Before a write, and on synchronize(), those stamps are compared with the disk, and
 * both files are read again if either was changed from outside. mutex_ guards stores and stamps,
 * and the private helpers expect it to be held.
 */
#include "foundation/DeviceSettings.h"

#include "mobile/log/Logger.h"

#include <QDir>
#include <QFileInfo>

namespace foundation {

namespace {
namespace FILE_LOCAL {

void stamp(const QString& path, QDateTime& modified, qint64& size) {
    const QFileInfo info(path);
    // A missing file has a stamp of its own, no time and size -1, so its creation or removal
    // counts as a change too.
    modified = info.exists() ? info.lastModified() : QDateTime();
    size = info.exists() ? info.size() : -1;
}

bool changed(const QString& path, const QDateTime& modified, qint64 size) {
    QDateTime nowModified;
    qint64 nowSize = -1;
    stamp(path, nowModified, nowSize);
    return nowModified != modified || nowSize != size;
}

}  // namespace FILE_LOCAL
}  // namespace

DeviceSettings::DeviceSettings(const QString& folder)
    : folder_(folder), plain_(QDir(folder).filePath(QStringLiteral("settings.ini"))), secrets_(folder) {
    QDir().mkpath(folder);
    std::lock_guard lock(mutex_);
    load();
}

// The only keys setValues() accepts. A secret key must be in this list as well, since
// moveSecretsOutOfPlainFile() finds secrets by walking it.
const QStringList& DeviceSettings::keys() {
    static const QStringList all{QStringLiteral("supservername"),  QStringLiteral("supserverport"),
                                 QStringLiteral("supfarmid"),      QStringLiteral("supusername"),
                                 QStringLiteral("activationcode"), QStringLiteral("ldap_user"),
                                 QStringLiteral("ldap_pass"),      QStringLiteral("syncTemp_user"),
                                 QStringLiteral("farmOverriden"),  QStringLiteral("urlprefix")};
    return all;
}

bool DeviceSettings::isDeviceKey(const QString& key) { return keys().contains(key); }

bool DeviceSettings::isSecretKey(const QString& key) {
    return key == QLatin1String("ldap_pass") || key == QLatin1String("activationcode");
}

// Called with mutex_ held.
void DeviceSettings::load() {
    if (!plain_.load()) MLOG_ERROR("No se pudo leer %@", plain_.path().toStdString());
    secrets_.load();
    // Both stores must be loaded before secrets move between them, and the stamps come last so
    // that the rewrite is not taken for an edit from outside.
    moveSecretsOutOfPlainFile();
    noteFileStamps();
}

// A secret typed into the plain file by hand goes to the encrypted store and leaves the plain file.
bool DeviceSettings::moveSecretsOutOfPlainFile() {
    bool moved = false;
    for (const QString& key : keys()) {
        if (!isSecretKey(key)) continue;
        if (auto text = plain_.value(key)) {
            secrets_.setValue(key, *text);
            plain_.remove(key);
            moved = true;
            MLOG_WARN("El ajuste secreto %@ estaba en %@: se guarda cifrado", key.toStdString(), plain_.path().toStdString());
        }
    }
    // The encrypted store is saved first, and the plain file is rewritten only if that worked:
    // otherwise the secret could end up on disk in neither file.
    if (moved && secrets_.save() && !plain_.save()) MLOG_ERROR("No se pudo reescribir %@", plain_.path().toStdString());
    return moved;
}

void DeviceSettings::noteFileStamps() {
    FILE_LOCAL::stamp(plain_.path(), plainStamp_, plainSize_);
    FILE_LOCAL::stamp(secrets_.storePath(), secretStamp_, secretSize_);
}

void DeviceSettings::reloadIfChanged() {
    if (FILE_LOCAL::changed(plain_.path(), plainStamp_, plainSize_) ||
        FILE_LOCAL::changed(secrets_.storePath(), secretStamp_, secretSize_))
        load();
}

// An edit made directly to a file does not show here until synchronize() or a write has reloaded
// it. Whatever type was set, the answer is text.
QVariant DeviceSettings::value(const QString& key) const {
    std::lock_guard lock(mutex_);
    std::optional<QString> text = isSecretKey(key) ? secrets_.value(key) : plain_.value(key);
    return text ? QVariant(*text) : QVariant();
}

bool DeviceSettings::setValue(const QString& key, const QVariant& value) { return setValues({{key, value}}).isEmpty(); }

QString DeviceSettings::setValues(const QList<std::pair<QString, QVariant>>& changes) {
    // Every change is checked before any is stored: a refused one leaves the files as they were.
    QList<std::pair<QString, std::optional<QString>>> texts;
    for (const auto& [key, value] : changes) {
        if (!isDeviceKey(key)) return key;
        // An invalid value asks for the key to be removed.
        if (!value.isValid()) {
            texts.append({key, std::nullopt});
            continue;
        }
        // canConvert alone would let a string list through, so lists and maps are named. A number
        // passes and is stored as text, 8443 as "8443".
        if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap ||
            value.typeId() == QMetaType::QStringList || !value.canConvert<QString>()) {
            MLOG_ERROR("El ajuste %@ solo admite texto", key.toStdString());
            return key;
        }
        const QString text = value.toString();
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            MLOG_ERROR("El ajuste %@ no admite saltos de linea", key.toStdString());
            return key;
        }
        texts.append({key, text});
    }

    std::lock_guard lock(mutex_);
    reloadIfChanged();  // never write back a stale copy over the user's edit
    // Each file is written once for all its changes: each write waits for the disk.
    QString plainChanged, secretChanged;
    // The first key each store changed for: what a failed write of that store reports.
    auto change = [](auto& store, const QString& key, const std::optional<QString>& text, QString& firstChanged) {
        // An equal value, or the removal of an absent key, is no change and causes no write.
        if (store.value(key) == text) return;
        if (text)
            store.setValue(key, *text);
        else
            store.remove(key);
        if (firstChanged.isEmpty()) firstChanged = key;
    };
    for (const auto& [key, text] : texts) {
        if (isSecretKey(key))
            change(secrets_, key, text, secretChanged);
        else
            change(plain_, key, text, plainChanged);
    }
    QString failed;
    // Both saves are tried even if the first fails; the answer is then the first key changed in
    // the secret store.
    if (!secretChanged.isEmpty() && !secrets_.save()) failed = secretChanged;
    if (!plainChanged.isEmpty() && !plain_.save()) {
        MLOG_ERROR("No se pudo guardar %@", plain_.path().toStdString());
        if (failed.isEmpty()) failed = plainChanged;
    }
    // Takes in our own write, so the next reloadIfChanged() does not read the files again because
    // of it.
    if (!secretChanged.isEmpty() || !plainChanged.isEmpty()) noteFileStamps();
    return failed;
}

void DeviceSettings::synchronize() {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
}

}  // namespace foundation
