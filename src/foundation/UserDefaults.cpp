/*
 * Keeps typed preferences in memory and persists them in two parts, a plain JSON file and an
 * encrypted store beside it for the private keys. A setter takes mutex_, changes values_ and marks
 * the store dirty; a work key is then written within the call, while other changes wake a flusher
 * thread that writes after a short delay. The typed getters go through objectForKey, which falls
 * back on the registered defaults. Where both locks are needed mutex_ is taken before flushMutex_,
 * and methods ending in Locked expect mutex_ to be held.
 */
#include "foundation/UserDefaults.h"

#include "foundation/DataFolder.h"
#include "foundation/Dates.h"
#include "foundation/DefaultsCodec.h"
#include "foundation/SecretStore.h"
#include "mobile/log/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace foundation {

namespace {
namespace FILE_LOCAL {

// Changes within this span reach the file in one write.
constexpr auto kFlushDelay = std::chrono::milliseconds(200);

// Function-local statics are built on first use, so even a static initializer elsewhere can ask
// for the standard store.
std::mutex& standardMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<UserDefaults>& standardSlot() {
    static std::shared_ptr<UserDefaults> slot;
    return slot;
}

// A filter with the lock it is both replaced and called under. The lock is not re-entrant, so a
// filter must not call back into its own setter or query.
struct WorkKeys {
    std::mutex mutex;
    UserDefaults::KeyFilter filter;
};

WorkKeys& workKeys() {
    static WorkKeys w;
    return w;
}

WorkKeys& privateKeys() {
    static WorkKeys p;
    return p;
}

// The encrypted store keeps the private values as one entry of this name: the whole encoded map in
// base64.
const QString kPrivateValues = QStringLiteral("values");

// The folder's entry of a renamed file reaches the disk only when the folder itself is synced.
void syncFolder(const QString& file) {
#ifdef Q_OS_UNIX
    // Best effort: the file already has its final name, so a folder that cannot be opened is not
    // reported.
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(file);
#endif
}

// The stores whose synchronize() waits for a WritesTogether on this thread, once per scope open.
thread_local std::vector<const UserDefaults*> writingTogether;

bool writesTogetherHere(const UserDefaults* defaults) {
    return std::find(writingTogether.begin(), writingTogether.end(), defaults) != writingTogether.end();
}

}  // namespace FILE_LOCAL
}  // namespace

void UserDefaults::setWorkKeys(KeyFilter carriesWork) {
    auto& w = FILE_LOCAL::workKeys();
    std::lock_guard lock(w.mutex);
    w.filter = std::move(carriesWork);
}

bool UserDefaults::carriesWork(const QString& key) {
    auto& w = FILE_LOCAL::workKeys();
    std::lock_guard lock(w.mutex);
    // Until a filter is installed no key carries work, and changes wait for the batched write.
    return w.filter && w.filter(key);
}

// Install the filter before opening a store: load() uses it to find private keys lying in clear,
// and writeFileLocked() asks it again to split the values.
void UserDefaults::setPrivateKeys(KeyFilter isPrivate) {
    auto& p = FILE_LOCAL::privateKeys();
    std::lock_guard lock(p.mutex);
    p.filter = std::move(isPrivate);
}

bool UserDefaults::isPrivate(const QString& key) {
    auto& p = FILE_LOCAL::privateKeys();
    std::lock_guard lock(p.mutex);
    return p.filter && p.filter(key);
}

// The flusher starts last, once the values are loaded and the members it uses exist.
UserDefaults::UserDefaults(const QString& file, std::shared_ptr<DeviceSettings> device)
    : file_(QFileInfo(file).absoluteFilePath()), device_(std::move(device)) {
    QDir().mkpath(QFileInfo(file_).absolutePath());
    if (!device_) device_ = std::make_shared<DeviceSettings>(QFileInfo(file_).absolutePath());
    load();
    flusher_ = std::thread([this] { flushLoop(); });
}

UserDefaults::~UserDefaults() {
    {
        // Setting the flag under flushMutex_ keeps it from falling between the loop's check of its
        // condition and its wait, where the wake-up would be missed and join() would hang.
        std::lock_guard lock(flushMutex_);
        stopping_ = true;
    }
    flushWake_.notify_all();
    flusher_.join();
    // The loop can stop with a change still pending, so the last write happens here, after the
    // thread has ended.
    writeFile();
}

