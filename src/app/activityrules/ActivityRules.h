#pragma once
// The activity service's rules as pure functions over plain facts: who manages an activity, whether it may
// still change, what its type allows, and the dates and identifiers of activities made on the device.
#include "mobile/values/Date.h"
#include "mobile/values/DateTime.h"
#include "mobile/values/Decimal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A responsible row as the rules read it.
struct ResponsibleFacts {
    std::optional<std::string> isMain;
    std::string userId;
};

// An activity as the rules read it. A closed activity has no responsible list (`open` false).
struct ActivityFacts {
    bool open = true;
    std::vector<ResponsibleFacts> responsibles;
    std::int64_t replayPending = 0;
    std::optional<std::string> status;
    std::optional<std::string> type;
    bool pendingClose = false;
};

// The planning window of an activity made on the device: dates only.
struct PlanningWindow {
    mobile::Date ini;
    mobile::Date fin;
};

class ActivityRules {
public:
    ActivityRules() = delete;

    static inline const std::string kPlanned = "E0002";
    static inline const std::string kFinished = "E0003";
    static inline const std::string kCancelled = "E0009";
    static inline const std::string kMainManager = "X";
    static inline const std::string kObjectiveComment = "ZP01";
    static inline const std::string kKeptLine = "00";
    static inline const std::string kAddressType = "ZG01";
    static constexpr int kDefaultDuration = 40;
    static constexpr int kWindowDays = 15;
    // The activity key holds 10 characters.
    static constexpr std::size_t kIdLength = 10;

    static bool esGestorPrincipal(const ActivityFacts& activity, const std::string& upperCaseUser);
    static bool puedeModificarActividad(const ActivityFacts& activity, const std::string& upperCaseUser);
    static bool tieneDetalleBP(const std::optional<std::string>& type);
    static bool esVisitaAM(const std::optional<std::string>& type);
    static bool noModificable(const std::optional<std::string>& type);
    static std::optional<std::string> obtenerTipoActPorFrente(const std::optional<std::string>& front);
    // The last-operation tests: the operation name answered by the object, none when it has none.
    static bool isOperation(const std::optional<std::string>& lastOperation, const std::string& name);

    // Whole minutes of a duration value list entry; 0 when absent.
    static int wholeMinutes(const std::optional<mobile::Decimal>& duration);
    static mobile::DateTime plusMinutes(const mobile::DateTime& start, std::int64_t minutes);
    static mobile::DateTime plusDays(const mobile::DateTime& start, int days);
    // The window runs from the end 15 days earlier to the end 15 days later.
    static PlanningWindow planningWindow(const mobile::DateTime& start, int durationMinutes);

    // "ddMMHHmmss" of a moment: 10 digits on the 24-hour clock, so that it fits the key.
    static std::string virtualId(const mobile::DateTime& moment);
    // The first identifier from `moment` on, a second at a time, that `taken` does not hold.
    static std::string uniqueVirtualId(const mobile::DateTime& moment, const std::function<bool(const std::string&)>& taken);
};
