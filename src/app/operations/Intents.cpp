/*
 * Keeps a journal of user actions in the user defaults and runs the steps of each one. run writes
 * the intent down, carries its steps and takes the entry out again; carryUnfinished carries the
 * entries that are still there. Both go through replace, which makes the journal's writes here,
 * and carry, which runs the steps in declared order. The declared kinds and the after-step hook
 * share one registry behind a mutex. A kind has to be declared before carryUnfinished looks it up
 * by name, while run is handed its kind.
 */
#include "app/operations/Intents.h"

#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <QUuid>
#include <QVariantList>

#include <map>
#include <mutex>

namespace {
namespace FILE_LOCAL {

// These texts are the keys of the stored entries: if one changes, fromEntry no longer finds that
// value in entries already written.
const QString kKind = QStringLiteral("kind");
const QString kId = QStringLiteral("id");
const QString kInputs = QStringLiteral("inputs");
const QString kFailedCarries = QStringLiteral("failedCarries");

struct Registry {
    std::mutex mutex;
    std::map<QString, IntentKind> kinds;
    std::function<void(const Intent&, const std::string&)> afterStep;
};

Registry& registry() {
    static Registry r;
    return r;
}

QVariantMap toEntry(const Intent& intent) {
    QVariantMap entry{{kKind, intent.kind}, {kId, intent.id}, {kInputs, intent.inputs}};
    // Zero is left out: fromEntry reads a missing value back as 0, because toInt on an invalid
    // QVariant gives 0.
    if (intent.failedCarries > 0) entry.insert(kFailedCarries, intent.failedCarries);
    return entry;
}

Intent fromEntry(const QVariant& value) {
    const QVariantMap map = value.toMap();
    return {map.value(kKind).toString(), map.value(kId).toString(), map.value(kInputs).toMap(),
            map.value(kFailedCarries).toInt()};
}

// The journal is a work key: every change is on disk before the call returns.
void replace(const Intent& intent, bool keep) {
    // The whole list is rebuilt with one entry changed. With A, B, C recorded, replacing B with
    // keep set gives A, B, C with the new B in its old place; with keep unset it gives A, C.
    foundation::UserDefaults::standard().update(Intents::kJournal, [&](const QVariant& current) -> QVariant {
        QVariantList list;
        bool placed = false;
        for (const auto& e : current.toList()) {
            if (fromEntry(e).id != intent.id) {
                list.append(e);
            } else if (keep) {
                list.append(toEntry(intent));
                placed = true;
            }
        }
        // An id not seen in the list joins at the end, so entries stay in the order they were
        // first recorded.
        if (keep && !placed) list.append(toEntry(intent));
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
}

void after(const Intent& intent, const std::string& step) {
    std::function<void(const Intent&, const std::string&)> hook;
    {
        std::lock_guard lock(registry().mutex);
        // The hook is copied under the lock and called after it is released. It may therefore call
        // declare, kind or setAfterStep itself, which take the same non-recursive mutex.
        hook = registry().afterStep;
    }
    if (hook) hook(intent, step);
}

void carry(const IntentKind& kind, Intent& intent) {
    for (const auto& step : kind.steps) {
        // An abandoned action is no failure: the loop ends, carry returns normally and both
        // callers remove the entry. The hook is not told of the step that abandoned.
        if (!step.run(intent)) {
            MLOG_INFO("Acción %@ %@ abandonada en %@", intent.kind.toStdString(), intent.id.toStdString(), step.name);
            break;
        }
        after(intent, step.name);
    }
}

// Why the intent could not be carried; empty when it was.
std::string carryOne(Intent& intent) {
    const IntentKind* k = Intents::kind(intent.kind);
    if (!k) return "tipo de acción desconocido";
    try {
        carry(*k, intent);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // Whatever a step raises, the intent stays: the start goes on and the user is told.
        return "error desconocido";
    }
}

}  // namespace FILE_LOCAL
}  // namespace

void Intents::declare(IntentKind kind) {
    auto& r = FILE_LOCAL::registry();
    std::lock_guard lock(r.mutex);
    const QString name = kind.name;
    r.kinds[name] = std::move(kind);
}

const IntentKind* Intents::kind(const QString& name) {
    auto& r = FILE_LOCAL::registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.kinds.find(name);
    // The pointer stays valid after the lock is released, because std::map does not move its nodes
    // and no code here erases one.
    return it == r.kinds.end() ? nullptr : &it->second;
}

std::vector<QString> Intents::kinds() {
    auto& r = FILE_LOCAL::registry();
    std::lock_guard lock(r.mutex);
    std::vector<QString> out;
    for (const auto& [name, kind] : r.kinds) out.push_back(name);
    return out;
}

Intent Intents::run(const IntentKind& kind, QVariantMap inputs) {
    // The id is new for each run, so the same action run twice with equal inputs makes two
    // separate entries.
    Intent intent{kind.name, QUuid::createUuid().toString(QUuid::WithoutBraces), std::move(inputs)};
    FILE_LOCAL::replace(intent, true);
    FILE_LOCAL::after(intent, kRecorded);
    try {
        FILE_LOCAL::carry(kind, intent);
    } catch (...) {
        FILE_LOCAL::replace(intent, false);
        throw;
    }
    FILE_LOCAL::replace(intent, false);
    return intent;
}

std::vector<Intent> Intents::unfinished() {
    std::vector<Intent> out;
    for (const auto& e : foundation::UserDefaults::standard().storedObjectForKey(kJournal).toList())
        out.push_back(FILE_LOCAL::fromEntry(e));
    return out;
}

IntentCarry Intents::carryUnfinished() {
    IntentCarry out;
    // unfinished answers a copy of the journal, so the calls to replace below can rewrite it
    // during the loop.
    for (Intent intent : unfinished()) {
        MLOG_INFO("Completando la acción %@ %@", intent.kind.toStdString(), intent.id.toStdString());
        const std::string failure = FILE_LOCAL::carryOne(intent);
        if (failure.empty()) {
            FILE_LOCAL::replace(intent, false);
            ++out.finished;
            continue;
        }
        ++intent.failedCarries;
        // With kMaxCarries at 3, the first and second failures leave counts 1 and 2 and the entry
        // is kept; the third gives 3 >= 3 and it is dropped. Each retry begins again at the first
        // step.
        const bool giveUp = intent.failedCarries >= kMaxCarries;
        MLOG_ERROR("No se ha podido completar la acción %@ %@ (%@ de %@ intentos): %@; %@", intent.kind.toStdString(),
                   intent.id.toStdString(), std::to_string(intent.failedCarries), std::to_string(kMaxCarries), failure,
                   std::string(giveUp ? "se descarta" : "se intentará en el próximo inicio"));
        FILE_LOCAL::replace(intent, !giveUp);
        ++(giveUp ? out.dropped : out.kept);
    }
    return out;
}

void Intents::record(const Intent& intent) { FILE_LOCAL::replace(intent, true); }

void Intents::setAfterStep(std::function<void(const Intent&, const std::string&)> hook) {
    auto& r = FILE_LOCAL::registry();
    std::lock_guard lock(r.mutex);
    // An empty function turns the hook off, since after tests it before the call.
    r.afterStep = std::move(hook);
}
