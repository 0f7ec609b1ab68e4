#pragma once
// The distributor dashboards' reads of the local databases: the latest month of a distributor in a warehouse
// entity, its lines of a month, and its name. Keys are compared exactly. Callable from any thread with the
// package databases of that thread.
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#include "app/dashboards/DISTAgrupacionMarcaRules.h"

#include <optional>
#include <string>
#include <vector>

class DISTDashboardData {
public:
    DISTDashboardData() = delete;

    // The latest CODIGMES of the distributor in the entity ("DIST_CR_DW", "DIST_ACCUM_AGNO_CR_DW",
    // "DIST_MARCA_DW"); nothing when it has no lines.
    static std::optional<std::string> latestMonth(const std::string& entity, const std::string& distKey);
    // The profit-and-loss lines of a month, as stored (month, or year to date).
    static std::vector<DISTCuentaResultadoRules::Line> profitAndLoss(bool yearToDate, const std::string& distKey,
                                                                     const std::string& month);
    // The purchases of a month by brand (largest volume first), and of the year to date.
    static std::vector<DISTAgrupacionMarcaRules::Line> purchases(bool yearToDate, const std::string& distKey,
                                                                 const std::string& month);
    // The distributor's NAME, when it is on the device.
    static std::optional<std::string> distributorName(const std::string& distKey);
};
