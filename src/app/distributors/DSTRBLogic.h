#pragma once
// "Datos Logísticos" of a distributor: its sub-concessionaires and sub-distributors, each with code and name.
// Read once when the panel loads; nothing is changed.
#include "SUP_MIRVORESELLER_LOGISTIC_DATA.h"
#include "app/shell/ZPDVGeneric.h"

#include <memory>
#include <vector>

class DSTRBLogic : public ZPDVGeneric {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Datos Logísticos");
    static constexpr int kRowHeight = 80;

    DSTRBLogic(kit::TableViewStyle style, const QString& distKey, QObject* parent = nullptr);

    const QString& distKey() const { return distKey_; }
    // The rows of a section, in the order the database gives them.
    const std::vector<std::shared_ptr<SUP_MIRVORESELLER_LOGISTIC_DATA>>& rowsIn(int section) const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString distKey_;
    std::vector<std::vector<std::shared_ptr<SUP_MIRVORESELLER_LOGISTIC_DATA>>> sections_;
};
