// What a synchronization under the user's work takes away or changes at the stand-in: the rows the user marked and
// those just above the top of a list, and a text the row being read shows, in whichever package they are kept, named
// by the stored row each list's key says its row shows, and given back afterwards.
#include "WalkFixture.h"

#include "backend/TableLayout.h"

#include <array>
#include <map>

namespace walk {

namespace {

// A value of a stand-in row as the device writes it in a key: a text as it stands, a number in digits.
std::string keyText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "(null)";
    return value.dump();
}

// The stand-in's layouts, by package and entity: the same for every walk of the process.
const backend::TableLayout* layoutOf(const backend::Backend& standIn, const std::string& package, const std::string& entity) {
    static std::map<std::pair<std::string, std::string>, backend::TableLayout> layouts;
    if (layouts.empty())
        for (backend::TableLayout& l : standIn.layouts()) layouts.emplace(std::pair{l.package, l.entity}, std::move(l));
    const auto it = layouts.find({package, entity});
    return it == layouts.end() ? nullptr : &it->second;
}

// The stand-in's row that a stored row names: the one whose columns hold the values the key names, by the stand-in's
// key columns where the key names them all, else by every column it names; only one row may match.
std::optional<nlohmann::json> rowNamed(const backend::Backend& standIn, const backend::TableLayout& layout,
                                       const kit::StoredRow& stored) {
    std::vector<std::pair<std::string, std::string>> named, byKey;
    for (const auto& [column, value] : stored.key)
        if (layout.column(column.toStdString())) named.emplace_back(column.toStdString(), value.toStdString());
    for (const std::string& column : layout.keyColumns)
        for (const auto& n : named)
            if (n.first == column) byKey.push_back(n);
    if (byKey.size() == layout.keyColumns.size()) named = byKey;
    if (named.empty()) return std::nullopt;
    std::optional<nlohmann::json> found;
    for (const nlohmann::json& row : standIn.rows(layout.package, layout.entity)) {
        const bool matches = std::all_of(named.begin(), named.end(), [&](const auto& n) {
            return row.contains(n.first) && keyText(row.at(n.first)) == n.second;
        });
        if (!matches) continue;
        if (found) return std::nullopt;  // the key names more than one row there: none is the row
        found = row;
    }
    return found;
}

// The stand-in key of a row of `layout`.
nlohmann::json keyOf(const backend::TableLayout& layout, const nlohmann::json& row) {
    nlohmann::json key = nlohmann::json::object();
    for (const std::string& column : layout.keyColumns) key[column] = row.at(column);
    return key;
}

// The lists that read their rows once and do not follow their packages' synchronizations yet: a row taken away stays
// listed until the screen is opened again.
constexpr std::array<const char*, 0> kListsNotFollowingYet{};

bool followsNotYet(const QString& kind) {
    return std::any_of(std::begin(kListsNotFollowingYet), std::end(kListsNotFollowingYet),
                       [&](const char* k) { return kind == QLatin1String(k); });
}

const QString kStillShows = QStringLiteral(", which the synchronization took away");

}  // namespace

bool NavigationWalkTest::atEveryScreen() {
    static const bool every = qEnvironmentVariableIntValue("MIRVODA_WALK_EVERY_SCREEN") == 1;
    return every;
}

QStringList NavigationWalkTest::leftToRepairs(const QString& kind, bool tookAway, QStringList lost) {
    if (!followsNotYet(kind)) return lost;
    if (tookAway) unfollowedTakenFrom.insert(kind);
    if (lost.removeIf([&](const QString& l) { return l.endsWith(kStillShows); }) > 0) unfollowedSeen.insert(kind);
    return lost;
}

void NavigationWalkTest::expectNoStaleUnfollowedLists() const {
    for (const QString& kind : unfollowedTakenFrom)
        if (!unfollowedSeen.count(kind))
            ADD_FAILURE() << kind.toStdString() << " no longer shows a row a synchronization took away: take it off "
                          << "the lists that do not follow their packages yet";
}

QStringList NavigationWalkTest::takeAwayAtTheStandIn(const QList<kit::RowKey>& keys) {
    QStringList removed;
    const std::set<std::string> kept = keptAtTheStandIn();
    for (const kit::RowKey& key : keys) {
        if (key.stored.isEmpty() || kept.count(key.text.toStdString())) continue;
        const std::string package = key.stored.package.toStdString(), entity = key.stored.entity.toStdString();
        const backend::TableLayout* layout = layoutOf(*standIn->backend, package, entity);
        if (!layout) {
            ADD_FAILURE() << key.text.toStdString() << " names a row of " << package << "." << entity
                          << ", which the stand-in does not keep";
            continue;
        }
        auto row = rowNamed(*standIn->backend, *layout, key.stored);
        if (!row) continue;  // made on the device and not sent yet, or not the user's: no synchronization removes it
        standIn->backend->deleteRows(package, entity, {keyOf(*layout, *row)});
        takenAway.push_back({package, entity, layout->group, std::move(*row)});
        removed << key.text;
    }
    return removed;
}

std::set<std::string> NavigationWalkTest::keptAtTheStandIn() const {
    // The walk's own point of sale, the rows the turn-about change moves and the row the screen on top was opened from.
    std::set<std::string> kept{pointKey, nameBeforeSync.first, firstPointOfSaleOnDevice(), kAddedUnder};
    kept.insert(openedFrom.begin(), openedFrom.end());
    return kept;
}

