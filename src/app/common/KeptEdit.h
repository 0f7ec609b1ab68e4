#pragma once
// Fields whose edit is saved only when their panel leaves: a read that comes once the user has left a field they
// changed keeps their text (the save will write it) and says so when the value read changed meanwhile; a field
// being typed in is left to ReadField, and an unchanged one takes the read.
#include "app/common/ReadField.h"

#include <QString>

#include <optional>

namespace KeptEdit {

// Shows `value` as read for the field; `typed` is the user's unsaved text, if any. Answers whether the value read
// changed under a kept edit (the caller tells the user, once).
bool show(ReadField& field, const QString& value, const std::optional<QString>& typed);
// Tells the user that a value they changed was changed meanwhile and that their text stays.
void tell(const QString& value);

}  // namespace KeptEdit
