#include "StandIn.h"

#include "SUP_CMKTPackage.h"
#include "SUP_JOQ00Package.h"
#include "SUP_MIRVOPackage.h"
#include "backend/PackageLayouts.h"
#include "backend/ServerTime.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "backend/handlers/activities/ActivityHandlers.h"
#include "backend/handlers/activities/ActivityLayouts.h"
#include "backend/handlers/agreements/AgreementDemoData.h"
#include "backend/handlers/agreements/AgreementLayouts.h"
#include "backend/handlers/alerts/AlertDemoData.h"
#include "backend/handlers/alerts/AlertHandlers.h"
#include "backend/handlers/alerts/AlertLayouts.h"
#include "backend/handlers/alerts/NoticeHandlers.h"
#include "backend/handlers/cmktldctrl/CmktLdCtrlHandlers.h"
#include "backend/handlers/cmktldctrl/CmktLdCtrlLayouts.h"
#include "backend/handlers/distributors/DistributorDemoData.h"
#include "backend/handlers/distributors/DistributorHandlers.h"
#include "backend/handlers/distributors/DistributorLayouts.h"
#include "backend/handlers/finance/FinanceDemoData.h"
#include "backend/handlers/finance/FinanceHandlers.h"
#include "backend/handlers/finance/FinanceLayouts.h"
#include "backend/handlers/joqclients/JoqClientsDemoData.h"
#include "backend/handlers/joqsegment/JoqSegmentDemoData.h"
#include "backend/handlers/joqsegment/JoqSegmentHandlers.h"
#include "backend/handlers/joqsegment/JoqSegmentLayouts.h"
#include "backend/handlers/joqsegment/PdvSegmentChildren.h"
#include "backend/handlers/marketing/MarketingDemoData.h"
#include "backend/handlers/marketing/MarketingHandlers.h"
#include "backend/handlers/marketing/MarketingLayouts.h"
#include "backend/handlers/pdvlist/PdvListDemoData.h"
#include "backend/handlers/pdvlist/PdvListHandlers.h"
#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "backend/handlers/pdvroot/PdvRootHandlers.h"
#include "backend/handlers/pdvroot/PdvRootLayouts.h"
#include "backend/handlers/sales/SalesDemoData.h"
#include "backend/handlers/sales/SalesLayouts.h"
#include "backend/handlers/surveys/SurveyDemoData.h"
#include "backend/handlers/surveys/SurveyHandlers.h"
#include "backend/handlers/surveys/SurveyLayouts.h"
#include "backend/handlers/tasks/TaskDemoData.h"
#include "backend/handlers/tasks/TaskHandlers.h"
#include "backend/handlers/tasks/TaskLayouts.h"
#include "backend/handlers/warehouse/WarehouseDemoData.h"
#include "backend/handlers/warehouse/WarehouseLayouts.h"
#include "mobile/log/Logger.h"
#include "mobile/values/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <utility>

