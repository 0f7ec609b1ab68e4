#pragma once
// A single-choice list over the values of a segmentation attribute, shown in a popover; the choice goes to
// the delegate, which closes the popover.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"
#include "mobile/entity/LocalEntity.h"

#include <QString>

#include <map>
#include <memory>

// One entry: kCustoObject -> the chosen value.
using ZCustoDictionary = std::map<QString, std::shared_ptr<mobile::LocalEntity>>;

class ZCustoSelectProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoDictionary& item) = 0;
};

class ZCustoSelect : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kCustoObject = QStringLiteral("kCustoObject");
    static inline const QString kImageAttribute = QStringLiteral("ZGC_SGNIVELIMG");
    static inline const QString kIMAGEN_IMAGE = QStringLiteral("1");

    // Values with SEG_NAME, SEG_VALUE and SEG_TEXT, shown in the given order.
    explicit ZCustoSelect(mobile::EntityList items, QObject* parent = nullptr);
    ZCustoSelect(mobile::EntityList items, mobile::EntityList selected, QObject* parent = nullptr);

    const mobile::EntityList& custom() const { return custom_; }
    const mobile::EntityList& selected() const { return selected_; }
    void setDelegate(ZCustoSelectProtocol* delegate) { delegate_ = delegate; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    // A text attribute of a value read by name; none when the value's class has no such attribute.
    static std::optional<QString> attributeText(const mobile::LocalEntity& entity, std::string_view name);

private:
    mobile::EntityList custom_;
    mobile::EntityList selected_;
    kit::Weak<ZCustoSelectProtocol> delegate_;
};
