#pragma once
// What a user typed in a panel whose save has not landed, by the panel and the row's key: a save refused after the
// panel had gone leaves it here, and the panel opened again for that row shows it as the user's edit, which its next
// leaving saves. A save that lands takes it away, and so does the row leaving the device.
#include "kit/table/RowKey.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace TypedDrafts {

// A form's fields in its own order; a field the user did not type into is empty, so that the stored value shows.
using Fields = std::vector<std::optional<QString>>;

// Kept from the moment the save is queued, with the stored row it is for: a synchronization that takes that row away
// takes the draft too.
void keep(const std::string& panel, const QString& key, const Fields& fields, const kit::StoredRow& row);
// From the write, once `fields` are saved: the draft goes unless a newer one took its place.
void saved(const std::string& panel, const QString& key, const Fields& fields);
// The draft waiting for the row, if any, now shown by `screen`: while that screen lives it tells the user itself if
// the row goes, and the end of a synchronization leaves the draft to it.
std::optional<Fields> fieldsOf(const std::string& panel, const QString& key, QObject* screen);

// A panel of one text.
void keep(const std::string& panel, const QString& key, const QString& text, const kit::StoredRow& row);
void saved(const std::string& panel, const QString& key, const QString& text);
std::optional<QString> of(const std::string& panel, const QString& key, QObject* screen);

// The key of a row that belongs to `owner` (a point of sale's contact), so that the owner leaving takes it too.
QString keyWithin(const QString& owner, const QString& row);
// The row has left the device: what was typed for it, or for the rows within it, has nowhere to go.
void forgetRow(const QString& key);
// Every draft, as a process starting afresh.
void forgetAll();

struct Draft {
    std::string panel;
    QString key;
    Fields fields;
    kit::StoredRow row;
};
// The drafts kept for a stored row that no screen shows, as they are now.
std::vector<Draft> keptForStoredRows();
// Forgets `draft` unless a newer one took its place; whether it did.
bool forget(const Draft& draft);

// What a refusal adds once the draft is kept, `ofWhat` naming the screen ("del comentario").
QString keptSentence(const QString& ofWhat);

}  // namespace TypedDrafts
