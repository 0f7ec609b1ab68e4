#pragma once
// What a user typed in a panel whose save has not landed, by the panel and the row's key: a save refused after the
// panel had gone leaves it here, and the panel opened again for that row shows it as the user's edit, which its next
// leaving saves. A save that lands takes it away.
#include <QString>

#include <optional>
#include <string>

namespace TypedDrafts {

// Kept from the moment the save is queued.
void keep(const std::string& panel, const QString& key, const QString& text);
// From the write, once `text` is saved: the draft goes unless a newer one took its place.
void saved(const std::string& panel, const QString& key, const QString& text);
// The draft waiting for the row, if any.
std::optional<QString> of(const std::string& panel, const QString& key);

}  // namespace TypedDrafts
