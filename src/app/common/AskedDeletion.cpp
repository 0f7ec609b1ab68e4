/*
 * Remembers which rows a deletion question was about and compares them with what is marked when
 * the answer comes. The calls go in order: ask, then answer, then tellDifference with the number
 * really deleted.
 */
#include "app/common/AskedDeletion.h"

#include "app/common/ButtonTexts.h"
#include "app/common/CountedText.h"
#include "kit/alert/AlertView.h"
#include "kit/table/TableView.h"

qsizetype AskedDeletion::ask(const kit::TableView& table) {
    keys_ = table.keysForSelectedRows();
    asked_ = keys_.size();
    return asked_;
}

QStringList AskedDeletion::answer(const kit::TableView& table) {
    const QStringList marked = table.keysForSelectedRows();
    QStringList out;
    for (const QString& key : keys_)
        if (marked.contains(key)) out << key;
    // Only the keys are dropped; asked_ stays, since tellDifference still needs it.
    keys_.clear();
    return out;
}

// With 3 asked and 1 deleted, the middle part reads " de 3 " with the plural word, and the last
// counts 2 as gone.
QString AskedDeletion::difference(qsizetype asked, qsizetype deleted) const {
    if (deleted >= asked) return {};
    const QString done = countedText(deleted, QStringLiteral("Se ha eliminado %1"), QStringLiteral("Se han eliminado %1"));
    const QString of = QStringLiteral(" de %1 %2; ").arg(asked).arg(asked == 1 ? one_ : many_);
    const QString gone = countedText(asked - deleted, QStringLiteral("%1 ya no estaba en el dispositivo."),
                                     QStringLiteral("%1 ya no estaban en el dispositivo."));
    return done + of + gone;
}

void AskedDeletion::tellDifference(qsizetype deleted) const {
    const QString message = difference(asked_, deleted);
    if (message.isEmpty()) return;
    kit::AlertView(QStringLiteral("Mensaje"), message, nullptr, ButtonTexts::kAceptar).show();
}
