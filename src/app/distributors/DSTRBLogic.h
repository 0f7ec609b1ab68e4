#pragma once
// "Datos Logísticos" of a distributor: its sub-concessionaires and sub-distributors, each with code and name.
// Read off the main thread when the panel loads and again when a synchronization ends; nothing is changed.
#include "SUP_MIRVORESELLER_LOGISTIC_DATA.h"
#include "app/common/ScreenModel.h"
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
    bool loaded() const { return model_.shown(); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    using Sections = std::vector<std::vector<std::shared_ptr<SUP_MIRVORESELLER_LOGISTIC_DATA>>>;
    // The rows of each logistic section of `distKey`.
    static Sections read(const std::string& distKey);

    QString distKey_;
    ScreenModel<Sections> model_;
};