namespace {

// The text a row's column gets under the user: longer where the column has room, else its last letter marked, so that
// a list sorted by it keeps its order.
QString changedText(const QString& before, qsizetype length) {
    const QString longer = before + QStringLiteral(" (sinc)");
    if (longer.size() <= length) return longer;
    return before.chopped(1) + (before.endsWith(QLatin1Char('*')) ? QLatin1Char('+') : QLatin1Char('*'));
}

// The text columns whose values stand in the texts of the row's cell (a short code or a number could stand there by
// chance), other than those the stand-in or the device knows the row by: a row with another key is another row. A value
// list with no key of its own is known by all its values: none changes. A cell may show a text of the same value from
// another table (a front's name by its code): a list that follows shows at least one of them changed.
std::vector<std::string> shownColumns(const backend::TableLayout& layout, const kit::StoredRow& stored, const nlohmann::json& row,
                                      const QStringList& shown) {
    std::vector<std::string> columns;
    for (const backend::ColumnLayout& c : layout.columns) {
        if (c.sqlType.rfind("varchar(", 0) != 0) continue;
        if (std::find(layout.keyColumns.begin(), layout.keyColumns.end(), c.name) != layout.keyColumns.end()) continue;
        if (std::any_of(stored.key.begin(), stored.key.end(), [&](const auto& k) { return k.first.toStdString() == c.name; }))
            continue;
        const auto it = row.find(c.name);
        if (it == row.end() || !it->is_string()) continue;
        const QString value = QString::fromStdString(it->get<std::string>());
        if (value.size() < 4 || !std::any_of(value.begin(), value.end(), [](QChar ch) { return ch.isLetter(); })) continue;
        if (std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return t.contains(value); }))
            columns.push_back(c.name);
    }
    return columns;
}

}  // namespace

std::vector<NavigationWalkTest::ChangedText> NavigationWalkTest::changeAtTheStandIn(
    const QString& kind, const QList<testsupport::UserWork::ReadRow>& rows) {
    std::vector<ChangedText> changed;
    // A synchronization of another package's group costs the walk a tenth of a second: CI's walks change the row at
    // the first screen of each class, the walks of every configuration (scripts/test-editions) at every screen.
    if (!atEveryScreen() && textChangedIn.count(kind)) return changed;
    const std::set<std::string> kept = keptAtTheStandIn();
    for (const testsupport::UserWork::ReadRow& read : rows) {
        const kit::StoredRow& stored = read.key.stored;
        if (stored.isEmpty() || kept.count(read.key.text.toStdString())) continue;
        const std::string package = stored.package.toStdString(), entity = stored.entity.toStdString();
        const backend::TableLayout* layout = layoutOf(*standIn->backend, package, entity);
        if (!layout) continue;  // the removal says so
        auto row = rowNamed(*standIn->backend, *layout, stored);
        if (!row) continue;
        const std::vector<std::string> columns = shownColumns(*layout, stored, *row, read.shown);
        if (columns.empty()) continue;
        ChangedText change{read.key.text, {}, {}};
        nlohmann::json now = *row;
        for (const std::string& column : columns) {
            const QString before = QString::fromStdString(row->at(column).get<std::string>());
            const QString after = changedText(before, std::stoi(layout->column(column)->sqlType.substr(8)));
            now[column] = after.toStdString();
            change.before << before;
            change.after << after;
        }
        standIn->backend->upsertRows(package, entity, {now});
        takenAway.push_back({package, entity, layout->group, std::move(*row)});  // given back as it was
        changed.push_back(std::move(change));
        textChangedIn.insert(kind);
    }
    return changed;
}

QStringList NavigationWalkTest::changesNotShown(const testsupport::UserWork& work, const std::vector<ChangedText>& changed) {
    QStringList out;
    const QString quoted = QStringLiteral("\"%1\"");
    for (const ChangedText& c : changed) {
        const auto shown = work.shownNow(c.key);
        const QString what = quoted.arg(c.before.join(QStringLiteral("\", \""))) + QStringLiteral(", changed to ") +
                             quoted.arg(c.after.join(QStringLiteral("\", \"")));
        if (!shown) {
            out << QStringLiteral("the list no longer shows %1, whose %2 by a synchronization").arg(c.key, what);
            continue;
        }
        const bool follows = std::any_of(shown->begin(), shown->end(), [&](const QString& t) {
            return std::any_of(c.after.begin(), c.after.end(), [&](const QString& a) { return t.contains(a); });
        });
        if (!follows) out << QStringLiteral("%1 still shows %2 by a synchronization").arg(c.key, what);
    }
    return out;
}

std::set<std::pair<std::string, std::string>> NavigationWalkTest::groupsTakenAway() const {
    std::set<std::pair<std::string, std::string>> groups;
    for (const TakenAway& t : takenAway) groups.insert({t.package, t.group});
    return groups;
}

void NavigationWalkTest::synchronizeGroups(const std::set<std::pair<std::string, std::string>>& groups) {
    for (const auto& [package, group] : groups) {
        std::shared_ptr<mobile::Database> db = device->mirvo;
        if (package == "CMKT") db = device->cmkt;
        if (package == "JOQ00") db = device->joq;
        device->client(db)->synchronize(group);
    }
}

void NavigationWalkTest::giveBackAtTheStandIn() {
    if (takenAway.empty()) return;
    const auto groups = groupsTakenAway();
    for (const TakenAway& t : takenAway) standIn->backend->upsertRows(t.package, t.entity, {t.row});
    takenAway.clear();
    synchronizeGroups(groups);
    NavigationWalk::settle();
}

}  // namespace walk
