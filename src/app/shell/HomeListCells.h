#pragma once
// The rows of the home page's lists: a title and a detail line in the corporate font on the drawn cell
// background, and the dates as the lists show them.
#include "mobile/values/Date.h"

#include <QString>

#include <optional>
#include <string>

namespace kit {
class TableView;
class TableViewCell;
}  // namespace kit

// A row of a home list as read off the main thread: what the cell shows and where a tap goes.
struct HomeListRow {
    std::string id;
    QString title, detail;
    bool emphasised = false;
    std::optional<QString> partnerNumber, partnerRole, activity;
    bool operator==(const HomeListRow&) const = default;
};

class HomeListCells {
public:
    static constexpr int kRowHeight = 64;

    // A cell of the reuse identifier `identifier`, dequeued or new, styled for the home lists.
    static kit::TableViewCell* cell(kit::TableView* table, const QString& identifier);
    // The title and detail of a row; `emphasised` draws the title in bold (an unread notice).
    static void fill(kit::TableViewCell* cell, const QString& title, const QString& detail, bool emphasised = false);
    // "dd/MM/yyyy", or the empty text.
    static QString date(const std::optional<mobile::Date>& date);
    // Fills a cell with a row.
    static void fill(kit::TableViewCell* cell, const HomeListRow& row) { fill(cell, row.title, row.detail, row.emphasised); }
    // The detail of an alert's or a task's row: its partner's name and its expiry. Reads the store.
    static QString partnerAndExpiry(const std::optional<std::string>& number, const std::optional<std::string>& role,
                                    const std::optional<mobile::Date>& expiry);
    // The name of a point of sale (from its head) or of a distributor, else the number itself. Reads the store.
    static QString partnerName(const std::optional<std::string>& number, const std::optional<std::string>& role);
};
