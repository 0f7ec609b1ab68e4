#pragma once
// The frame of the four sales tables: the period, segment and year-to-date title boxes, the grey sub-header
// bands, the table of 44-point rows, the tab buttons at the foot and a pinch that closes the dashboard. Each
// table gives its geometry, its headings and what a row shows (SalesCells).
#include "app/sales/SalesCells.h"
#include "app/sales/SalesTableViewDelegate.h"
#include "app/sales/SalesTitle.h"

#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QRect>

#include <vector>

namespace kit {
class Label;
class TableView;
class Button;
}  // namespace kit

class SalesTableView : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    struct Heading {
        int x;
        int width;
        QString text;
    };
    struct Band {
        QRect frame;
        std::vector<Heading> headings;
    };
    struct Column {
        int tag;
        int x;
        int width;
        int boxX;
        int boxWidth;
    };
    struct Tab {
        int offset;
        int width;
        int height;
        int tag;
        QString image;  // the highlighted image inserts "_Upon" before "_JOQ"
    };
    struct Layout {
        QRect periodBox;
        QRect segmentBox;  // empty: no segment box
        QString segmentTitle;
        QRect yearBox;
        std::vector<Band> bands;
        std::vector<Column> columns;
        std::vector<QRect> backgrounds;  // behind the column groups of a row
        int tabsY = 0;
        int tabsTotal = 0;
        std::vector<Tab> tabs;
    };

    static constexpr int kRowHeight = 44;
    static inline const QString kCellIdentifier = QStringLiteral("MyIdentifier");

    SalesTableView(Layout layout, QObject* parent = nullptr);
    ~SalesTableView() override;

    SalesTableViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SalesTableViewDelegate* delegate) { delegate_ = delegate; }

    kit::TableView* tableInfVentas();
    kit::Label* tituloActual();
    kit::Label* tituloAA();
    void setPeriod(const SalesTitle::Period& period);

    // The tab buttons: tag 0 general information, 2 activities, 3 special agreements, 4 conditions, 5 installed
    // base; any other tag does nothing.
    virtual void llamarAlDelegado(int tag);
    void closeModal();
    kit::Button* tabButton(int tag);

    // The x of the first tab on a screen `width` wide: the row is centred, truncated toward zero.
    static int tabsOrigin(int width, int total);
    // The tab row at the foot of both monthly tables.
    static void setMonthlyTabs(Layout& layout);

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;
    virtual std::size_t rowCount() const = 0;
    virtual SalesCellRow cellRow(std::size_t index) const = 0;
    // A tab button pressed; the monthly beer table sends its tag-6 tab elsewhere.
    virtual void tabPressed(kit::Button* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeTabs(QWidget* root);
    Layout layout_;
    kit::Weak<SalesTableViewDelegate> delegate_;
    QPointer<kit::TableView> table_;
    QPointer<kit::Label> tituloActual_;
    QPointer<kit::Label> tituloAA_;
};
