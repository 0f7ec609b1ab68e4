#pragma once
// The free-text comment of a distributor in one text area: its lines joined in indicator order, saved whole on the
// first line (the others deleted at the back end) on the write lane when the panel has disappeared after an edit. The text is
// read off the main thread, and again when a synchronization of the main package ends, unless the user has changed it.
#include "app/distributors/DistributorRules.h"
#include "app/shell/CommentPanel.h"

class DSTRBComment : public CommentPanel {
    Q_OBJECT
public:
    static inline const QString kFirstInd = QStringLiteral("00");

    DSTRBComment(kit::TableViewStyle style, const QString& distKey, QObject* parent = nullptr);

    // The distributor's comment rows as the rules read them.
    static std::vector<DistributorRules::CommentRow> rows(const QString& distKey);
    static QString textShown(const QString& distKey) { return DistributorRules::commentText(rows(distKey)); }
    // The save after an edit, queued on the write lane; a refusal is told and the text is kept for the next one.
    void guardarComentario();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // Records the text on the first line, on the calling thread; throws when a line was refused.
    static void write(const QString& distKey, const QString& comentario);
};
