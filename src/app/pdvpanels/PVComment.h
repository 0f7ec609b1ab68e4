#pragma once
// The comment of one point of sale in one text area: its lines joined (or the text of the comment operation
// pending on line "00"), saved whole on line "00" when the panel leaves and when the application is about to
// return to the foreground.
#include "app/pdvpanels/PVCommentRules.h"
#include "app/shell/ZPDVGeneric.h"
#include "foundation/ObserverToken.h"
#include "kit/controls/TextView.h"

#include <QPointer>

class PVComment : public ZPDVGeneric, public kit::TextViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Comentario");
    static inline const QString kExitApp = QStringLiteral("EXITAPP");
    static inline const QString kBlocked = QStringLiteral("El comentario se encuentra bloqueado por otra transacción.");

    PVComment(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    // The point of sale's lines as the rules read them.
    static QList<PVCommentRules::Line> lines(const QString& pdvKey);
    static QString textShown(const QString& pdvKey) { return PVCommentRules::shownText(lines(pdvKey)); }
    kit::TextView* textView() const { return text_; }
    const QString& comentario() const { return comentario_; }

    // "EXITAPP": saves a changed comment; the panel stays.
    void cerrandoAplicacion();
    // The save; false when nothing was recorded (the text is kept for the next one).
    bool pruebaCrearComentarioMain();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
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
    foundation::ObserverToken exitApp_;
};
