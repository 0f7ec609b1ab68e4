/*
 * Keeps one random password in a secret store on disk and reads it back on later calls. Both entry
 * points resolve the folder the same way and hold one process-wide mutex throughout. A password
 * found or made is registered with the logger before it is returned.
 */
#include "app/startup/VaultPassword.h"

#include "foundation/DataFolder.h"
#include "foundation/SecretStore.h"
#include "mobile/log/Logger.h"
#include "mobile/vault/SetAsideCopies.h"

#include <QDir>
#include <QRandomGenerator>

#include <mutex>
#include <stdexcept>

namespace {
namespace FILE_LOCAL {

const QString kName = QStringLiteral("messagingvault");

QString randomText() {
    QByteArray bytes(32, Qt::Uninitialized);
    // The generator fills whole 32-bit words, so the buffer's size has to stay a multiple of four:
    // 32 bytes are 8 words.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    // Base64 is plain ASCII, so Latin-1 loses nothing; 32 bytes become 44 characters.
    return QString::fromLatin1(bytes.toBase64());
}

// Moves the file to "<file>.unreadable-<n>"; the new name, or empty when it could not be moved.
QString setAside(const QString& file) {
    try {
        return QString::fromStdString(mobile::SetAsideCopies::setAside(file.toStdString()).string());
    } catch (const std::exception&) {
        return {};
    }
}

QString storeFolder(const QString& folder) {
    return folder.isEmpty() ? QDir(foundation::dataFolder()).filePath(QStringLiteral("vault-key")) : folder;
}

// Without it, two first calls to obtain() could each find no password and make a different one.
std::mutex& storeMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace FILE_LOCAL
}  // namespace

std::optional<mobile::Secret> VaultPassword::kept(const QString& folder) {
    std::lock_guard lock(FILE_LOCAL::storeMutex());
    const QString where = FILE_LOCAL::storeFolder(folder);
    // Unlike obtain(), a missing folder ends the call here and isn't created.
    if (!QDir(where).exists()) return std::nullopt;
    foundation::SecretStore store(where);
    if (!store.load()) return std::nullopt;
    const auto value = store.value(FILE_LOCAL::kName);
    if (!value || value->isEmpty()) return std::nullopt;
    mobile::Logger::shared().registerSecret(value->toStdString());
    return mobile::Secret{value->toStdString()};
}

mobile::Secret VaultPassword::obtain(const QString& folder, bool* lost) {
    std::lock_guard lock(FILE_LOCAL::storeMutex());
    const QString where = FILE_LOCAL::storeFolder(folder);
    QDir().mkpath(where);
    foundation::SecretStore store(where);
    if (!store.load()) {
        // Kept, not deleted: whoever finds the lost key can still open it.
        const QString aside = FILE_LOCAL::setAside(store.storePath());
        MLOG_ERROR("La contraseña del almacén no se puede leer (falta su clave): apartada en %@", aside.toStdString());
        // An empty name means the unreadable file is still in place; going on would let save()
        // below write over it.
        if (aside.isEmpty() || !store.load()) throw std::runtime_error("the vault password store cannot be read");
        if (lost) *lost = true;
    }
    if (auto kept = store.value(FILE_LOCAL::kName); kept && !kept->isEmpty()) {
        mobile::Logger::shared().registerSecret(kept->toStdString());
        return {kept->toStdString()};
    }
    const QString made = FILE_LOCAL::randomText();
    store.setValue(FILE_LOCAL::kName, made);
    // Saved before it is returned: a vault made with a password that was not kept could not be
    // opened at the next start.
    if (!store.save()) throw std::runtime_error("the vault password cannot be kept");
    mobile::Logger::shared().registerSecret(made.toStdString());
    return {made.toStdString()};
}
