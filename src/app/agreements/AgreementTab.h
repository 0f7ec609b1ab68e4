#pragma once
// The shape the agreement card's tabs share: a grouped table of value cells under a flat header, laid in the
// card's data area, whose rows may take a light form (the title beside a traffic light).
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "kit/table/TableViewController.h"

class AgreementTab : public kit::TableViewController {
    Q_OBJECT
public:
    AgreementTab(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QString headerTitle, int height,
                 QObject* parent = nullptr);

    const std::shared_ptr<SUP_MIRVOPDV_AAEE_DW>& currentAAEE() const { return currentAAEE_; }

    // The title and value a row shows, and the light image of its light form (empty: the plain form).
    struct Row {
        QString title, value, light;
    };
    virtual Row rowAt(int row) = 0;
    virtual int rowCount() const = 0;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;

    static constexpr int kLightLabelTag = 4101;
    static constexpr int kLightImageTag = 4102;

protected:
    void viewDidLoad() override;

    std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> currentAAEE_;

private:
    QString headerTitle_;
    int height_;
};
