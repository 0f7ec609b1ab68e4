#include "app/operations/Intents.h"

#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <QUuid>
#include <QVariantList>

#include <map>
#include <mutex>

namespace intents_detail {

const QString kKind = QStringLiteral("kind");
const QString kId = QStringLiteral("id");
const QString kInputs = QStringLiteral("inputs");

struct Registry {
    std::mutex mutex;
    std::map<QString, IntentKind> kinds;
    std::function<void(const Intent&, const std::string&)> afterStep;
};

Registry& registry() {
    static Registry r;
    return r;
}

QVariantMap toEntry(const Intent& intent) { return {{kKind, intent.kind}, {kId, intent.id}, {kInputs, intent.inputs}}; }

Intent fromEntry(const QVariant& value) {
    const QVariantMap map = value.toMap();
    return {map.value(kKind).toString(), map.value(kId).toString(), map.value(kInputs).toMap()};
}

// The journal is a work key: every change is on disk before the call returns.
void replace(const Intent& intent, bool keep) {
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
        if (keep && !placed) list.append(toEntry(intent));
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
}

void after(const Intent& intent, const std::string& step) {
    std::function<void(const Intent&, const std::string&)> hook;
    {
        std::lock_guard lock(registry().mutex);
        hook = registry().afterStep;
    }
    if (hook) hook(intent, step);
}

void carry(const IntentKind& kind, Intent& intent) {
    for (const auto& step : kind.steps) {
        if (!step.run(intent)) {
            MLOG_INFO("Acción %@ %@ abandonada en %@", intent.kind.toStdString(), intent.id.toStdString(), step.name);
            break;
        }
        after(intent, step.name);
    }
}

}  // namespace intents_detail

void Intents::declare(IntentKind kind) {
    auto& r = intents_detail::registry();
    std::lock_guard lock(r.mutex);
    const QString name = kind.name;
    r.kinds[name] = std::move(kind);
}

const IntentKind* Intents::kind(const QString& name) {
    auto& r = intents_detail::registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.kinds.find(name);
    return it == r.kinds.end() ? nullptr : &it->second;
}

std::vector<QString> Intents::kinds() {
    auto& r = intents_detail::registry();
    std::lock_guard lock(r.mutex);
    std::vector<QString> out;
    for (const auto& [name, kind] : r.kinds) out.push_back(name);
    return out;
}

Intent Intents::run(const IntentKind& kind, QVariantMap inputs) {
    namespace detail = intents_detail;
    Intent intent{kind.name, QUuid::createUuid().toString(QUuid::WithoutBraces), std::move(inputs)};
    detail::replace(intent, true);
    detail::after(intent, kRecorded);
    try {
        detail::carry(kind, intent);
    } catch (...) {
        detail::replace(intent, false);
        throw;
    }
    detail::replace(intent, false);
    return intent;
}

std::vector<Intent> Intents::unfinished() {
    std::vector<Intent> out;
    for (const auto& e : foundation::UserDefaults::standard().storedObjectForKey(kJournal).toList())
        out.push_back(intents_detail::fromEntry(e));
    return out;
}

int Intents::carryUnfinished() {
    namespace detail = intents_detail;
    const auto pending = unfinished();
    for (Intent intent : pending) {
        MLOG_INFO("Completando la acción %@ %@", intent.kind.toStdString(), intent.id.toStdString());
        try {
            if (const IntentKind* k = kind(intent.kind))
                detail::carry(*k, intent);
            else
                MLOG_ERROR("Acción de tipo desconocido %@: se descarta", intent.kind.toStdString());
        } catch (const std::exception& e) {
            MLOG_ERROR("No se ha podido completar la acción %@ %@: %@", intent.kind.toStdString(), intent.id.toStdString(),
                       std::string(e.what()));
        }
        detail::replace(intent, false);
    }
    return static_cast<int>(pending.size());
}

void Intents::record(const Intent& intent) { intents_detail::replace(intent, true); }

void Intents::setAfterStep(std::function<void(const Intent&, const std::string&)> hook) {
    auto& r = intents_detail::registry();
    std::lock_guard lock(r.mutex);
    r.afterStep = std::move(hook);
}
