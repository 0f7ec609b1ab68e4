#pragma once
// A strip of alert cards for one priority: partner name, category, expiry date and a coloured bar. Only the
// cards on screen are built and filled; a tap is reported with the card index and the strip's priority number.
// The strip is given the first cards and how many there are: it reads the next ones off the main thread as the
// user scrolls to them, and shows a card blank until it is read. A card held without what it shows besides the alert
// shows its date until that is read, off the main thread as well.
#include "app/alerts/AlertArray.h"
#include "app/alerts/AlertCardFacts.h"
#include "app/alerts/AlertCardPage.h"
#include "app/alerts/selectionDelegate.h"
#include "app/common/ScreenModel.h"
#include "kit/controller/ViewController.h"
#include "kit/table/HorizontalTableView.h"

#include <QColor>
#include <QPointer>

#include <memory>

class MultipleListViewController : public kit::ViewController, public kit::HorizontalTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 200;
    static constexpr int kNameTag = 89000;
    static constexpr int kCategoryTag = 89001;
    static constexpr int kExpiryTag = 89002;
    static constexpr int kBarTag = 89003;

    // The width of each card in a strip this wide: about kCardWidth, so many that whole cards fill the strip and
    // none is cut at its right edge before the strip is scrolled.
    static int cardWidthFor(int stripWidth);

    MultipleListViewController(int numCells, const QRect& frame, AlertArray values, const QColor& pColor,
                               QObject* parent = nullptr);

    int section() const { return section_; }
    void setSection(int section) { section_ = section; }
    void setDelegate(selectionDelegate* delegate) { delegate_ = delegate; }
    const AlertArray& list() const { return list_; }
    // The look-ups this strip's cards share with other strips; the cards it will show first are expected there.
    void setFacts(std::shared_ptr<AlertCardFacts> facts);
    kit::HorizontalTableView* horizontalView() const { return horizontalView_; }

    QWidget* viewForRect(kit::HorizontalTableView* table, const QRect& rect) override;
    void willFillViews(kit::HorizontalTableView* table, const QList<int>& indexes) override;
    void setDataForView(kit::HorizontalTableView* table, QWidget* view, int index) override;
    void selectedView(kit::HorizontalTableView* table, QWidget* selectedView, int index, QWidget* deselectedView) override;

private:
    int section_ = 0;
    int numCells_;
    AlertArray list_;
    QColor pColor_;
    QRect frame_;
    kit::Weak<selectionDelegate> delegate_;
    AlertCardFacts::Alerts alertsAt(const QList<int>& indexes) const;
    // Reads the cards after those held when one of `indexes` is not held yet.
    void readCardsFor(const QList<int>& indexes);
    void appendCards(const AlertCardPage& page);
    // Reads what the held cards show when one of them has not been read.
    void readMissingFacts();
    void blank(QWidget* view) const;

    std::shared_ptr<AlertCardFacts> facts_ = std::make_shared<AlertCardFacts>();
    QPointer<kit::HorizontalTableView> horizontalView_;
    ScreenModel<AlertCardPage> cards_;
    ScreenModel<AlertCardPage> missingFacts_;
};
