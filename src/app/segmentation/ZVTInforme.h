#pragma once
// The monthly sales report of a point of sale: one row per category with monthly volumes (container, segment and
// brand grouping order), its total over the year, and the twelve months once the row is tapped open. It only
// reads: the rows it was made with, for as long as the screen is open.
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/Decimal.h"
#include "mobile/values/Lists.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>

class SUP_MIRVOPDV_VOLCAT_ACUM;

namespace kit {
class TableView;
}

class ZVTInforme : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kFacturado = QStringLiteral("Facturado por distribuidor");
    using Meses = std::array<std::optional<mobile::Decimal>, 12>;

    ZVTInforme(mobile::ObjectList<SUP_MIRVOPDV_VOLCAT_ACUM> datos, const QString& pdvKey, QObject* parent = nullptr);
    ~ZVTInforme() override;

    // MONTH_VOL_1 to MONTH_VOL_12 of a row.
    static Meses meses(const SUP_MIRVOPDV_VOLCAT_ACUM& row);

    const mobile::ObjectList<SUP_MIRVOPDV_VOLCAT_ACUM>& datos() const { return datos_; }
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
    struct Categoria {
        QString container, segment, mark, format;
    };
    void ordenar();

    mobile::ObjectList<SUP_MIRVOPDV_VOLCAT_ACUM> datos_;
    QString pdvKey_;
    kit::TableView* container_ = nullptr;
    QStringList distinc_;
    QStringList opened_;
    std::map<QString, Categoria> categorias_;
    // Per category, from the build: its first row in display order and the year of all its rows.
    std::map<QString, std::shared_ptr<SUP_MIRVOPDV_VOLCAT_ACUM>> primera_;
    std::map<QString, mobile::Decimal> totales_;
};
