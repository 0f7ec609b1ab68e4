// What a synchronization under the user's work takes away at the stand-in: the rows the user marked and those just
// above the top of a list, where a row's key names a row there, and gives back afterwards.
#include "WalkFixture.h"

namespace walk {

namespace {

// The rows a list names by a key of the stand-in, and the group that carries each.
struct KeyedRows {
    const char* package;
    const char* entity;
    const char* column;
    const char* group;
};
constexpr KeyedRows kKeyedRows[] = {
    {"MIRVO", "PDV_HEAD", "PDV_KEY", "SyncGrpPdvData"},
};

const KeyedRows* keyedRowsOf(const std::string& package, const std::string& entity) {
    for (const KeyedRows& k : kKeyedRows)
        if (package == k.package && entity == k.entity) return &k;
    return nullptr;
}

}  // namespace

QStringList NavigationWalkTest::takeAwayAtTheStandIn(const QStringList& keys) {
    QStringList removed;
    // The walk's own point of sale and the rows the turn-about change moves stay: the roads after this step need them.
    const std::set<std::string> kept{pointKey, nameBeforeSync.first, firstPointOfSaleOnDevice(), kAddedUnder};
    for (const QString& key : keys) {
        const std::string text = key.toStdString();
        if (kept.count(text)) continue;
        for (const KeyedRows& k : kKeyedRows) {
            auto row = standIn->backend->findRow(k.package, k.entity, {{k.column, text}});
            if (!row) continue;
            standIn->backend->deleteRows(k.package, k.entity, {{{k.column, text}}});
            takenAway.push_back({k.package, k.entity, std::move(*row)});
            removed << key;
        }
    }
    return removed;
}

std::set<std::string> NavigationWalkTest::groupsTakenAway() const {
    std::set<std::string> groups;
    for (const TakenAway& t : takenAway)
        if (const KeyedRows* k = keyedRowsOf(t.package, t.entity)) groups.insert(k->group);
    return groups;
}

void NavigationWalkTest::giveBackAtTheStandIn() {
    if (takenAway.empty()) return;
    const std::set<std::string> groups = groupsTakenAway();
    for (const TakenAway& t : takenAway) standIn->backend->upsertRows(t.package, t.entity, {t.row});
    takenAway.clear();
    for (const std::string& group : groups) device->client()->synchronize(group);
    NavigationWalk::settle();
}

}  // namespace walk
