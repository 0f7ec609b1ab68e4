#pragma once
// A single-choice list of value-list records in a popover: a tap hands the tapped record to the delegate,
// under kCustoObject, and leaves everything else (closing included) to it. Subclasses say which text a row
// shows and which rows are greyed.
#include "app/common/ZCustoSelect.h"
#include "kit/table/TableViewController.h"
#include "mobile/entity/LocalEntity.h"

#include <QString>

#include <string_view>

class ZSegmentPicker : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 45;

    ZSegmentPicker(mobile::EntityList items, std::string_view textAttribute, bool highlight, QObject* parent = nullptr);

    const mobile::EntityList& custom() const { return custom_; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    virtual bool greyed(const mobile::LocalEntity& value) const;
    virtual void report(const ZCustoDictionary& item) = 0;

private:
    const mobile::EntityList custom_;
    std::string textAttribute_;
    bool highlight_;
};
