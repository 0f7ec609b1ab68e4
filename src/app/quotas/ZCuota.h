#pragma once
// One quota record of a marketing action, whichever kind holds it: the row the back end sent or the device's
// own copy that an activity closing wrote. Both offer the same figures, read and written here alike; an empty
// record means the action has no quota.
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZCuota {
public:
    ZCuota() = default;
    explicit ZCuota(std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> servidor) : servidor_(std::move(servidor)) {}
    explicit ZCuota(std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA_LOCAL> local) : local_(std::move(local)) {}

    bool existe() const { return servidor_ || local_; }
    explicit operator bool() const { return existe(); }
    // The device's own copy rather than the downloaded row.
    bool esLocal() const { return static_cast<bool>(local_); }
    const std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA>& servidor() const { return servidor_; }
    const std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA_LOCAL>& local() const { return local_; }

    // An empty record reads as empty texts and missing figures.
    std::string ACTION_ID() const;
    std::string BU_PARTNER() const;
    std::optional<std::int32_t> QUOTA_PLAN() const;
    std::optional<std::int32_t> QUOTA_ASIG() const;
    std::optional<std::int32_t> QUOTA_IMPL() const;
    // Setting a figure of an empty record does nothing.
    void setACTION_ID(const std::string& v);
    void setBU_PARTNER(const std::string& v);
    void setQUOTA_PLAN(const std::optional<std::int32_t>& v);
    void setQUOTA_ASIG(const std::optional<std::int32_t>& v);
    void setQUOTA_IMPL(const std::optional<std::int32_t>& v);

    // The same row, in memory.
    bool operator==(const ZCuota& o) const { return servidor_ == o.servidor_ && local_ == o.local_; }

private:
    std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> servidor_;
    std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA_LOCAL> local_;
};
