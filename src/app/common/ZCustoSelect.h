#pragma once
// A single-choice list over the values of a segmentation attribute, shown in a popover; the choice goes to
// the delegate, which closes the popover.
#include "app/common/ZCustoValue.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"
#include "mobile/entity/LocalEntity.h"

#include <QString>

#include <vector>

class ZCustoSelectProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoValue& item) = 0;
};

class ZCustoSelect : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kImageAttribute = QStringLiteral("ZGC_SGNIVELIMG");
    static inline const QString kIMAGEN_IMAGE = QStringLiteral("1");

    // An attribute's values (its name as the list), shown in the given order.
    explicit ZCustoSelect(std::vector<ZCustoValue> items, QObject* parent = nullptr);

    const std::vector<ZCustoValue>& custom() const { return custom_; }
    void setDelegate(ZCustoSelectProtocol* delegate) { delegate_ = delegate; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    // A text attribute of a value read by name; none when the value's class has no such attribute.
    static std::optional<QString> attributeText(const mobile::LocalEntity& entity, std::string_view name);

private:
    std::vector<ZCustoValue> custom_;
    kit::Weak<ZCustoSelectProtocol> delegate_;
};
