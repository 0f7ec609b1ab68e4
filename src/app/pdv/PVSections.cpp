/*
 * Maps between positions in a flat list and rows within titled sections. add() builds the runs in
 * list order, recording for each where it starts in the list and where it starts in its section.
 * Both starts ascend, which lets listIndex() and locate() find a run by binary search and then add
 * an offset.
 */
#include "app/pdv/PVSections.h"

#include <algorithm>

PVSections::PVSections(const std::vector<std::optional<QString>>& names) {
    for (const auto& name : names) add(titleFor(name), 1);
}

// Titles are taken as given, without passing through titleFor, so "a" and "A" would make two
// sections here.
PVSections PVSections::fromRuns(const std::vector<Run>& runs) {
    PVSections s;
    for (const auto& run : runs) s.add(run.title, run.rows);
    return s;
}

void PVSections::add(const QString& title, int rows) {
    // An empty run must not create a section, nor two runs with the same start.
    if (rows <= 0) return;
    if (!runs_.empty() && titles_[static_cast<std::size_t>(runs_.back().section)] == title) {
        runs_.back().rows += rows;
        sectionRows_[static_cast<std::size_t>(runs_.back().section)] += rows;
        rowCount_ += rows;
        return;
    }
    auto found = sectionOf_.find(title);
    if (found == sectionOf_.end()) {
        found = sectionOf_.insert(title, static_cast<int>(titles_.size()));
        titles_.push_back(title);
        sectionRows_.push_back(0);
        sectionRuns_.emplace_back();
    }
    const int section = *found;
    const auto s = static_cast<std::size_t>(section);
    sectionRuns_[s].push_back(static_cast<int>(runs_.size()));
    // Both starts are the totals before this run is added, so the counters go up afterwards. Runs
    // A×3, B×2, A×1 are placed at list positions 0, 3 and 5; the second A run begins at row 3 of
    // section 0.
    runs_.push_back({rowCount_, rows, section, sectionRows_[s]});
    sectionRows_[s] += rows;
    rowCount_ += rows;
}

QString PVSections::titleFor(const std::optional<QString>& name) {
    if (!name || name->isEmpty() || name->at(0).isSpace()) return kBlankTitle;
    // A character outside the basic plane is two code units: keep it whole.
    const int length = name->at(0).isHighSurrogate() && name->size() > 1 ? 2 : 1;
    return name->left(length).toUpper();
}

QString PVSections::title(int section) const {
    return section >= 0 && section < count() ? titles_[static_cast<std::size_t>(section)] : QString();
}

int PVSections::rowsIn(int section) const {
    // The 0 for an unknown section also makes listIndex() reject it before indexing by it.
    return section >= 0 && section < count() ? sectionRows_[static_cast<std::size_t>(section)] : 0;
}

std::optional<int> PVSections::listIndex(int section, int row) const {
    if (row < 0 || row >= rowsIn(section)) return std::nullopt;
    const auto& own = sectionRuns_[static_cast<std::size_t>(section)];
    // The last run of the section that starts at or before the row.
    const auto it = std::upper_bound(own.begin(), own.end(), row,
                                     [this](int r, int run) { return r < runs_[static_cast<std::size_t>(run)].sectionRow; });
    // A step back is possible because a section's first run has sectionRow 0 and row is not
    // negative. In the A×3, B×2, A×1 example, section 0 row 3 falls in the last run and gives
    // position 5.
    const Placed& run = runs_[static_cast<std::size_t>(*std::prev(it))];
    return run.start + (row - run.sectionRow);
}

std::optional<std::pair<int, int>> PVSections::locate(int listIndex) const {
    if (listIndex < 0 || listIndex >= rowCount_) return std::nullopt;
    const auto it =
        std::upper_bound(runs_.begin(), runs_.end(), listIndex, [](int i, const Placed& run) { return i < run.start; });
    // The first run starts at 0, so a run before the bound exists. With starts 0, 3 and 5,
    // position 4 gives section 1, row 1.
    const Placed& run = *std::prev(it);
    return std::make_pair(run.section, run.sectionRow + (listIndex - run.start));
}
