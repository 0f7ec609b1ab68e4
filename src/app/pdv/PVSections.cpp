#include "app/pdv/PVSections.h"

#include <QHash>

PVSections::PVSections(const std::vector<std::optional<QString>>& names) {
    QHash<QString, int> sectionOf;
    where_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString title = titleFor(names[i]);
        auto it = sectionOf.find(title);
        if (it == sectionOf.end()) {
            it = sectionOf.insert(title, static_cast<int>(titles_.size()));
            titles_.push_back(title);
            rows_.emplace_back();
        }
        where_.emplace_back(*it, static_cast<int>(rows_[*it].size()));
        rows_[*it].push_back(static_cast<int>(i));
    }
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
    return section >= 0 && section < count() ? static_cast<int>(rows_[static_cast<std::size_t>(section)].size()) : 0;
}

std::optional<int> PVSections::listIndex(int section, int row) const {
    if (row < 0 || row >= rowsIn(section)) return std::nullopt;
    return rows_[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)];
}

std::optional<std::pair<int, int>> PVSections::locate(int listIndex) const {
    if (listIndex < 0 || listIndex >= static_cast<int>(where_.size())) return std::nullopt;
    return where_[static_cast<std::size_t>(listIndex)];
}
