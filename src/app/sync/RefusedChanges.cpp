/*
 * Refused changes live as a list of maps under one key of the user defaults, and nothing is cached
 * here, so each call works on what is stored. A change is built from the entity by describe, gets
 * its number and time in record, and is later handed over by takeUnshown, which leaves it stored
 * as told until dismiss removes it. Each write goes through the defaults' update, computing the
 * new list from the value it receives. The text functions at the end only format and touch no
 * storage.
 */
#include "app/sync/RefusedChanges.h"

#include "app/sync/RefusalNaming.h"

#include "foundation/Dates.h"
#include "foundation/UserDefaults.h"
#include "mobile/entity/ChangeableEntity.h"

#include <algorithm>
#include <utility>

namespace {
namespace FILE_LOCAL {

// Both arguments are filled in one pass, so a "%1" or "%2" typed by the user inside `what` stays
// as it is. "Visita" with values "a" and "b" gives "Visita (a; b)".
QString oneLine(const QString& what, const QStringList& values) {
    return values.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, values.join(QStringLiteral("; ")));
}

}  // namespace FILE_LOCAL
}  // namespace

// The keys must stay the same as in fromMap. Each list is stored as one text with a line break
// between items, and the time as UTC without milliseconds.
QVariantMap RefusedChange::toMap() const {
    return {{QStringLiteral("number"), number},
            {QStringLiteral("when"), when.toUTC().toString(Qt::ISODate)},
            {QStringLiteral("what"), what},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("values"), values.join('\n')},
            {QStringLiteral("undone"), undone.join('\n')},
            {QStringLiteral("shown"), shown}};
}

RefusedChange RefusedChange::fromMap(const QVariantMap& map) {
    // Splitting an empty text would give a list with one empty item, and describeOne would then
    // print a "Valores" line with nothing in it.
    const auto lines = [](const QVariant& v) {
        const QString text = v.toString();
        return text.isEmpty() ? QStringList() : text.split('\n');
    };
    // A key absent from the map leaves zero, empty or false, so an entry without "shown" counts as
    // not yet told.
    RefusedChange c;
    c.number = map.value(QStringLiteral("number")).toLongLong();
    c.when = QDateTime::fromString(map.value(QStringLiteral("when")).toString(), Qt::ISODate);
    c.what = map.value(QStringLiteral("what")).toString();
    c.reason = map.value(QStringLiteral("reason")).toString();
    c.values = lines(map.value(QStringLiteral("values")));
    c.undone = lines(map.value(QStringLiteral("undone")));
    c.shown = map.value(QStringLiteral("shown")).toBool();
    return c;
}

// Number, time and `shown` keep their defaults here; record sets the first two. Children that are
// not changeable entities fail the cast and are skipped.
RefusedChange RefusedChanges::describe(mobile::ChangeableEntity& entity, const std::string& reason) {
    RefusedChange c;
    c.what = RefusalNaming::what(entity);
    c.reason = QString::fromStdString(reason);
    c.values = RefusalNaming::values(entity);
    entity.clearRelationshipObjects();
    // Only the user's work is told: the load requests carried with it are no change of the user's.
    for (const auto& child : entity.pendingCascadedChildren())
        if (auto changed = std::dynamic_pointer_cast<mobile::ChangeableEntity>(child);
            changed && RefusalNaming::isUsersWork(*changed))
            c.undone << FILE_LOCAL::oneLine(RefusalNaming::what(*changed), RefusalNaming::values(*changed));
    return c;
}

RefusedChange RefusedChanges::record(RefusedChange change) {
    change.when = foundation::currentDate().toUTC();
    foundation::UserDefaults::standard().update(kKey, [&](const QVariant& current) {
        QVariantList list = current.toList();
        // The next number comes from the highest one stored, not from the list's size: with 3 and
        // 7 left after dismissals it is 8, where the size would give 3 again. An empty list gives
        // 1.
        qint64 last = 0;
        for (const QVariant& v : list) last = std::max(last, v.toMap().value(QStringLiteral("number")).toLongLong());
        change.number = last + 1;
        list.append(change.toMap());
        return QVariant(list);
    });
    return change;
}

std::vector<RefusedChange> RefusedChanges::all() {
    std::vector<RefusedChange> out;
    for (const QVariant& v : foundation::UserDefaults::standard().arrayForKey(kKey))
        out.push_back(RefusedChange::fromMap(v.toMap()));
    return out;
}

// The bound itself is excluded: with 3, 7 and 8 stored, after(7) gives only 8.
std::vector<RefusedChange> RefusedChanges::after(qint64 number) {
    auto out = all();
    std::erase_if(out, [&](const RefusedChange& c) { return c.number <= number; });
    return out;
}

// Zero when nothing is stored, which is below the first number that record gives.
qint64 RefusedChanges::lastNumber() {
    qint64 last = 0;
    for (const auto& c : all()) last = std::max(last, c.number);
    return last;
}

void RefusedChanges::dismiss(qint64 number) {
    foundation::UserDefaults::standard().update(kKey, [&](const QVariant& current) {
        QVariantList list = current.toList();
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](const QVariant& v) { return v.toMap().value(QStringLiteral("number")).toLongLong() == number; }),
            list.end());
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
}

std::vector<RefusedChange> RefusedChanges::takeUnshown() {
    std::vector<RefusedChange> out;
    foundation::UserDefaults::standard().update(kKey, [&](const QVariant& current) {
        // Starts afresh should the update call this function more than once, so no refusal is
        // collected twice.
        out.clear();
        QVariantList list = current.toList();
        // Taken by reference, because assigning to `v` below is what puts the mark into the list
        // being written back.
        for (QVariant& v : list) {
            RefusedChange c = RefusedChange::fromMap(v.toMap());
            if (c.shown) continue;
            // Copied before the mark is set, so the changes returned still have `shown` false
            // while the stored ones have it true.
            out.push_back(c);
            c.shown = true;
            v = c.toMap();
        }
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
    return out;
}

QString RefusedChanges::describeOne(const RefusedChange& c) {
    QStringList lines{c.what, kMotivo.arg(c.reason.isEmpty() ? kSinMotivo : c.reason)};
    if (!c.values.isEmpty()) lines << kValores.arg(c.values.join(QStringLiteral("; ")));
    for (const QString& u : c.undone) lines << kDeshechos.arg(u);
    return lines.join('\n');
}

// The heading is there even for an empty vector, so callers check for that first, as showUnshown
// does.
QString RefusedChanges::message(const std::vector<RefusedChange>& changes) {
    QStringList parts{kCabecera};
    for (const auto& c : changes) parts << describeOne(c);
    return parts.join(QStringLiteral("\n\n"));
}

QString RefusedChanges::label(const std::string& className) {
    const QString named = RefusalNaming::label(className);
    return named.isEmpty() ? QStringLiteral("Cambio") : named;
}
