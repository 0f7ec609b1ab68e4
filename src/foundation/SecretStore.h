#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

// Secret settings kept encrypted (XSalsa20-Poly1305 secret box): the values in "<folder>/secrets.store", the key
// in the key folder (the process's, see mobile::Paths::keyFolder), never beside the store, so that a copy of
// the folder cannot be opened. The key's name comes from the store's folder: stores of several folders never
// share one. A key an earlier version left beside the store is moved on first use. Both files are readable by
// the owner only; values are never logged; not thread-safe on its own.
class SecretStore {
public:
    explicit SecretStore(const QString& folder, const QString& keyFolder = {});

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
    void moveKeyFromBesideTheStore() const;

    QString keyPath_;
    QString oldKeyPath_;
    QString storePath_;
    QMap<QString, QString> values_;
};

}  // namespace foundation
