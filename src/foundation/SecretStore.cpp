/*
 * Keeps a map of secret strings in memory and seals it as one JSON object into a single encrypted
 * file, under a key held in a separate file. load() replaces the map with what the file holds,
 * setValue() and remove() change the map alone, and save() seals the whole map again, so a change
 * lasts only once save() has succeeded. Because save() replaces the file whole, load() has to come
 * first if existing values are to be kept. Buffers holding the key or the plain JSON are wiped
 * when they are done with, on the failure paths too.
 */
#include "foundation/SecretStore.h"

#include "mobile/core/Paths.h"
#include "mobile/log/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sodium.h>

#include <cstring>

namespace foundation {

namespace {
namespace FILE_LOCAL {

constexpr char kMagic[] = "MVS1";
// Leaves out the terminating NUL, which the array above does contain.
constexpr int kMagicSize = 4;
constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// sodium_memzero is not optimized away as a plain memset before a release could be. data()
// detaches a shared QByteArray, so the bytes are really overwritten only when no other copy shares
// them.
void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

// Atomic write of a file that only its owner may read, also while it is being written.
bool writePrivate(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Permissions are narrowed while the temporary file is still empty, so no byte is ever in a
    // file that others can read. A short write counts as a failure.
    if (!file.setPermissions(kPrivate) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Only this rename puts the new content at the path; until then the former file is intact.
    return file.commit();
}

// A copied or restored file may have come back readable by others.
void keepPrivate(const QString& path) {
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile file(path);
    // A file with mode 0644 has ReadGroup and ReadOther set and goes back to 0600; one that is
    // already 0600 is left alone.
    if (file.exists() && (file.permissions() & others)) file.setPermissions(kPrivate);
}

// "secrets-<hex>.key", the hex a digest of the store folder's absolute path.
QString keyName(const QString& folder) {
    // The absolute path makes a relative and an absolute spelling of one folder give the same
    // name. A store folder that is moved gets another key name, so its key file has to be renamed
    // with it.
    const QByteArray path = QDir(folder).absolutePath().toUtf8();
    unsigned char digest[8];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(path.constData()),
                       static_cast<unsigned long long>(path.size()), nullptr, 0);
    return QStringLiteral("secrets-") +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex()) + QStringLiteral(".key");
}

}  // namespace FILE_LOCAL
}  // namespace

SecretStore::SecretStore(const QString& folder, const QString& keyFolder)
    : oldKeyPath_(QDir(folder).filePath(QStringLiteral("secrets.key"))),
      storePath_(QDir(folder).filePath(QStringLiteral("secrets.store"))) {
    // Has to come before keyName(), which already hashes with the library. A repeated call returns
    // 1, so only a negative result is a failure.
    if (sodium_init() < 0) MLOG_FATAL("No se pudo iniciar la biblioteca criptografica");
    const QString keys = keyFolder.isEmpty() ? QString::fromStdString(mobile::Paths::keyFolder().string()) : keyFolder;
    keyPath_ = QDir(keys).filePath(FILE_LOCAL::keyName(folder));
}

