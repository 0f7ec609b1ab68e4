#pragma once
// The rows an area's demo data builds before it stores them: grouped per entity, counted, then stored entity
// by entity in the order the area names (parents before their children).
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace backend {

class Backend;

struct DemoRows {
    std::map<std::string, std::vector<nlohmann::json>> byEntity;
    int count = 0;

    void add(const std::string& entity, nlohmann::json row);

    // Stores the rows of `entities` in that order; an entity without rows is passed over.
    void storeIn(Backend& backend, const std::string& package, std::initializer_list<const char*> entities) const;
};

// The day `offset` days from `from` ("YYYY-MM-DD" both).
std::string addDays(const std::string& from, int offset);

}  // namespace backend
