#pragma once
// What a point of sale's alerts panel shows: the point of sale's name and one plain row per open alert, read in
// one go off the main thread.
#include <QColor>
#include <QString>
#include "kit/table/RowKey.h"

#include <optional>
#include <string>
#include <vector>

struct AlertListRow {
    std::string alertId;
    kit::StoredRow stored;  // the alert's row
    QString category;
    QString expiry;  // "Vencimiento: dd/MM/yyyy", or empty
    QString priority;
    bool marker = false;
    std::optional<QColor> markerColour;
    bool operator==(const AlertListRow&) const = default;
};

struct AlertListModel {
    std::optional<QString> pointOfSaleName;
    std::vector<AlertListRow> rows;
    bool operator==(const AlertListModel&) const = default;

    // The open alerts of the point of sale, as they are stored now.
    static AlertListModel read(const std::string& pdvKey);
};
