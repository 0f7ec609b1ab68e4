#pragma once
// What the alert detail's header shows beside the alert's own fields (category, main manager, status text, last
// amortisation of its agreement), read together off the main thread from the alert as it is stored.
#include <QString>

#include <optional>
#include <string>

struct AlertHeaderFacts {
    std::optional<QString> category;
    QString manager;
    QString status;
    std::optional<QString> lastAmortisation;

    static AlertHeaderFacts read(const std::string& alertId);
};
