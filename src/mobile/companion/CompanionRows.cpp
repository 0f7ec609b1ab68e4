#include "mobile/companion/CompanionRows.h"

#include "mobile/companion/SynchronizationParameters.h"
#include "mobile/db/PersonalizationParameters.h"
#include "mobile/entity/Finder.h"

namespace mobile {

namespace {
namespace FILE_LOCAL {

constexpr std::string_view kPullSuffix = "_pull_pq";
constexpr std::string_view kParamsSuffix = "SynchronizationParameters";

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isPullQuery(const EntityMetaData& e) { return e.category() == ClassCategory::Companion && endsWith(e.name(), kPullSuffix); }
bool isParameters(const EntityMetaData& e) {
    return e.category() == ClassCategory::Companion && endsWith(e.name(), kParamsSuffix);
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<std::string> CompanionRows::synchronizedEntities(const PackageMetaData& package) {
    std::vector<std::string> out;
    for (const EntityMetaData* e : package.entities())
        if (FILE_LOCAL::isParameters(*e)) out.push_back(e->name().substr(0, e->name().size() - FILE_LOCAL::kParamsSuffix.size()));
    return out;
}

std::vector<PullQueryRow> CompanionRows::pullQueryRows(const std::shared_ptr<Database>& db) {
    std::vector<PullQueryRow> out;
    for (const EntityMetaData* e : db->package().entities()) {
        if (!FILE_LOCAL::isPullQuery(*e)) continue;
        const std::string entity = e->name().substr(0, e->name().size() - FILE_LOCAL::kPullSuffix.size());
        std::string parameter;
        for (const auto& a : e->attributes())
            if (a.syncParameter())
                parameter = a.name().size() > 5 ? a.name().substr(0, a.name().size() - 5) : a.name();  // less "Param"
        const AttributeMetaData* remote = e->attribute("remoteId");
        const AttributeMetaData* id = e->attribute("id");
        for (const auto& row : PullQuery::all(db, *e)) {
            auto pq = std::static_pointer_cast<PullQuery>(row);
            PullQueryRow r;
            r.entity = entity;
            r.parameter = parameter;
            r.username = pq->username();
            r.value = pq->parameterValue();
            if (remote) r.remoteId = pq->valueAt(remote->index()).optString();
            if (id) r.id = pq->valueAt(id->index()).asLong();
            out.push_back(std::move(r));
        }
    }
    return out;
}

std::vector<EntityParameter> CompanionRows::synchronizationParameters(const std::shared_ptr<Database>& db) {
    std::vector<EntityParameter> out;
    const std::string user = db->getSyncUsername();
    for (const EntityMetaData* e : db->package().entities()) {
        if (!FILE_LOCAL::isParameters(*e)) continue;
        auto make = Finder::factoryFor(db, e->name());
        auto found = Finder::findEntity(db, *e, {Value(user)}, make);
        auto p = std::static_pointer_cast<SynchronizationParameters>(found ? found : make());
        out.push_back({p->entityName(), p->parameterName(), p->subscriptionValue(), p->parameterUserDefined()});
    }
    return out;
}

std::map<std::string, std::string> CompanionRows::personalizationKeys(const std::shared_ptr<Database>& db) {
    auto p = db->getPersonalizationParameters();
    if (!p) return {};
    return p->keysForSynchronization();
}

}  // namespace mobile
