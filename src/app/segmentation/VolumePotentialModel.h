#pragma once
// What the volume-potential screen shows, read in one go off the main thread: the title, the own lines and the
// competitor lines in display order with their category texts, and the monthly report's rows. Plain values: the
// screen and its tables draw these and never reach the package objects.
// Qt's headers first: the meta-object compiler reads the decimal's standard headers only after Qt's set-up.
#include <QString>
#include <QStringList>
#include "kit/table/RowKey.h"

#include "mobile/values/Decimal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct VolumePotentialModel {
    enum class Kind { Own, Competitor };
    using Months = std::array<std::optional<mobile::Decimal>, 12>;

    struct Line {
        Kind kind = Kind::Own;
        std::int64_t key = 0;  // the stored line's surrogate key
        QString type;          // an own line's stored TYPE
        // An own line's category; a competitor line's format and material categories.
        std::string category, format, material;
        QString container, segment, mark, formatText;
        std::optional<mobile::Decimal> volume;
        kit::StoredRow stored;  // the line's row
    };
    // One category of the monthly report: its texts, the months of its first row in display order, and the year
    // of all its rows.
    struct ReportRow {
        QString category;
        QString container, segment, mark, format;
        Months months;
        mobile::Decimal total;
    };

    QString title;
    std::vector<Line> own;
    std::vector<Line> competitor;
    std::vector<ReportRow> report;
    QString reportTotal;  // every month of every report row, in the total format

    // The line of a table row: own lines first, then competitor lines; none past the end.
    const Line* lineAt(int row) const;
    // The totals panel's texts: own, competitor, overall.
    QStringList totals() const;

    static VolumePotentialModel read(const std::string& pdvKey);
};
