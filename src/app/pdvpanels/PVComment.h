#pragma once
// The comment of one point of sale in one text area: its lines joined (or the text of the comment operation
// pending on line "00"), saved whole on line "00" when the panel leaves and when the application is about to
// return to the foreground. The text is read off the main thread, and again when a synchronization of the main
// package ends, unless the user has changed it.
#include "app/common/AppNotifications.h"
#include "app/pdvpanels/PVCommentRules.h"
#include "app/shell/CommentPanel.h"
#include "foundation/ObserverToken.h"

class PVComment : public CommentPanel {
    Q_OBJECT
public:
    static inline const QString& kExitApp = AppNotifications::kExitApp;

    PVComment(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    // The point of sale's lines as the rules read them.
    static QList<PVCommentRules::Line> lines(const QString& pdvKey);
    static QString textShown(const QString& pdvKey) { return PVCommentRules::shownText(lines(pdvKey)); }

    // "EXITAPP": saves a changed comment; the panel stays.
    void cerrandoAplicacion();
    // The save, queued on the point of sale's write lane; a refusal is told and the text is kept for the next one.
    void pruebaCrearComentarioMain();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    bool comentarioEditable() const override;

private:
    // Records the text on line "00" and marks the general data, on the calling thread.
    static void write(const QString& pdvKey, const QString& comentario);

    foundation::ObserverToken exitApp_;
};
