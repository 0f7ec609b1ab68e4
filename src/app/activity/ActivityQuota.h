#pragma once
// The quota check of a visit being closed: the activations and actions its results name must fit their
// actions' quotas; a passing check saves the new figures on the device. The counting rule is pure; the
// check of an activity reads its results, activations and quotas, and remembers what it counted so that a
// closing tried again counts the same results once.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// What a passing check of an activity counted for one action, and the figures it wrote for it.
struct CountedQuota {
    QuotaMovement movement;
    std::optional<std::pair<std::int64_t, std::int64_t>> written;  // QUOTA_ASIG, QUOTA_IMPL; none: marks of old
};

struct QuotaCheck {
    bool ok = true;
    std::vector<QuotaMovement> movements;  // one per action, in the order first touched
};

class ActivityQuota {
public:
    ActivityQuota() = delete;

    static inline const QString kCounted = QStringLiteral("ACTVT_CUOTA_CONTADA");

    // At least one unit left after the movements.
    static bool tieneCupoDisponible(const std::optional<QuotaFigures>& quota, std::int64_t asignado, std::int64_t implementado);
    // The results of the two activation groups, in order; the others change nothing.
    static QuotaCheck contar(const std::vector<QuotaLine>& lines);

    // The check of an activity on the device; saves the figures when it passes.
    static bool tieneCuota(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    // What an earlier passing check of the activity counted, and the figures it set out to save.
    static std::vector<CountedQuota> contado(const std::string& actvtId);
    static void olvidarContado(const std::string& actvtId);
    // Runs after a passing check recorded what it counted and before it writes the figures (tests end the
    // process there).
    static void setBetweenWrites(std::function<void()> hook);
};
