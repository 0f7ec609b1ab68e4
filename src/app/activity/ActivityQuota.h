#pragma once
// The quota check of a visit being closed: the activations and actions its results name must fit their
// actions' quotas. The counting rule is pure; the check of an activity reads its results, activations and
// quotas and writes nothing: the figures it leads to are saved by the closing itself, as absolute values, so
// a check that is refused, repeated or cut short counts nothing.
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;

// An action's figures as the check sees them.
struct QuotaFigures {
    std::string actionId;
    std::int64_t plan = 0, asig = 0, impl = 0;
};

// One result with what was found for it.
struct QuotaLine {
    std::string group, code;
    bool leadFound = false;
    std::optional<std::string> leadStatus;
    std::optional<QuotaFigures> quota;  // none: the action has no quota record (or none was looked up)
};

struct QuotaMovement {
    std::string actionId;
    std::int64_t asignado = 0, implementado = 0;
};

// The figures a passing check leads to for one action, saved as they stand (saving them twice counts once).
struct QuotaSave {
    std::string actionId, partner;
    std::optional<std::int32_t> plan;
    std::int32_t asig = 0, impl = 0;
};

struct QuotaCheck {
    bool ok = true;
    std::vector<QuotaMovement> movements;  // one per action, in the order first touched
};

class ActivityQuota {
public:
    ActivityQuota() = delete;

    // At least one unit left after the movements.
    static bool tieneCupoDisponible(const std::optional<QuotaFigures>& quota, std::int64_t asignado, std::int64_t implementado);
    // The results of the two activation groups, in order; the others change nothing.
    static QuotaCheck contar(const std::vector<QuotaLine>& lines);

    // The check of an activity on the device: the figures to save when its results fit, none when they do not.
    static std::optional<std::vector<QuotaSave>> comprobar(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    static bool tieneCuota(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity) { return comprobar(activity).has_value(); }
    // Both records of every action, in one transaction of the marketing package.
    static void guardar(const std::vector<QuotaSave>& figures);
};