std::shared_ptr<UserDefaults> UserDefaults::inFolder(const QString& folder) {
    return std::make_shared<UserDefaults>(QDir(folder).filePath(QStringLiteral("userdefaults.json")));
}

// The reference lasts only while the slot or another owner keeps the store; hold standardShared()
// to outlive a setStandard().
UserDefaults& UserDefaults::standard() { return *standardShared(); }

std::shared_ptr<UserDefaults> UserDefaults::standardShared() {
    // The lock is held while the store is opened, so two threads asking first at the same time get
    // one instance.
    std::lock_guard lock(FILE_LOCAL::standardMutex());
    auto& slot = FILE_LOCAL::standardSlot();
    if (!slot) slot = inFolder(dataFolder());
    return slot;
}

// Passing null empties the slot, and the next standardShared() opens the data folder's store
// again.
void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults) {
    std::shared_ptr<UserDefaults> previous;
    {
        std::lock_guard lock(FILE_LOCAL::standardMutex());
        previous = std::exchange(FILE_LOCAL::standardSlot(), std::move(defaults));
    }
    // `previous` flushes as it goes, outside the slot's lock.
}

void UserDefaults::load() {
    QFile file(file_);
    if (!file.exists()) {
        // Without a plain file there may still be private values, which live in their own store.
        std::lock_guard lock(mutex_);
        loadPrivate();
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        MLOG_ERROR("No se pudieron leer las preferencias de %@", file_.toStdString());
        return;
    }
    auto values = DefaultsCodec::decode(file.readAll());
    file.close();
    if (!values) {
        // Keep the damaged file for inspection instead of overwriting it with the first change.
        const QString aside = file_ + QStringLiteral(".corrupt");
        // QFile::rename refuses to replace an existing file, so an older set-aside copy has to go
        // first.
        QFile::remove(aside);
        QFile::rename(file_, aside);
        MLOG_ERROR("Preferencias danadas en %@: se apartan a %@ y se empieza de cero", file_.toStdString(), aside.toStdString());
        return;
    }
    std::lock_guard lock(mutex_);
    values_ = std::move(*values);
    const QStringList keys = values_.keys();
    // Checked before loadPrivate() merges the encrypted values in; afterwards private keys would
    // show up here however they had been stored.
    const bool inClear = std::any_of(keys.begin(), keys.end(), [](const QString& k) { return isPrivate(k); });
    loadPrivate();
    if (inClear) {
        // Written at once: the plain file keeps them no longer than this start.
        dirty_ = true;
        // Nothing has been written by this process yet, so both parts count as different: the
        // private values go to the encrypted store, then the plain file is replaced without them.
        writeFileLocked();
    }
}

QString UserDefaults::privateFolder() const { return QDir(QFileInfo(file_).absolutePath()).filePath(QStringLiteral("private")); }

void UserDefaults::loadPrivate() {
    SecretStore store(privateFolder());
    if (!QFile::exists(store.storePath())) return;
    if (!store.load()) {
        MLOG_ERROR("Las preferencias cifradas de %@ no se pueden abrir", file_.toStdString());
        return;
    }
    const auto values =
        DefaultsCodec::decode(QByteArray::fromBase64(store.value(FILE_LOCAL::kPrivateValues).value_or(QString()).toLatin1()));
    if (!values) return;
    // Encrypted values win over plain ones of the same key. After a crash between the two writes
    // the encrypted part is the newer, so this picks up the latest value.
    for (auto it = values->begin(); it != values->end(); ++it) values_.insert(it.key(), it.value());
}

bool UserDefaults::writePrivateLocked(bool none, const QByteArray& encoded) {
    SecretStore store(privateFolder());
    // With an existing store an empty map is still written, otherwise removed private values would
    // come back at the next start.
    if (none && !QFile::exists(store.storePath())) return true;
    QDir().mkpath(privateFolder());
    store.setValue(FILE_LOCAL::kPrivateValues, QString::fromLatin1(encoded.toBase64()));
    if (store.save()) return true;
    MLOG_ERROR("No se pudieron guardar las preferencias cifradas de %@", file_.toStdString());
    return false;
}