namespace seeder {

namespace standin_detail {

void registerPackage(backend::Backend& b, const mobile::PackageMetaData& package, const backend::LayoutHints& hints,
                     const std::vector<backend::TableLayout>& keyed) {
    auto made = backend::layoutsFromPackage(package, hints);
    // A keyed layout stands instead of the generic one: registering both would leave the generic key's
    // unique index on the store table.
    auto isKeyed = [&keyed](const backend::TableLayout& l) {
        return std::any_of(keyed.begin(), keyed.end(), [&l](const backend::TableLayout& k) { return k.entity == l.entity; });
    };
    for (const auto& l : made.layouts)
        if (!isKeyed(l)) b.registerLayout(l);
    for (const auto& l : keyed) b.registerLayout(l);
    for (const auto& s : made.skipped)
        if (std::none_of(keyed.begin(), keyed.end(),
                         [&s](const backend::TableLayout& k) { return s.rfind(k.entity + ":", 0) == 0; }))
            MLOG_DEBUG("stand-in: %@ not served: %@", package.identity().package, s);
    for (const auto& [group, members] : package.groups())
        if (!backend::Backend::isPlatformGroup(group)) b.declareGroup(package.identity().package, group);
}

// The activity types the creation screen offers: some of each family, the generic one among them.
void seedActivityTypes(backend::Backend& b) {
    static const std::pair<const char*, const char*> kTypes[] = {{"ZP10", "Visita punto de venta"},
                                                                 {"ZP20", "Visita potencial"},
                                                                 {"ZP30", "Visita distribuidor"},
                                                                 {"ZP60", "Seguimiento"},
                                                                 {"ZP70", "Oficina"},
                                                                 {"ZP80", "Fuera de oficina"},
                                                                 {"ZA10", "Visita gestor"},
                                                                 {"ZA60", "Seguimiento gestor"},
                                                                 {"ZS10", "Visita JOQ"},
                                                                 {"ZS60", "Seguimiento JOQ"},
                                                                 {"ZG01", "Actividad genérica"}};
    std::vector<nlohmann::json> rows;
    for (const auto& [code, text] : kTypes) rows.push_back({{"ACTVT_TYPE", code}, {"ACTVT_TY_DESC", text}});
    b.upsertRows("MIRVO", "ACTVT_TYPE_CUST", rows);
}

// The local day as "yyyy-MM-dd", on the process clock like every other date of the stand-in.
std::string today() { return backend::serverToday(); }

// The number as a key as wide as `like` (keys keep their leading zeros).
std::string sameWidth(const std::string& like, long long number) {
    std::string s = std::to_string(number);
    if (s.size() < like.size()) s.insert(0, like.size() - s.size(), '0');
    return s;
}

// The activities of each user, at the first points of sale of the user's list (a run of consecutive keys)
// and at the distributors those points of sale name.
void seedActivities(backend::Backend& b, const DemoOptions& options, const std::vector<std::string>& users,
                    const std::vector<std::string>& firstKeyOfUser, DemoSummary& out) {
    backend::ActivityDemoOptions activities;
    activities.users = users;
    activities.openPerUser = options.openActivitiesPerUser;
    activities.closedPerUser = options.closedActivitiesPerUser;
    activities.seed = options.seed;
    std::map<std::string, std::string> names;
    for (const auto& h : b.rows("MIRVO", "PDV_HEAD"))
        if (h.contains("PDV_KEY") && h["PDV_KEY"].is_string())
            names[h["PDV_KEY"].get<std::string>()] =
                h.contains("NAME") && h["NAME"].is_string() ? h["NAME"].get<std::string>() : "";
    for (std::size_t i = 0; i < users.size(); ++i) {
        std::vector<std::pair<std::string, std::string>> points;
        auto it = i < firstKeyOfUser.size() ? names.find(firstKeyOfUser[i]) : names.end();
        for (int n = 0; it != names.end() && n < std::min(options.pointsPerUser, 60); ++n, ++it)
            points.emplace_back(it->first, it->second);
        activities.pointsOfUser.push_back(std::move(points));
    }
    std::set<std::string> distributors;
    for (const auto& r : b.rows("MIRVO", "PDV_RESELLER"))
        if (r.contains("RESELLER_COD") && r["RESELLER_COD"].is_string())
            distributors.insert(r["RESELLER_COD"].get<std::string>());
    activities.distributors.assign(distributors.begin(), distributors.end());
    const auto summary = backend::loadActivityDemoData(b, activities);
    out.activities = summary.open + summary.closed;
    out.firstActivityOfUser = summary.firstOpenOfUser;
    out.visitThisWeekOfUser = summary.plannedThisWeekOfUser;
}

// Whether the back end holds rows of `rows`' first entity for the point of sale they are made for.
bool holdsRowsLike(backend::ReplayContext& ctx, const std::string& pdvKey,
                   const std::map<std::string, std::vector<nlohmann::json>>& rows) {
    if (rows.empty() || rows.begin()->second.empty()) return true;
    const auto& [entity, made] = *rows.begin();
    std::string column;
    for (const auto& [name, value] : made.front().items())
        if (value.is_string() && value.get<std::string>() == pdvKey) column = name;
    if (column.empty()) return false;
    for (const auto& row : ctx.rows(entity))
        if (auto it = row.find(column); it != row.end() && it->is_string() && it->get<std::string>() == pdvKey) return true;
    return false;
}

// A point of sale of a user's territory that the demo did not give sales, a profit and loss or an installed base
// gets them from its key when the user loads it: seeding them for every point of sale would grow the demo by
// millions of rows. A point that has them keeps its own.
void figuresOnDemand(backend::ReplayContext& ctx, const std::string& pdvKey) {
    const std::string day = today();
    backend::SalesDemoOptions sales;
    sales.today = day;
    backend::WarehouseDemoOptions warehouse;
    warehouse.today = day;
    for (const auto& rows : {backend::salesDemoRows(pdvKey, sales), backend::warehousePointOfSaleRows(pdvKey, warehouse),
                             backend::financeDemoPointRows(pdvKey, day)}) {
        if (holdsRowsLike(ctx, pdvKey, rows)) continue;
        for (const auto& [entity, list] : rows)
            for (const auto& row : list) ctx.upsertRow(entity, row);
    }
}

}  // namespace standin_detail

void registerPackages(backend::Backend& b) {
    const auto& mirvo = SUP_MIRVOPackage::metaData();
    std::vector<backend::TableLayout> keyed = backend::pdvListKeyedLayouts(mirvo);
    for (auto& l : backend::pdvRootKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::alertKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::distributorKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::salesKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::agreementKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::financeKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::pdvSegmentKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::warehouseKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::activityKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::taskKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    standin_detail::registerPackage(b, mirvo, {}, keyed);
    const auto& cmkt = SUP_CMKTPackage::metaData();
    backend::LayoutHints marketing;
    marketing.userColumns["ACTION_QUOTA_DATA"] = backend::kQuotaUserColumn;
    std::vector<backend::TableLayout> cmktKeyed = backend::cmktLdCtrlKeyedLayouts(cmkt);
    for (auto& l : backend::surveyKeyedLayouts(cmkt)) cmktKeyed.push_back(std::move(l));
    for (auto& l : backend::marketingKeyedLayouts(cmkt, marketing)) cmktKeyed.push_back(std::move(l));
    standin_detail::registerPackage(b, cmkt, marketing, cmktKeyed);
    backend::LayoutHints joq;
    joq.userParameter = "pUserId";
    standin_detail::registerPackage(b, SUP_JOQ00Package::metaData(), joq, {});
}

void registerHandlers(backend::Backend& b, ManagerTypes managers) {
    backend::registerPdvListHandlers(b, backend::preparePdvRoot);
    backend::registerPdvRootHandlers(b, backend::pdvSegmentChildHandlers(), standin_detail::figuresOnDemand);
    backend::registerJoqSegmentHandlers(b);
    const auto upper = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return name;
    };
    ManagerTypes byUser;
    for (auto& [user, type] : managers) byUser[upper(user)] = type;
    backend::AlertHandlerOptions alerts;
    alerts.managerTypeOf = [byUser = std::move(byUser), upper](const std::string& user) {
        const auto found = byUser.find(upper(user));
        return found == byUser.end() ? std::string("GC") : found->second;
    };
    backend::registerAlertHandlers(b, std::move(alerts));
    backend::registerNoticeHandlers(b);
    backend::registerCmktLdCtrlHandlers(b);
    backend::registerDistributorHandlers(b);
    backend::registerActivityHandlers(b);
    backend::registerSurveyHandlers(b);
    backend::registerTaskHandlers(b);
    backend::registerMarketingHandlers(b);
    backend::registerFinanceHandlers(b);
}

DemoOptions runDemo(std::vector<DemoUser> users, int scale) {
    DemoOptions o;
    o.users = std::move(users);
    o.openActivitiesPerUser = 120;
    o.closedActivitiesPerUser = 1500;
    o.warehouseDistributorsPerUser = 20;
    o.warehousePointsPerUser = 200;
    for (int* n : {&o.pointsPerUser, &o.unassigned, &o.rootPointsPerUser, &o.distributors, &o.distributorsPerUser,
                   &o.salesPointsPerUser, &o.warehouseDistributorsPerUser, &o.warehousePointsPerUser, &o.agreementPointsPerUser,
                   &o.openActivitiesPerUser, &o.closedActivitiesPerUser, &o.tasksPerUser, &o.marketingActionsPerUser})
        *n *= scale;
    return o;
}

DemoSummary seedDemo(backend::Backend& b, const DemoOptions& options) {
    DemoSummary out;
    std::vector<std::string> users;
    for (const auto& u : options.users) {
        b.addUser(u.name, u.password, u.activationCode);
        std::string upper = u.name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        users.push_back(upper);
    }
    b.setSetting("custom2", options.custom2);
    b.setSetting("custom4", options.custom4);
    b.setSetting("telefonoSoporte", options.supportPhone);

    if (options.pointsPerUser <= 0 && options.unassigned <= 0) return out;  // users and settings only

    backend::PdvListDemoOptions list;
    list.users = users;
    list.pointsPerUser = options.pointsPerUser;
    list.unassigned = options.unassigned;
    list.preloadPerUser = options.preloadPerUser;
    list.seed = options.seed;
    auto summary = backend::loadPdvListDemoData(b, list);
    out.pointsOfSale = summary.pointsOfSale;
    out.firstKeyOfUser = summary.firstKeyOfUser;
    out.firstUnassignedKey = summary.firstUnassignedKey;
    standin_detail::seedActivityTypes(b);

    // Alerts and notices of each user, on the first points of sale of the user's list.
    backend::AlertDemoOptions alerts;
    alerts.seed = options.seed;
    for (std::size_t i = 0; i < users.size(); ++i) {
        backend::AlertDemoUser user{users[i], {}};
        if (i < summary.firstKeyOfUser.size()) {
            const long long first = std::strtoll(summary.firstKeyOfUser[i].c_str(), nullptr, 10);
            const int width = static_cast<int>(summary.firstKeyOfUser[i].size());
            for (int k = 0; k < std::min(options.pointsPerUser, 30); ++k) {
                char key[32];
                std::snprintf(key, sizeof key, "%0*lld", width, first + k);
                user.pointsOfSale.push_back(key);
            }
        }
        alerts.users.push_back(std::move(user));
    }
    out.alerts = backend::loadAlertDemoData(b, alerts).alerts;

    // The back-end client data of every point of sale of each user's list (a run of consecutive keys).
    std::vector<backend::JoqClientsDemoUser> clients;
    for (std::size_t i = 0; i < users.size() && i < summary.firstKeyOfUser.size(); ++i) {
        backend::JoqClientsDemoUser user{users[i], {}};
        const long long first = std::strtoll(summary.firstKeyOfUser[i].c_str(), nullptr, 10);
        const int width = static_cast<int>(summary.firstKeyOfUser[i].size());
        for (int k = 0; k < options.pointsPerUser; ++k) {
            char key[32];
            std::snprintf(key, sizeof key, "%0*lld", width, first + k);
            user.pointsOfSale.push_back(key);
        }
        clients.push_back(std::move(user));
    }
    backend::loadJoqClientsDemoData(b, clients, options.seed);

    if (options.rootPointsPerUser > 0) {
        // The general data of the first points of sale of each user's list (and of nobody's else).
        // Each user's list is a run of consecutive keys from the user's first one.
        std::map<std::string, int> given;
        auto ownerOf = [&](const std::string& key) -> std::string {
            char* end = nullptr;
            const long long k = std::strtoll(key.c_str(), &end, 10);
            if (key.empty() || *end) return {};
            for (std::size_t i = 0; i < users.size() && i < summary.firstKeyOfUser.size(); ++i) {
                const long long first = std::strtoll(summary.firstKeyOfUser[i].c_str(), nullptr, 10);
                if (k >= first && k < first + options.pointsPerUser) return users[i];
            }
            return {};
        };
        auto points = backend::pdvRootDemoPointsFromHeads(b, ownerOf);
        std::vector<backend::PdvRootDemoPoint> chosen;
        for (auto& p : points) {
            if (p.user.empty()) continue;
            if (given[p.user]++ < options.rootPointsPerUser) chosen.push_back(std::move(p));
        }
        out.rootRows = backend::loadPdvRootDemoData(b, chosen, options.seed).rows;
        out.rootRows += backend::loadPdvRootDemoExtras(b, chosen);
        // The back end's financial and installed-base view of the same points of sale.
        std::vector<std::string> rootKeys;
        for (const auto& p : chosen) rootKeys.push_back(p.key);
        out.financeRows = backend::loadFinanceDemoData(b, rootKeys, standin_detail::today(), options.seed).rows;
        // Their segmentation, volume potential and commercial conditions, with the value lists.
        const auto segment = backend::loadJoqSegmentDemoData(b, users, rootKeys, standin_detail::today(), options.seed);
        out.segmentRows = segment.valueRows + segment.pointRows;
    }
    if (options.distributors > 0) {
        backend::DistributorDemoOptions distributors;
        distributors.users = users;
        distributors.distributors = options.distributors;
        distributors.perUser = options.distributorsPerUser;
        distributors.seed = options.seed;
        auto d = backend::loadDistributorDemoData(b, distributors);
        out.distributors = d.distributors;
        out.distributorRows = d.rows;
        out.distributorsOfUser = d.numbersOfUser;
    }

    if (options.salesPointsPerUser > 0) {
        // A year of sales for the first points of sale of each user's list.
        backend::SalesDemoOptions sales;
        sales.seed = options.seed;
        sales.today = options.salesToday.empty() ? standin_detail::today() : options.salesToday;
        for (const auto& first : summary.firstKeyOfUser) {
            const long long k = std::strtoll(first.c_str(), nullptr, 10);
            for (int i = 0; i < std::min(options.salesPointsPerUser, options.pointsPerUser); ++i)
                sales.pdvKeys.push_back(standin_detail::sameWidth(first, k + i));
        }
        out.salesRows = backend::loadSalesDemoData(b, sales).rows;
    }
    if (options.warehouseDistributorsPerUser > 0 || options.warehousePointsPerUser > 0) {
        // Profit and loss and purchases of the first distributors of each user's data, and the profit and loss
        // of the first points of sale of each user's list.
        backend::WarehouseDemoOptions warehouse;
        warehouse.seed = options.seed;
        warehouse.today = options.salesToday.empty() ? standin_detail::today() : options.salesToday;
        std::set<std::string> given;
        for (const auto& numbers : out.distributorsOfUser)
            for (int i = 0; i < options.warehouseDistributorsPerUser && i < static_cast<int>(numbers.size()); ++i)
                if (given.insert(numbers[static_cast<std::size_t>(i)]).second)
                    warehouse.distributors.push_back(numbers[static_cast<std::size_t>(i)]);
        for (const auto& first : summary.firstKeyOfUser) {
            const long long k = std::strtoll(first.c_str(), nullptr, 10);
            for (int i = 0; i < std::min(options.warehousePointsPerUser, options.pointsPerUser); ++i)
                warehouse.pdvKeys.push_back(standin_detail::sameWidth(first, k + i));
        }
        out.warehouseRows = backend::loadWarehouseDemoData(b, warehouse).rows;
    }
    if (options.agreementPointsPerUser > 0) {
        // Special agreements, commercial terms and rappels among the first points of sale of each user's list.
        backend::AgreementDemoOptions agreements;
        agreements.seed = options.seed;
        agreements.today = options.salesToday.empty() ? standin_detail::today() : options.salesToday;
        std::vector<std::size_t> firstOfUser;
        const auto ofFront = [&b, &options](const std::string& key) {
            const auto head = b.findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
            return head && head->contains("FRENTE_COD") && head->at("FRENTE_COD") == options.agreementFrontFirst;
        };
        for (const auto& first : summary.firstKeyOfUser) {
            firstOfUser.push_back(agreements.pdvKeys.size());
            const long long k = std::strtoll(first.c_str(), nullptr, 10);
            std::vector<std::string> keys;
            for (int i = 0; i < std::min(options.agreementPointsPerUser, options.pointsPerUser); ++i)
                keys.push_back(standin_detail::sameWidth(first, k + i));
            if (!options.agreementFrontFirst.empty()) std::stable_partition(keys.begin(), keys.end(), ofFront);
            agreements.pdvKeys.insert(agreements.pdvKeys.end(), keys.begin(), keys.end());
        }
        const auto a = backend::loadAgreementDemoData(b, agreements);
        out.agreementRows = a.rows;
        for (std::size_t u = 0; u < firstOfUser.size(); ++u)
            out.firstAgreementPointOfUser.push_back(
                firstOfUser[u] < agreements.pdvKeys.size() ? agreements.pdvKeys[firstOfUser[u]] : "");
    }
    if (options.openActivitiesPerUser > 0 || options.closedActivitiesPerUser > 0)
        standin_detail::seedActivities(b, options, users, summary.firstKeyOfUser, out);

    // Surveys for everyone; each user's tasks on the first points of sale of the user's list.
    const std::string today = standin_detail::today();
    backend::loadSurveyDemoData(b, today, options.seed);
    if (options.tasksPerUser > 0) {
        std::vector<backend::TaskDemoUser> taskUsers;
        for (std::size_t i = 0; i < users.size() && i < summary.firstKeyOfUser.size(); ++i) {
            backend::TaskDemoUser u{users[i], {}, {}};
            const long long first = std::strtoll(summary.firstKeyOfUser[i].c_str(), nullptr, 10);
            for (int k = 0; k < std::min(options.pointsPerUser, 50); ++k) {
                char key[24];
                std::snprintf(key, sizeof key, "%0*lld", static_cast<int>(summary.firstKeyOfUser[i].size()), first + k);
                u.pointsOfSale.push_back(key);
            }
            taskUsers.push_back(std::move(u));
        }
        // Tasks tie to the demo activities on the users' points of sale, when the activities are served.
        const auto served = b.layouts();
        if (std::any_of(served.begin(), served.end(),
                        [](const auto& l) { return l.package == "MIRVO" && l.entity == "ACTVT_ACTIVE"; })) {
            auto text = [](const nlohmann::json& row, const char* column) {
                auto it = row.find(column);
                return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            for (const auto& row : b.rows("MIRVO", "ACTVT_ACTIVE"))
                for (auto& u : taskUsers)
                    if (std::find(u.pointsOfSale.begin(), u.pointsOfSale.end(), text(row, "BP_NUMBER")) != u.pointsOfSale.end())
                        u.activities.push_back({text(row, "ACTVT_ID"), text(row, "ACTVT_TYPE"), text(row, "BP_NUMBER")});
        }
        out.pendingTaskOfUser =
            backend::loadTaskDemoData(b, taskUsers, today, options.tasksPerUser, options.seed).pendingTaskOfUser;
    }

    if (options.marketingActionsPerUser > 0) {
        backend::MarketingDemoOptions marketing;
        marketing.seed = options.seed;
        marketing.actionsPerUser = options.marketingActionsPerUser;
        marketing.leadsEvery = options.marketingLeadsEvery;
        marketing.today = options.today.empty() ? standin_detail::today() : options.today;
        for (std::size_t i = 0; i < users.size() && i < summary.firstKeyOfUser.size(); ++i) {
            backend::MarketingDemoUser u{users[i], {}};
            const long long first = std::strtoll(summary.firstKeyOfUser[i].c_str(), nullptr, 10);
            const std::size_t width = summary.firstKeyOfUser[i].size();
            for (int k = 0; k < options.pointsPerUser; ++k) {
                std::string key = std::to_string(first + k);
                if (key.size() < width) key.insert(0, width - key.size(), '0');
                u.pointsOfSale.push_back(std::move(key));
            }
            marketing.users.push_back(std::move(u));
        }
        const auto m = backend::loadMarketingDemoData(b, marketing);
        out.marketingActions = m.actions;
        out.marketingLeads = m.leads;
    }
    return out;
}

}  // namespace seeder
