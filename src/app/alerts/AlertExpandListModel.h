#pragma once
// The rows of one priority's expanded alert list, read together off the main thread: each open alert as it is
// stored now (a closed one has no row), with its title, expiry and marker as the row shows them.
#include "app/alerts/AlertArray.h"
#include "kit/table/RowKey.h"

#include <QColor>
#include <QString>

#include <optional>
#include <set>
#include <string>
#include <vector>

struct AlertExpandListModel {
    struct Row {
        std::string alertId;
        kit::StoredRow stored;  // the alert's row
        QString title;
        QString subtitle;
        // The priority marker's colour (none: no colour); without a marker the row notes its action plan.
        bool marker = true;
        std::optional<QColor> colour;
    };
    std::vector<Row> rows;
    // The alerts of the list found closed (or gone): they leave the shared array on the main thread.
    std::set<std::string> closed;

    // `ids` in the list's order, as captured on the main thread.
    static AlertExpandListModel read(const std::vector<std::string>& ids);
    // Every open alert of `priority` (a PRIORITY value), in the summary's order; those of `ids` not among them
    // are closed.
    static AlertExpandListModel readPriority(const std::string& priority, const std::vector<std::string>& ids);

private:
    using AlertArrayRows = mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>;
    void fill(const AlertArrayRows& open);
};
