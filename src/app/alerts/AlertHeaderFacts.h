#pragma once
// What the alert detail's header shows beside the alert's own fields (category, main manager, status text, last
// amortisation of its agreement), read with the rest of the detail off the main thread.
#include "SUP_MIRVOALERT_ACTIVE.h"

#include <QString>

#include <optional>
#include <string>

struct AlertHeaderFacts {
    std::optional<QString> category;
    QString manager;
    QString status;
    std::optional<QString> lastAmortisation;

    // Read on the thread that calls it.
    static AlertHeaderFacts of(SUP_MIRVOALERT_ACTIVE& alert);
};
