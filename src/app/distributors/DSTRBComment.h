#pragma once
// The free-text comment of a distributor in one text area: its lines joined in indicator order, saved whole on the
// first line (the others deleted at the back end) when the panel has disappeared after an edit.
#include "app/distributors/DistributorRules.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/controls/TextView.h"

#include <QPointer>

class DSTRBComment : public ZPDVGeneric, public kit::TextViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Comentario");
    static inline const QString kBlocked = QStringLiteral("El comentario se encuentra bloqueado por otra transacción.");
    static inline const QString kFirstInd = QStringLiteral("00");

    DSTRBComment(kit::TableViewStyle style, const QString& distKey, QObject* parent = nullptr);

    // The distributor's comment rows as the rules read them.
    static std::vector<DistributorRules::CommentRow> rows(const QString& distKey);
    kit::TextView* textView() const { return text_; }
    const QString& comentario() const { return comentario_; }
    // The save after an edit; false when nothing was recorded.
    bool guardarComentario();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textViewDidChange(kit::TextView* view) override;
    void textViewDidEndEditing(kit::TextView* view) override;

private:
    QPointer<kit::TextView> text_;
    QString comentario_;
};
