/*
 * Gathers rows in memory per entity and passes each entity's rows to the back end in one call; a
 * helper shifts date texts by days.
 */
#include "backend/DemoRows.h"

#include "backend/Backend.h"

#include <chrono>
#include <cstdio>

namespace backend {

void DemoRows::add(const std::string& entity, nlohmann::json row) {
    byEntity[entity].push_back(std::move(row));
    ++count;
}

// Rows of an entity missing from `entities` stay unstored, though `count` includes them.
void DemoRows::storeIn(Backend& backend, const std::string& package, std::initializer_list<const char*> entities) const {
    for (const char* entity : entities) {
        auto it = byEntity.find(entity);
        if (it != byEntity.end()) backend.upsertRows(package, entity, it->second);
    }
}

std::string addDays(const std::string& from, int offset) {
    int y = 0, m = 0, d = 0;
    std::sscanf(from.c_str(), "%d-%d-%d", &y, &m, &d);
    namespace chr = std::chrono;
    // Adding on a day count carries over month ends and leap days: 2024-02-28 with offset 2 gives
    // 2024-03-01.
    const chr::year_month_day ymd{
        chr::sys_days{chr::year{y} / chr::month{static_cast<unsigned>(m)} / chr::day{static_cast<unsigned>(d)}} +
        chr::days{offset}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

}  // namespace backend
