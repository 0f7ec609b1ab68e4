#pragma once
// The origins of a point of sale as the origin panel lists them: the name and the date of the last movement
// read from an origin's description ("name>label:dd/MM/yyyy"), newest movement first, and the mark of an
// origin whose code is an active customer's "distributor:client".
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct OriginEntry {
    QString code;      // the origin's BP_ID, or empty
    QString desc;      // the name
    QString lastMov;   // the date text as written, or empty
    double order = 0;  // seconds since 1970 of that date (local time), 0 without a readable one
};

class PVOriginEntries {
public:
    static OriginEntry parse(const std::optional<QString>& description, const std::optional<QString>& bpId);
    // Newest movement first; undated entries last, in their given order.
    static QList<OriginEntry> sorted(QList<OriginEntry> entries);
    // `activeCodes`: the "distributor:client" texts of the point of sale's active customers.
    static bool isActiveCustomer(const OriginEntry& entry, const QStringList& activeCodes);
    // "Origen n", marked " (Cliente Activo)" when active; `section` counts from 0.
    static QString sectionTitle(int section, bool active);
};
