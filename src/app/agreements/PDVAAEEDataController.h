#pragma once
// The right half of an agreement's page: a three-segment table of its guarantees, its monthly profitability
// lines and the points of sale associated with it, as the dashboard read them with the agreement.
#include "app/agreements/AgreementReading.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

namespace kit {
class SegmentedControl;
class TableView;
}  // namespace kit

class PDVAAEEDataController : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    enum Segment : int { kGarantias = 0, kRentabilidad = 1, kAsociados = 2 };
    static constexpr int kValueTag = 4200;  // value labels carry kValueTag + their line

    PDVAAEEDataController(std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, agreements::AgreementPage page, QObject* parent = nullptr);

    const std::shared_ptr<SUP_MIRVOPDV_AAEE_DW>& aaee() const { return aaee_; }
    kit::SegmentedControl* segmentedControl() const { return segmented_; }
    kit::TableView* table() const { return table_; }

    void segmentedControlIndexChanged();
    Segment shownSegment() const;
    // A page made again shows the segment the user had chosen on the one it replaces.
    void setShownSegment(Segment segment);
    const mobile::ObjectList<SUP_MIRVOPDV_GUARANTEE_AAEE_DW>& getGarantias() const { return page_.garantias; }
    const mobile::ObjectList<SUP_MIRVOPDV_PROFIT_AAEE_DW>& getRentabilidad() const { return page_.rentabilidad; }
    const mobile::ObjectList<SUP_MIRVOPDV_ASOCPDV_AAEE_DW>& getAsociados() const { return page_.asociados; }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee_;
    kit::SegmentedControl* segmented_ = nullptr;
    kit::TableView* table_ = nullptr;
    agreements::AgreementPage page_;
};