// Does nothing once a key exists at the new path, so a key in use is never overwritten by an old
// one.
void SecretStore::moveKeyFromBesideTheStore() const {
    if (QFile::exists(keyPath_) || !QFile::exists(oldKeyPath_)) return;
    QFile old(oldKeyPath_);
    if (!old.open(QIODevice::ReadOnly)) return;
    QByteArray key = old.readAll();
    old.close();
    QDir().mkpath(QFileInfo(keyPath_).absolutePath());
    // Owner-only access to the directory (0700); the execute bit is needed to reach the files in
    // it.
    QFile::setPermissions(QFileInfo(keyPath_).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The old file goes only after the new one is committed, so a failure at any point leaves a
    // usable copy. After a failed move the new path is still missing and the next readKey() tries
    // again.
    if (key.size() == crypto_secretbox_KEYBYTES && FILE_LOCAL::writePrivate(keyPath_, key))
        QFile::remove(oldKeyPath_);
    else
        MLOG_ERROR("No se pudo trasladar la clave de los ajustes secretos a %@", keyPath_.toStdString());
    FILE_LOCAL::wipe(key);
}

// Empty means that there is no usable key, whether the file is missing, unreadable or of the wrong
// length. The caller wipes what it gets.
QByteArray SecretStore::readKey() const {
    moveKeyFromBesideTheStore();
    QFile file(keyPath_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray key = file.readAll();
    if (key.size() != crypto_secretbox_KEYBYTES) {
        FILE_LOCAL::wipe(key);
        return {};
    }
    FILE_LOCAL::keepPrivate(keyPath_);
    return key;
}

QByteArray SecretStore::createKey() const {
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    QDir().mkpath(QFileInfo(keyPath_).absolutePath());
    if (!FILE_LOCAL::writePrivate(keyPath_, key)) {
        MLOG_ERROR("No se pudo crear la clave de los ajustes secretos en %@", keyPath_.toStdString());
        // Wiping also empties the array, which is how save() learns of the failure.
        FILE_LOCAL::wipe(key);
    }
    return key;
}

bool SecretStore::load() {
    // Cleared first, so that every failure below leaves an empty map instead of stale values.
    values_.clear();
    QFile file(storePath_);
    if (!file.exists()) return true;
    FILE_LOCAL::keepPrivate(storePath_);
    if (!file.open(QIODevice::ReadOnly)) {
        MLOG_ERROR("No se pudo leer %@", storePath_.toStdString());
        return false;
    }
    const QByteArray sealed = file.readAll();
    QByteArray key = readKey();
    // The layout is magic (4), nonce (24), then the box, which is the MAC (16) followed by the
    // ciphertext. The header is thus 28 bytes, and a file under 44 bytes is refused.
    const int header = FILE_LOCAL::kMagicSize + crypto_secretbox_NONCEBYTES;
    if (key.isEmpty() || sealed.size() < header + static_cast<int>(crypto_secretbox_MACBYTES) ||
        !sealed.startsWith(FILE_LOCAL::kMagic)) {
        MLOG_ERROR("No se pueden abrir los ajustes secretos: falta la clave o el almacen no es valido");
        FILE_LOCAL::wipe(key);
        return false;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData()) + FILE_LOCAL::kMagicSize;
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const auto boxSize = static_cast<unsigned long long>(sealed.size() - header);
    // The length check above keeps this subtraction from wrapping below zero. A file of 53 bytes
    // has a box of 25 and a plain text of 9.
    QByteArray plain(static_cast<int>(boxSize - crypto_secretbox_MACBYTES), '\0');
    // The MAC is verified before anything is decrypted, so a wrong key and an altered file both
    // end in the error branch.
    const int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize, nonce,
                                                  reinterpret_cast<const unsigned char*>(key.constData()));
    FILE_LOCAL::wipe(key);
    if (opened != 0) {
        MLOG_ERROR("Los ajustes secretos no se pueden descifrar con la clave de %@", keyPath_.toStdString());
        FILE_LOCAL::wipe(plain);
        return false;
    }
    const QJsonObject object = QJsonDocument::fromJson(plain).object();
    FILE_LOCAL::wipe(plain);
    // A value that is not a JSON string is taken as an empty string.
    for (auto it = object.begin(); it != object.end(); ++it) values_.insert(it.key(), it.value().toString());
    // Values from disk have not passed through setValue(), so they are registered with the logger
    // here.
    for (const QString& v : std::as_const(values_)) mobile::Logger::shared().registerSecret(v.toStdString());
    return true;
}

bool SecretStore::save() {
    QByteArray key = readKey();
    // A missing key is the normal first save and gets no warning; a key file that exists but
    // cannot be used does.
    if (key.isEmpty()) {
        if (QFile::exists(keyPath_)) MLOG_WARN("La clave de los ajustes secretos no es valida: se crea otra");
        key = createKey();
        if (key.isEmpty()) return false;
    }
    QJsonObject object;
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) object.insert(it.key(), it.value());
    QByteArray plain = QJsonDocument(object).toJson(QJsonDocument::Compact);

    // The reverse of the layout load() reads: {"a":"b"} is 9 bytes, so the file has 4 + 24 + 16 +
    // 9 = 53.
    QByteArray sealed(FILE_LOCAL::kMagicSize + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    std::memcpy(sealed.data(), FILE_LOCAL::kMagic, FILE_LOCAL::kMagicSize);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data()) + FILE_LOCAL::kMagicSize;
    // The same key seals every save, and a nonce must not repeat under one key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    FILE_LOCAL::wipe(plain);
    FILE_LOCAL::wipe(key);
    if (!FILE_LOCAL::writePrivate(storePath_, sealed)) {
        MLOG_ERROR("No se pudieron guardar los ajustes secretos en %@", storePath_.toStdString());
        return false;
    }
    return true;
}

// nullopt means that the key is absent; a stored empty string comes back as an empty string.
std::optional<QString> SecretStore::value(const QString& key) const {
    auto it = values_.constFind(key);
    if (it == values_.cend()) return std::nullopt;
    return *it;
}

// The value is registered with the logger before it is stored, so no stored value is unknown to
// it.
void SecretStore::setValue(const QString& key, const QString& value) {
    mobile::Logger::shared().registerSecret(value.toStdString());
    values_.insert(key, value);
}

void SecretStore::remove(const QString& key) { values_.remove(key); }

}  // namespace foundation
