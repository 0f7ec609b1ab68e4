#pragma once
// A single-choice list of a value list's values in a popover: a tap hands the tapped value to the delegate and
// leaves everything else (closing included) to it. Subclasses say which rows are greyed.
#include "app/common/ZCustoValue.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <vector>

class ZSegmentPicker : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 45;

    ZSegmentPicker(std::vector<ZCustoValue> items, bool highlight, QObject* parent = nullptr);

    const std::vector<ZCustoValue>& custom() const { return custom_; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    virtual bool greyed(const ZCustoValue& value) const;
    virtual void report(const ZCustoValue& item) = 0;

private:
    const std::vector<ZCustoValue> custom_;
    bool highlight_;
};
