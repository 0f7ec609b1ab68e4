/*
 * Keeps the list of open screens, oldest first, and decides which may be added or taken off by
 * asking a registry that maps each screen kind to its base. Kinds must be registered beforehand:
 * an unknown kind derives only from itself. The registry locks around each access because it is
 * shared, while the history takes no lock of its own. fromStored() and toStored() convert the list
 * to and from plain variants.
 */
#include "app/settings/NavigationHistory.h"

#include "mobile/log/Logger.h"

#include <QMetaObject>

namespace {
namespace FILE_LOCAL {

const QString kKind = QStringLiteral("kind");
const QString kKey = QStringLiteral("key");
const QString kFlags = QStringLiteral("flags");

// Only a non-empty text kind is required. A missing key or missing flags read as empty, which is
// what toStored() relies on when it leaves the flags out.
std::optional<ScreenDescriptor> descriptorFrom(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = value.toMap();
    const QVariant kind = map.value(kKind);
    if (kind.typeId() != QMetaType::QString || kind.toString().isEmpty()) return std::nullopt;
    ScreenDescriptor screen;
    screen.kind = kind.toString();
    screen.key = map.value(kKey).toString();
    for (const QVariant& flag : map.value(kFlags).toList()) screen.flags << flag.toString();
    return screen;
}

}  // namespace FILE_LOCAL
}  // namespace

ScreenKindRegistry& ScreenKindRegistry::shared() {
    static ScreenKindRegistry registry;
    return registry;
}

// The caller must hold mutex_. A kind counts as its own ancestor, even when it was never
// registered.
bool ScreenKindRegistry::derivesLocked(const QString& kind, const QString& ancestor) const {
    // Registration refuses cycles, so the walk ends.
    for (QString current = kind;;) {
        if (current == ancestor) return true;
        const auto it = bases_.constFind(current);
        if (it == bases_.cend()) return false;
        current = *it;
    }
}

// Repeating a known pair succeeds, but a kind keeps its first base and another one is refused. The
// derivesLocked() test stops cycles: with B from A registered, A from B is refused because B
// already leads to A. It also refuses a kind based on itself.
bool ScreenKindRegistry::registerKind(const QString& kind, const QString& base) {
    std::lock_guard lock(mutex_);
    const auto it = bases_.constFind(kind);
    if (it != bases_.cend()) {
        if (*it == base) return true;
        MLOG_ERROR("La pantalla %@ ya deriva de %@, no de %@", kind.toStdString(), it->toStdString(), base.toStdString());
        return false;
    }
    if (kind.isEmpty() || base.isEmpty() || derivesLocked(base, kind)) {
        MLOG_ERROR("Derivacion de pantalla no valida: %@ de %@", kind.toStdString(), base.toStdString());
        return false;
    }
    bases_.insert(kind, base);
    return true;
}

// Registers each link from the class upwards. Chains sharing upper classes repeat those pairs,
// which registerKind() accepts.
void ScreenKindRegistry::registerChain(const QMetaObject& meta) {
    for (const QMetaObject* current = &meta; current && current->superClass(); current = current->superClass())
        registerKind(QString::fromLatin1(current->className()), QString::fromLatin1(current->superClass()->className()));
}

std::optional<QString> ScreenKindRegistry::baseKind(const QString& kind) const {
    std::lock_guard lock(mutex_);
    const auto it = bases_.constFind(kind);
    if (it == bases_.cend()) return std::nullopt;
    return *it;
}

bool ScreenKindRegistry::isKindOf(const QString& kind, const QString& ancestor) const {
    std::lock_guard lock(mutex_);
    return derivesLocked(kind, ancestor);
}

void ScreenKindRegistry::clear() {
    std::lock_guard lock(mutex_);
    bases_.clear();
}

// All or nothing: one unreadable entry discards the whole list, because a history with a gap would
// lead back to the wrong screen.
NavigationHistory NavigationHistory::fromStored(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QVariantList) return {};
    QList<ScreenDescriptor> entries;
    for (const QVariant& value : stored.toList()) {
        auto screen = FILE_LOCAL::descriptorFrom(value);
        if (!screen) {
            MLOG_WARN("Historial de navegacion ilegible: se descarta");
            return {};
        }
        entries << *screen;
    }
    return NavigationHistory(std::move(entries));
}

QVariant NavigationHistory::toStored() const {
    QVariantList list;
    for (const ScreenDescriptor& screen : entries_) {
        QVariantMap map{{FILE_LOCAL::kKind, screen.kind}, {FILE_LOCAL::kKey, screen.key}};
        if (!screen.flags.isEmpty()) map.insert(FILE_LOCAL::kFlags, QVariant(screen.flags).toList());
        list << map;
    }
    return list;
}

// An activity detail is judged only against the newest entry. Other kinds are compared with the
// whole list, in one direction: with A stored, a B derived from A is refused, but with only B
// stored, A is accepted. Keys play no part.
bool NavigationHistory::add(const ScreenDescriptor& screen, const ScreenKindRegistry& kinds) {
    if (kinds.isKindOf(screen.kind, ScreenKindRegistry::kActivityDetail)) {
        if (!entries_.isEmpty()) {
            const QString& newest = entries_.constLast().kind;
            if (kinds.isKindOf(newest, ScreenKindRegistry::kActivityDetail) ||
                kinds.isKindOf(newest, ScreenKindRegistry::kPVController))
                return false;
        }
    } else {
        for (const ScreenDescriptor& entry : std::as_const(entries_))
            if (kinds.isKindOf(screen.kind, entry.kind)) return false;
    }
    entries_ << screen;
    return true;
}

// A navigation controller at the end stays, and the answer is then false.
bool NavigationHistory::removeLast(const ScreenKindRegistry& kinds) {
    if (entries_.isEmpty() || kinds.isKindOf(entries_.constLast().kind, ScreenKindRegistry::kNavigationController)) return false;
    entries_.removeLast();
    return true;
}

// The kind must match exactly, not by derivation. An entry stored without a key matches any key,
// while one stored with "5" refuses "7".
bool NavigationHistory::removeLastOf(const QString& kind, const QString& key, const ScreenKindRegistry& kinds) {
    if (entries_.isEmpty()) return false;
    const ScreenDescriptor& last = entries_.constLast();
    if (last.kind != kind || (!last.key.isEmpty() && last.key != key)) return false;
    return removeLast(kinds);
}

// True means the newest entry carries the flag, also when it had it before; it is not added twice.
bool NavigationHistory::flagLast(const QString& kind, const QString& flag) {
    if (entries_.isEmpty() || entries_.constLast().kind != kind) return false;
    if (!entries_.last().flags.contains(flag)) entries_.last().flags << flag;
    return true;
}

// Stops at the newest entry of that kind, which stays. If there is none the list ends up empty,
// navigation controllers included, unlike with removeLast().
void NavigationHistory::removeTo(const QString& kind, const ScreenKindRegistry& kinds) {
    while (!entries_.isEmpty() && !kinds.isKindOf(entries_.constLast().kind, kind)) entries_.removeLast();
}

void NavigationHistory::keepRoot() {
    // The size test matters for an empty list, which resize(1) would fill with a blank entry.
    if (entries_.size() > 1) entries_.resize(1);
}
