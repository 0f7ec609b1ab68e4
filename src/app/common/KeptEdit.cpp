/*
 * Settles which text a field shows when a fresh read meets the user's unsaved edit, and words the
 * notice for the user.
 */
#include "app/common/KeptEdit.h"

#include "app/common/ButtonTexts.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"

namespace KeptEdit {

bool show(ReadField& field, const QString& value, const std::optional<QString>& typed) {
    if (field.editing()) {
        field.show(value);
        return false;
    }
    // Fetched before the new value is shown, because the answer compares the two reads.
    const QString before = field.read();
    field.show(value);
    if (!typed || *typed == value) return false;
    // The helper's parent is its field.
    if (auto* f = qobject_cast<kit::TextField*>(field.parent())) f->setText(*typed);
    if (auto* v = qobject_cast<kit::TextView*>(field.parent())) v->setText(*typed);
    // Read "A", typed "B", now read "C": "B" stays and the answer is true. Reading "A" again also
    // keeps "B" but answers false.
    return value != before;
}

void tell(const QString& value) {
    kit::AlertView(QStringLiteral("Aviso"), ReadField::noticeText(value), nullptr, ButtonTexts::kAceptar).show();
}

}  // namespace KeptEdit
