/*
 * Keeps at most one of the two rows and answers each getter from it. The getters hand a small
 * accessor lambda to pick or text, which apply it to the open row, else to the closed one, else
 * return an empty value. Callers can therefore ask for a field without a row, and present tells
 * the two cases apart.
 */
#pragma once
// The fields the activity screens show, read through the typed accessors of whichever row the activity has:
// the device's open row, or the closed row the back end sent. Nothing is copied, so a change written to the
// open row shows at once.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"

#include <memory>
#include <optional>
#include <string>

class ActivityFields {
public:
    ActivityFields() = default;
    // An open row shuts out the closed one, which is not even held when both are given.
    ActivityFields(std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> open, std::shared_ptr<SUP_MIRVOACTVT_CLOSED> closed)
        : open_(std::move(open)), closed_(open_ ? nullptr : std::move(closed)) {}

    bool present() const { return open_ || closed_; }

    std::string id() const {
        return text([](const auto& a) { return a.ACTVT_ID(); });
    }
    std::optional<std::string> type() const {
        return pick([](const auto& a) { return a.ACTVT_TYPE(); });
    }
    std::optional<std::string> description() const {
        return pick([](const auto& a) { return a.ACTVT_DESC(); });
    }
    std::optional<std::string> partner() const {
        return pick([](const auto& a) { return a.BP_NUMBER(); });
    }
    std::optional<std::string> partnerRole() const {
        return pick([](const auto& a) { return a.BP_ROL(); });
    }
    std::optional<std::string> status() const {
        return pick([](const auto& a) { return a.STATUS(); });
    }
    std::string companyName() const {
        return text([](const auto& a) { return a.COMPANY_NAME(); });
    }
    std::string street() const {
        return text([](const auto& a) { return a.STREET(); });
    }
    std::string postCode() const {
        return text([](const auto& a) { return a.POST_CODE(); });
    }
    std::optional<mobile::Date> startDate() const {
        return pick([](const auto& a) { return a.DATE_INI(); });
    }
    std::optional<mobile::Time> startTime() const {
        return pick([](const auto& a) { return a.TIME_INI(); });
    }

private:
    // The return type is that of the open row's accessor, so the closed row's must convert to it.
    // Without a row, an optional comes back as nullopt.
    template <class Get>
    auto pick(Get get) const -> decltype(get(std::declval<const SUP_MIRVOACTVT_ACTIVE&>())) {
        if (open_) return get(*open_);
        if (closed_) return get(*closed_);
        return {};
    }
    // For columns that are plain strings; without a row the result is an empty string.
    template <class Get>
    std::string text(Get get) const {
        if (open_) return get(*open_);
        if (closed_) return get(*closed_);
        return {};
    }

    // Must be declared before closed_: members are initialised in this order, and closed_ tests
    // open_ in the constructor.
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> open_;
    std::shared_ptr<SUP_MIRVOACTVT_CLOSED> closed_;
};
