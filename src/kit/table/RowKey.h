#pragma once
// What names a table's row so that it is known again after a reload and, where the row shows a row a package keeps,
// which stored row that is: what a synchronization may take away under the user's marks.
#include <QList>
#include <QString>

#include <utility>

namespace kit {

struct StoredRow {
    QString package;                         // "MIRVO"
    QString entity;                          // "PDV_HEAD"
    QList<std::pair<QString, QString>> key;  // the key columns the back end knows the row by, with their values as text
    bool isEmpty() const { return entity.isEmpty(); }
    bool operator==(const StoredRow&) const = default;
};

struct RowKey {
    RowKey() = default;
    // A name alone: the row stands for no stored row (a section of a form, a value the screen composed).
    RowKey(QString text) : text(std::move(text)) {}  // NOLINT(google-explicit-constructor)
    RowKey(QString text, StoredRow stored) : text(std::move(text)), stored(std::move(stored)) {}
    QString text;
    StoredRow stored;
};

}  // namespace kit
