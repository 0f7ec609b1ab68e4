#pragma once
#include "foundation/DeviceSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace foundation {

// The application's preferences: typed values by key, kept in a JSON file that survives restarts. Registered
// defaults answer while nothing is stored and are never written. The device-setting keys (DeviceSettings::keys)
// are read and written through the device settings, so both see one store. Thread-safe. Changes reach the file
// shortly after they are made (batched), on synchronize() and when the instance is destroyed; a change of a key
// that carries the user's work (see setWorkKeys) is on disk before the call that made it returns.
class UserDefaults {
public:
    using Updater = std::function<QVariant(const QVariant& current)>;
    using KeyFilter = std::function<bool(const QString& key)>;

    // Which keys carry the user's work rather than a preference, for every store of the process. Such a change
    // is written through at once (atomic replace, synced to disk): a crash right after it cannot lose it.
    static void setWorkKeys(KeyFilter carriesWork);
    static bool carriesWork(const QString& key);
    // Which keys hold customer data (codes, names, addresses), for every store of the process: their values are
    // kept encrypted beside the file (a SecretStore of its own, its key in the key folder), never in clear in it.
    // One found in clear in the file, as an earlier build wrote it, is moved there as the store is read.
    static void setPrivateKeys(KeyFilter isPrivate);
    static bool isPrivate(const QString& key);

    // `file` holds the values; `device` defaults to device settings in the file's folder.
    explicit UserDefaults(const QString& file, std::shared_ptr<DeviceSettings> device = {});
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // "<folder>/userdefaults.json" with the device settings of the same folder.
    static std::shared_ptr<UserDefaults> inFolder(const QString& folder);
    // The process-wide instance, in the data folder unless a test installed another.
    static UserDefaults& standard();
    static std::shared_ptr<UserDefaults> standardShared();
    static void setStandard(std::shared_ptr<UserDefaults> defaults);

    // The stored value, else the registered default; invalid when neither exists.
    QVariant objectForKey(const QString& key) const;
    // The stored value only, without registered defaults.
    QVariant storedObjectForKey(const QString& key) const;
    // The keys with a stored value (the device settings' aside).
    QStringList storedKeys() const;
    // The value when it is text; empty otherwise (also for a number).
    std::optional<QString> stringForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    // An invalid date when the value is not a date.
    QDateTime dateForKey(const QString& key) const;
    // A calendar day stored as "yyyy-MM-dd" (or, from older files, the local day of a stored instant).
    std::optional<QDate> dayForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;

    // Stores a value (see DefaultsCodec::normalized for what can be stored); an invalid value removes the key.
    // A value that cannot be stored is logged and changes nothing; answers whether the store took it.
    bool setObject(const QVariant& value, const QString& key);
    bool setBool(bool value, const QString& key) { return setObject(value, key); }
    bool setInteger(qint64 value, const QString& key) { return setObject(QVariant::fromValue<qlonglong>(value), key); }
    bool setDouble(double value, const QString& key) { return setObject(value, key); }
    void removeObjectForKey(const QString& key);

    // Reads the key (as objectForKey), lets fn compute the new value and stores it, as one step that no other
    // change of this store interleaves with; answers the value stored. fn must not wait for other threads.
    QVariant update(const QString& key, const Updater& fn);

    void registerDefaults(const QVariantMap& defaults);

    // Writes pending changes now and picks up changes made to the device settings file; false when writing failed.
    // Inside a WritesTogether of this store on the calling thread the write waits for the end of that scope.
    bool synchronize();

    // Steps run back to back that each make their changes durable with synchronize(): while this lives, their
    // writes on this thread are one, made when it ends (or at finish()), so the disk is synced once for all of
    // them. Nothing is written later than the scope's end; a change of a work key is still written through at once,
    // and a synchronize() on another thread writes as ever.
    class WritesTogether {
    public:
        explicit WritesTogether(std::shared_ptr<UserDefaults> defaults = standardShared());
        ~WritesTogether();
        WritesTogether(const WritesTogether&) = delete;
        WritesTogether& operator=(const WritesTogether&) = delete;
        // Writes now what the steps so far left; false when writing failed. Later synchronize() calls write at once.
        bool finish();

    private:
        std::shared_ptr<UserDefaults> defaults_;
        bool open_ = true;
    };

    DeviceSettings& deviceSettings() { return *device_; }
    const QString& filePath() const { return file_; }

private:
    void load();
    QVariant storedLocked(const QString& key) const;
    bool storeLocked(const QString& key, const QVariant& value);
    bool writeFile();
    bool writeFileLocked();
    // Where the private keys' values are kept.
    QString privateFolder() const;
    void loadPrivate();
    // `none`: no private value is set, and a store that is not there need not be made.
    bool writePrivateLocked(bool none, const QByteArray& encoded);
    void flushLoop();

    QString file_;
    std::shared_ptr<DeviceSettings> device_;

    // Re-entrant: an updater may read other keys. Files are written under it too, so a later snapshot is never
    // overwritten by an older one.
    mutable std::recursive_mutex mutex_;
    QVariantMap values_;
    QVariantMap registered_;
    bool dirty_ = false;
    // Each part's bytes as this process last wrote them; none before its first write.
    std::optional<QByteArray> writtenPlain_;
    std::optional<QByteArray> writtenHidden_;

    std::mutex flushMutex_;
    std::condition_variable flushWake_;
    bool flushRequested_ = false;
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace foundation
