#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

// Secret settings kept encrypted (XSalsa20-Poly1305 secret box) in the data folder: the key in "secrets.key",
// the values in "secrets.store", both readable by the owner only. Values are never logged; not thread-safe
// on its own.
class SecretStore {
public:
    explicit SecretStore(const QString& folder);

    // Reads and decrypts the store; a missing store is empty. False (and empty) when it cannot be opened.
    bool load();
    // Encrypts with a fresh nonce and writes atomically; creates the key on first use.
    bool save();

    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    void remove(const QString& key);
    QStringList keys() const { return values_.keys(); }

    const QString& keyPath() const { return keyPath_; }
    const QString& storePath() const { return storePath_; }

private:
    QByteArray readKey() const;
    QByteArray createKey() const;

    QString keyPath_;
    QString storePath_;
    QMap<QString, QString> values_;
};

}  // namespace foundation
