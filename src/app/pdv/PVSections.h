#pragma once
// The letter sections of the point-of-sale list: rows grouped by the upper-cased first character of their
// name (accents kept, so "Á" and "A" head different sections), blank-led, empty and missing names under " ".
// Built once per change of the list from runs of rows that share a title (the rows of one initial lie together in
// the list's literal order, but "a" and "A" lie apart); a row is reached through its group, so every row of the
// list is reachable whatever the order and case of the names. Kept as runs, not per row, so that a list read by
// page lays out its sections from counts alone.
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class PVSections {
public:
    static inline const QString kBlankTitle = QStringLiteral(" ");

    // Consecutive rows of the list under one title.
    struct Run {
        QString title;
        int rows = 0;
    };

    PVSections() = default;
    // `names` in list order; the sections come in the order of their first row.
    explicit PVSections(const std::vector<std::optional<QString>>& names);
    // Runs in list order (an initial and its number of rows); the sections come in the order of their first run.
    static PVSections fromRuns(const std::vector<Run>& runs);

    static QString titleFor(const std::optional<QString>& name);

    int count() const { return static_cast<int>(titles_.size()); }
    int rowCount() const { return rowCount_; }
    const std::vector<QString>& titles() const { return titles_; }
    QString title(int section) const;
    int rowsIn(int section) const;
    // The position in the list of a row of a section, or nothing when there is no such row.
    std::optional<int> listIndex(int section, int row) const;
    // The section and row of a list position.
    std::optional<std::pair<int, int>> locate(int listIndex) const;

private:
    struct Placed {
        int start;  // list position of the run's first row
        int rows;
        int section;
        int sectionRow;  // the run's first row within its section
    };
    void add(const QString& title, int rows);

    std::vector<QString> titles_;
    QHash<QString, int> sectionOf_;
    std::vector<int> sectionRows_;
    std::vector<std::vector<int>> sectionRuns_;  // indexes into runs_, in list order
    std::vector<Placed> runs_;                   // in list order
    int rowCount_ = 0;
};
