#pragma once
// A picker list of activations (leads) sized for a popover: one card per activation with its description,
// type, status and validity period; choosing a card hands the activation to the delegate.
#include "SUP_CMKTLEAD.h"
#include "app/shell/ZActivationListControllerDelegate.h"
#include "kit/table/TableViewController.h"
#include "mobile/values/Date.h"

#include <cstdint>
#include <optional>

class ZActivationListController : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kSinActivaciones = QStringLiteral("No existen activaciones");
    static constexpr int kCardHeight = 170;
    static constexpr int kEmptyHeight = 50;

    // The list is fixed at creation: the activations given are the whole content.
    ZActivationListController(kit::TableViewStyle style, const mobile::ObjectList<SUP_CMKTLEAD>& data, QObject* parent = nullptr);

    const mobile::ObjectList<SUP_CMKTLEAD>& data() const { return data_; }
    ZActivationListControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ZActivationListControllerDelegate* delegate) { delegate_ = delegate; }

    // The validity line of a card.
    static QString validityText(const std::optional<mobile::Date>& start, const std::optional<mobile::Date>& end);
    // The type and status texts of an activation (empty when the value list has no entry).
    static QString typeText(const SUP_CMKTLEAD& activation);
    static QString statusText(const SUP_CMKTLEAD& activation);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override { return true; }

private:
    mobile::ObjectList<SUP_CMKTLEAD> data_;
    std::int64_t numRows_ = 0;
    kit::Weak<ZActivationListControllerDelegate> delegate_;
};
