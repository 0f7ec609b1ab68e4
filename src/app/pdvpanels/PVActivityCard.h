#pragma once
// A read-only card of one activity, made to be embedded in a larger screen: a clear, non-scrolling table of
// its content, built once.
#include "app/pdvpanels/PVActivityCardContent.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

class PVActivityCard : public kit::TableViewController {
    Q_OBJECT
public:
    PVActivityCard(kit::TableViewStyle style, PVActivityCardContent content, QObject* parent = nullptr);

    const PVActivityCardContent& content() const { return content_; }
    kit::TextView* textView() const { return textView_; }

    void loadView() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    PVActivityCardContent content_;
    QPointer<kit::TextView> textView_;
};