// Device keys are routed away first, here and in storeLocked(), so the two agree on where a key
// lives.
QVariant UserDefaults::storedLocked(const QString& key) const {
    if (DeviceSettings::isDeviceKey(key)) return device_->value(key);
    return values_.value(key);
}

// Answers true also when nothing had to change. For a work key false can mean a failed write: the
// new value then stays in memory with dirty_ set, and the next write tries again.
bool UserDefaults::storeLocked(const QString& key, const QVariant& value) {
    if (DeviceSettings::isDeviceKey(key)) return device_->setValue(key, value);
    if (!value.isValid()) {
        // Removing a key that was not there leaves the store as it was and causes no write.
        if (values_.remove(key) == 0) return true;
    } else {
        const QVariant storable = DefaultsCodec::normalized(value);
        if (!storable.isValid()) {
            MLOG_ERROR("Valor no admitido en las preferencias para la clave %@ (%@)", key.toStdString(),
                       value.typeName() ? value.typeName() : "?");
            return false;
        }
        auto it = values_.find(key);
        // QVariant can treat the integer 1 and the double 1.0 as equal, so the types are compared
        // too: a change of type alone is still a change.
        if (it != values_.end() && *it == storable && it->typeId() == storable.typeId()) return true;
        values_.insert(key, storable);
    }
    dirty_ = true;
    if (carriesWork(key)) return writeFileLocked();
    {
        // flushMutex_ is taken here with mutex_ held, which is why flushLoop() must let go of it
        // before writing.
        std::lock_guard flushLock(flushMutex_);
        flushRequested_ = true;
    }
    flushWake_.notify_one();
    return true;
}

QVariant UserDefaults::objectForKey(const QString& key) const {
    std::lock_guard lock(mutex_);
    QVariant value = storedLocked(key);
    return value.isValid() ? value : registered_.value(key);
}

QVariant UserDefaults::storedObjectForKey(const QString& key) const {
    std::lock_guard lock(mutex_);
    return storedLocked(key);
}

std::optional<QString> UserDefaults::stringForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

// Follows QVariant's conversion: the texts "false" and "0" give false, other non-empty text gives
// true, and a missing value gives false.
bool UserDefaults::boolForKey(const QString& key) const { return objectForKey(key).toBool(); }

// Numeric text converts, so "12" gives 12; missing or unconvertible values give 0, which cannot be
// told from a stored 0.
qint64 UserDefaults::integerForKey(const QString& key) const { return objectForKey(key).toLongLong(); }

double UserDefaults::doubleForKey(const QString& key) const { return objectForKey(key).toDouble(); }

QDateTime UserDefaults::dateForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

std::optional<QDate> UserDefaults::dayForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString) return dayFromText(value.toString());
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) return localDay(value.toDateTime());
    return std::nullopt;
}

// A value of another type is not converted: the result is empty, just as for a missing key. The
// dictionary and data getters do the same.
QVariantList UserDefaults::arrayForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QByteArray UserDefaults::dataForKey(const QString& key) const {
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

bool UserDefaults::setObject(const QVariant& value, const QString& key) {
    std::lock_guard lock(mutex_);
    return storeLocked(key, value);
}

// An invalid value takes the removal branch of storeLocked(); a registered default for the key
// then shows through again.
void UserDefaults::removeObjectForKey(const QString& key) { setObject(QVariant(), key); }

QStringList UserDefaults::storedKeys() const {
    std::lock_guard lock(mutex_);
    return values_.keys();
}

// With 5 registered and nothing stored, an fn that adds one receives 5 and 6 is stored. The lock
// is held while fn runs, so a slow fn holds up the other users of this store.
QVariant UserDefaults::update(const QString& key, const Updater& fn) {
    std::lock_guard lock(mutex_);
    QVariant current = storedLocked(key);
    if (!current.isValid()) current = registered_.value(key);
    const QVariant next = fn(current);
    if (!storeLocked(key, next)) return current;
    // Read back because storing normalizes the value; invalid when fn removed the key, even if a
    // default is registered.
    return storedLocked(key);
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
    std::lock_guard lock(mutex_);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const QVariant value = DefaultsCodec::normalized(it.value());
        // Values that cannot be stored are skipped without a log, and a later registration of the
        // same key replaces the earlier one.
        if (value.isValid()) registered_.insert(it.key(), value);
    }
}

