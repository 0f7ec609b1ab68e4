#include "app/startup/VaultPassword.h"

#include "foundation/DataFolder.h"
#include "foundation/SecretStore.h"
#include "mobile/log/Logger.h"

#include <QDir>
#include <QRandomGenerator>

#include <mutex>
#include <stdexcept>

namespace vault_password_detail {

const QString kName = QStringLiteral("messagingvault");

QString randomText() {
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace vault_password_detail

mobile::Secret VaultPassword::obtain(const QString& folder) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const QString where = folder.isEmpty() ? QDir(foundation::dataFolder()).filePath(QStringLiteral("vault-key")) : folder;
    QDir().mkpath(where);
    foundation::SecretStore store(where);
    if (!store.load()) throw std::runtime_error("the vault password store cannot be read");
    if (auto kept = store.value(vault_password_detail::kName); kept && !kept->isEmpty()) {
        mobile::Logger::shared().registerSecret(kept->toStdString());
        return {kept->toStdString()};
    }
    const QString made = vault_password_detail::randomText();
    store.setValue(vault_password_detail::kName, made);
    if (!store.save()) throw std::runtime_error("the vault password cannot be kept");
    mobile::Logger::shared().registerSecret(made.toStdString());
    return {made.toStdString()};
}
