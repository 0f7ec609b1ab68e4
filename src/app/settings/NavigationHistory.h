#pragma once
// The trail of screens opened in the detail column: descriptors of the screens (never the live screens), the
// rules that add and drop them, and the kind registry that says which screen kind derives from which.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <mutex>
#include <optional>

struct QMetaObject;

// A screen as the history records it.
struct ScreenDescriptor {
    QString kind;       // the screen's class name ("PVController", "ZActivityDetail", ...)
    QString key;        // what it shows (a point-of-sale key, an activity id); may be empty
    QStringList flags;  // named states of the screen that were on when it was recorded

    bool operator==(const ScreenDescriptor&) const = default;
};

// Screen kind -> the kind it derives from. A kind that was never registered derives from nothing.
class ScreenKindRegistry {
public:
    static inline const QString kNavigationController = QStringLiteral("NavigationController");
    static inline const QString kActivityDetail = QStringLiteral("ZActivityDetail");
    static inline const QString kPVController = QStringLiteral("PVController");

    static ScreenKindRegistry& shared();

    // Records that `kind` derives from `base`. Refused (false, logged) when `kind` already derives from another
    // kind or when `base` derives from `kind` (a cycle).
    bool registerKind(const QString& kind, const QString& base);
    // Registers a class and each of its base classes, as the meta-object system names them.
    void registerChain(const QMetaObject& meta);
    std::optional<QString> baseKind(const QString& kind) const;
    // `kind` is `ancestor` or derives from it.
    bool isKindOf(const QString& kind, const QString& ancestor) const;
    void clear();

private:
    bool derivesLocked(const QString& kind, const QString& ancestor) const;

    mutable std::mutex mutex_;
    QMap<QString, QString> bases_;
};

// The history itself, oldest first; entry 0 is the detail column's navigation controller.
class NavigationHistory {
public:
    NavigationHistory() = default;
    explicit NavigationHistory(QList<ScreenDescriptor> entries) : entries_(std::move(entries)) {}

    // The stored form (a list of maps). A value that is not such a list, or holds an entry without a kind,
    // reads as an empty history.
    static NavigationHistory fromStored(const QVariant& stored);
    QVariant toStored() const;

    // An activity detail is refused right after an activity detail or a point-of-sale screen; any other screen
    // when an entry's kind is its kind or one it derives from. Answers whether it was appended.
    bool add(const ScreenDescriptor& screen, const ScreenKindRegistry& kinds = ScreenKindRegistry::shared());
    // Drops the newest entry unless it is a navigation controller; answers whether it dropped one.
    bool removeLast(const ScreenKindRegistry& kinds = ScreenKindRegistry::shared());
    // Drops the newest entry only when it records `kind` (and `key`, when the entry names one): a screen that was
    // never recorded must not drop another screen's entry. Answers whether it dropped one.
    bool removeLastOf(const QString& kind, const QString& key = {},
                      const ScreenKindRegistry& kinds = ScreenKindRegistry::shared());
    // Sets a named state on the newest entry when it records `kind`; answers whether it did.
    bool flagLast(const QString& kind, const QString& flag);
    // Drops entries from the newest end until the newest is of the kind (all of them when none is).
    void removeTo(const QString& kind, const ScreenKindRegistry& kinds = ScreenKindRegistry::shared());
    // Keeps entry 0 only.
    void keepRoot();

    const QList<ScreenDescriptor>& entries() const { return entries_; }

private:
    QList<ScreenDescriptor> entries_;
};