bool UserDefaults::synchronize() {
    device_->synchronize();
    // True here only means the write is postponed; its outcome comes from finish().
    if (FILE_LOCAL::writesTogetherHere(this)) return true;
    return writeFile();
}

UserDefaults::WritesTogether::WritesTogether(std::shared_ptr<UserDefaults> defaults) : defaults_(std::move(defaults)) {
    // Nested scopes add the same pointer again, so the list also counts how deep the nesting is.
    FILE_LOCAL::writingTogether.push_back(defaults_.get());
}

UserDefaults::WritesTogether::~WritesTogether() { finish(); }

// Must run on the thread that opened the scope, because the list it searches belongs to the
// thread. Clearing open_ makes the destructor do nothing after an explicit call.
bool UserDefaults::WritesTogether::finish() {
    if (!open_) return true;
    open_ = false;
    auto& open = FILE_LOCAL::writingTogether;
    // Removes the innermost entry. With [A, B, A] and A closing, the reverse search stops at index
    // 2, base() gives 3, and minus one is 2 again, leaving [A, B].
    open.erase(std::find(open.rbegin(), open.rend(), defaults_.get()).base() - 1);
    // An outer scope of the same store writes for both.
    if (FILE_LOCAL::writesTogetherHere(defaults_.get())) return true;
    return defaults_->writeFile();
}

bool UserDefaults::writeFile() {
    std::lock_guard lock(mutex_);
    return writeFileLocked();
}

// On failure dirty_ stays set, so the next call tries again; a part that did get written is
// remembered and not written twice.
bool UserDefaults::writeFileLocked() {
    if (!dirty_) return true;
    QVariantMap plain, hidden;
    for (auto it = values_.begin(); it != values_.end(); ++it)
        (isPrivate(it.key()) ? hidden : plain).insert(it.key(), it.value());
    // A part is written when it differs from what this process last wrote of it: each write syncs the disk, and most
    // changes touch only one part. The encrypted part first: a crash before the plain file is replaced leaves an
    // earlier value in clear, never none at all.
    const QByteArray hiddenBytes = DefaultsCodec::encode(hidden);
    // Before the first write the remembered bytes are an empty optional, which differs from any
    // encoding, even that of an empty map.
    if (hiddenBytes != writtenHidden_) {
        if (!writePrivateLocked(hidden.isEmpty(), hiddenBytes)) return false;
        writtenHidden_ = hiddenBytes;
    }
    const QByteArray bytes = DefaultsCodec::encode(plain);
    if (bytes != writtenPlain_) {
        // Atomic replace: the commit syncs the new file before it takes the old one's name.
        QSaveFile file(file_);
        // A failed open or short write skips the commit, and QSaveFile then discards its temporary
        // file and leaves the old one untouched.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        if (!written) {
            MLOG_ERROR("No se pudieron guardar las preferencias en %@: %@", file_.toStdString(),
                       file.errorString().toStdString());
            return false;
        }
        FILE_LOCAL::syncFolder(file_);
        writtenPlain_ = bytes;
    }
    dirty_ = false;
    return true;
}

// One round waits for a request, pauses, then writes. Later changes do not extend the pause: those
// made 0, 50 and 150 ms after the wake-up share the write at about 200 ms. Stopping cuts the pause
// short.
void UserDefaults::flushLoop() {
    std::unique_lock lock(flushMutex_);
    while (!stopping_) {
        flushWake_.wait(lock, [&] { return flushRequested_ || stopping_; });
        if (stopping_) break;
        // Let a burst of changes settle into one write.
        flushWake_.wait_for(lock, FILE_LOCAL::kFlushDelay, [&] { return stopping_; });
        // Cleared before the write, so a change arriving during it raises the flag again and gets
        // a round of its own; clearing it afterwards could lose that request.
        flushRequested_ = false;
        lock.unlock();
        writeFile();
        lock.lock();
    }
}

}  // namespace foundation
