#pragma once
// The letter sections of the point-of-sale list: rows grouped by the upper-cased first character of their
// name (accents kept, so "Á" and "A" head different sections), blank-led, empty and missing names under " ".
// Built once per change of the list; a row is reached through its group, so every row of the list is
// reachable whatever the order and case of the names.
#include <QString>

#include <optional>
#include <vector>

class PVSections {
public:
    static inline const QString kBlankTitle = QStringLiteral(" ");

    PVSections() = default;
    // `names` in list order; the sections come in the order of their first row.
    explicit PVSections(const std::vector<std::optional<QString>>& names);

    static QString titleFor(const std::optional<QString>& name);

    int count() const { return static_cast<int>(titles_.size()); }
    const std::vector<QString>& titles() const { return titles_; }
    QString title(int section) const;
    int rowsIn(int section) const;
    // The position in the list of a row of a section, or nothing when there is no such row.
    std::optional<int> listIndex(int section, int row) const;
    // The section and row of a list position.
    std::optional<std::pair<int, int>> locate(int listIndex) const;

private:
    std::vector<QString> titles_;
    std::vector<std::vector<int>> rows_;
    std::vector<std::pair<int, int>> where_;  // by list position
};
