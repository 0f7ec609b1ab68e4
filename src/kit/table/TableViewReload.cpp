// A reload that keeps the user's place: rows are known again by the keys the data source names, so a
// synchronization that adds, removes or reorders rows moves neither the marks nor the scroll place.
#include "kit/table/TableView.h"

#include "kit/table/TableViewCell.h"

#include <QScrollBar>

namespace kit {

QString TableView::keyForRow(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || size_t(indexPath.section) >= rowKeys_.size()) return {};
    const std::vector<QString>& keys = rowKeys_[size_t(indexPath.section)];
    if (indexPath.row < 0 || size_t(indexPath.row) >= keys.size()) return {};
    return keys[size_t(indexPath.row)];
}

std::optional<IndexPath> TableView::indexPathForKey(const QString& key) const {
    if (key.isEmpty()) return std::nullopt;
    const auto it = rowOfKey_.constFind(key);
    if (it == rowOfKey_.constEnd()) return std::nullopt;
    return *it;
}

void TableView::reloadDataInPlace() { reloadInPlace(false); }

void TableView::reloadDataInPlaceKeepingCells() { reloadInPlace(true); }

void TableView::reloadInPlace(bool keepCells) {
    if (!laidOut_) {
        reloadData();
        return;
    }
    // What the user did, named by the keys of the rows as they were laid out.
    QStringList selectedKeys;
    for (const IndexPath& ip : selected_)
        if (const QString key = keyForRow(ip); !key.isEmpty()) selectedKeys << key;
    const QString confirmingKey = deleteConfirmation_ ? keyForRow(*deleteConfirmation_) : QString();
    const int top = contentOffset().y();
    QString anchorKey;
    int intoAnchor = 0;
    for (const IndexPath& ip : layout_.rowsBetween(top, top + std::max(1, height()))) {
        if (const QString key = keyForRow(ip); !key.isEmpty()) {
            anchorKey = key;
            intoAnchor = top - layout_.rowTop(ip);
            break;
        }
    }

    QHash<QString, TableViewCell*> keptCells;
    if (keepCells)
        for (auto it = visible_.begin(); it != visible_.end();) {
            if (const QString key = keyForRow(it.key()); !key.isEmpty()) {
                keptCells.insert(key, it.value());
                it = visible_.erase(it);
            } else {
                ++it;
            }
        }

    // A queued cell is let go once its row is given a cell made anew: it must name its row by the new numbering.
    QHash<TableViewCell*, QString> queuedKeys;
    if (keepCells)
        for (const QList<TableViewCell*>& queue : std::as_const(reusePool_))
            for (TableViewCell* cell : queue) queuedKeys.insert(cell, keyForRow(lastRow_.value(cell, IndexPath{-1, -1})));

    laidOut_ = true;
    dropAllCells();
    dropHeaders();
    highlighted_.reset();
    selected_.clear();
    deleteConfirmation_.reset();
    rebuildLayout();
    // Back at their rows before anything lays the rows out, so that none of them is asked of the data source again.
    for (auto it = keptCells.cbegin(); it != keptCells.cend(); ++it) {
        if (const auto ip = indexPathForKey(it.key())) {
            visible_.insert(*ip, it.value());
            lastRow_.insert(it.value(), *ip);
        } else {
            // Its row went: nothing will show it again.
            it.value()->hide();
            letGo(it.value());
        }
    }
    for (auto it = queuedKeys.cbegin(); it != queuedKeys.cend(); ++it) {
        if (const auto ip = indexPathForKey(it.value())) {
            lastRow_.insert(it.key(), *ip);
            continue;
        }
        for (QList<TableViewCell*>& queue : reusePool_)
            if (queue.removeAll(it.key()) > 0) letGo(it.key());
    }
    updateScrollRange();

    for (const QString& key : selectedKeys)
        if (const auto ip = indexPathForKey(key)) selected_.insert(*ip);
    if (const auto ip = indexPathForKey(confirmingKey)) deleteConfirmation_ = ip;
    int y = top;
    if (const auto ip = indexPathForKey(anchorKey)) y = layout_.rowTop(*ip) + intoAnchor;
    setContentOffset(QPoint(0, y));
    layoutVisible();
    refreshCellStates();
}

}  // namespace kit
