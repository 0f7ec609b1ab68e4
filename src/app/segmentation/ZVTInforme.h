#pragma once
// The monthly sales report of a point of sale: one row per category with monthly volumes (container, segment and
// brand grouping order), its total over the year, and the twelve months once the row is tapped open. It only
// draws the rows its model read.
#include "app/segmentation/VolumePotentialModel.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/Decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kit {
class TableView;
}

class ZVTInforme : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kFacturado = QStringLiteral("Facturado por distribuidor");
    using Rows = std::vector<VolumePotentialModel::ReportRow>;

    explicit ZVTInforme(Rows rows, QObject* parent = nullptr);
    ~ZVTInforme() override;

    // A new read: the rows tapped open stay open while their category is there.
    void updateData(Rows rows);
    const Rows& rows() const { return rows_; }
    const QStringList& distinc() const { return distinc_; }
    const QStringList& opened() const { return opened_; }
    kit::TableView* container() const { return container_; }
    // Month 1 to 12 of the first row of the category in display order.
    std::optional<mobile::Decimal> volumeForMonth(int month, const QString& category) const;
    // The twelve months of every row of the category.
    mobile::Decimal calculateTotalForCate(const QString& category) const;
    // The six column texts and the twelve monthly texts of a row, as drawn.
    QStringList textos(int row) const;
    QStringList textosMeses(int row) const;

    void loadView() override;
    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    const VolumePotentialModel::ReportRow* rowOf(const QString& category) const;

    Rows rows_;
    kit::TableView* container_ = nullptr;
    QStringList distinc_;
    QStringList opened_;
};
