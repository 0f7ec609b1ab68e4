#include "StandIn.h"

#include "SUP_CMKTPackage.h"
#include "SUP_JOQ00Package.h"
#include "SUP_MIRVOPackage.h"
#include "backend/PackageLayouts.h"
#include "backend/handlers/alerts/AlertDemoData.h"
#include "backend/handlers/alerts/AlertHandlers.h"
#include "backend/handlers/alerts/AlertLayouts.h"
#include "backend/handlers/alerts/NoticeHandlers.h"
#include "backend/handlers/cmktldctrl/CmktLdCtrlHandlers.h"
#include "backend/handlers/cmktldctrl/CmktLdCtrlLayouts.h"
#include "backend/handlers/joqclients/JoqClientsDemoData.h"
#include "backend/handlers/pdvlist/PdvListDemoData.h"
#include "backend/handlers/pdvlist/PdvListHandlers.h"
#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "backend/handlers/pdvroot/PdvRootHandlers.h"
#include "backend/handlers/pdvroot/PdvRootLayouts.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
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
        if (std::none_of(keyed.begin(), keyed.end(), [&s](const backend::TableLayout& k) { return s.rfind(k.entity + ":", 0) == 0; }))
            MLOG_DEBUG("stand-in: %@ not served: %@", package.identity().package, s);
    for (const auto& [group, members] : package.groups())
        if (!backend::Backend::isPlatformGroup(group)) b.declareGroup(package.identity().package, group);
}

// The activity types the creation screen offers: some of each family, the generic one among them.
void seedActivityTypes(backend::Backend& b) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {"ZP10", "Visita punto de venta"}, {"ZP20", "Visita potencial"}, {"ZP30", "Visita distribuidor"},
        {"ZP60", "Seguimiento"},           {"ZP70", "Oficina"},          {"ZP80", "Fuera de oficina"},
        {"ZA10", "Visita gestor"},         {"ZA60", "Seguimiento gestor"}, {"ZS10", "Visita JOQ"},
        {"ZS60", "Seguimiento JOQ"},       {"ZG01", "Actividad genérica"}};
    std::vector<nlohmann::json> rows;
    for (const auto& [code, text] : kTypes) rows.push_back({{"ACTVT_TYPE", code}, {"ACTVT_TY_DESC", text}});
    b.upsertRows("MIRVO", "ACTVT_TYPE_CUST", rows);
}

}  // namespace standin_detail

void registerPackages(backend::Backend& b) {
    const auto& mirvo = SUP_MIRVOPackage::metaData();
    std::vector<backend::TableLayout> keyed = backend::pdvListKeyedLayouts(mirvo);
    for (auto& l : backend::pdvRootKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    for (auto& l : backend::alertKeyedLayouts(mirvo)) keyed.push_back(std::move(l));
    standin_detail::registerPackage(b, mirvo, {}, keyed);
    const auto& cmkt = SUP_CMKTPackage::metaData();
    standin_detail::registerPackage(b, cmkt, {}, backend::cmktLdCtrlKeyedLayouts(cmkt));
    backend::LayoutHints joq;
    joq.userParameter = "pUserId";
    standin_detail::registerPackage(b, SUP_JOQ00Package::metaData(), joq, {});
}

void registerHandlers(backend::Backend& b) {
    backend::registerPdvListHandlers(b);
    backend::registerPdvRootHandlers(b);
    backend::registerAlertHandlers(b);
    backend::registerNoticeHandlers(b);
    backend::registerCmktLdCtrlHandlers(b);
}

DemoSummary seedDemo(backend::Backend& b, const DemoOptions& options) {
    DemoSummary out;
    std::vector<std::string> users;
    for (const auto& u : options.users) {
        b.addUser(u.name, u.password, u.activationCode);
        std::string upper = u.name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        users.push_back(upper);
    }
    b.setSetting("custom2", options.custom2);
    b.setSetting("custom4", options.custom4);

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
    }
    return out;
}

}  // namespace seeder
