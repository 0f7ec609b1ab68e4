/*
 * Declares a controller that is at once the data source and the delegate of its two tables. The
 * caller hands over the agreement and its conditions through the setters and then asks for the
 * view, whose loading fills the title, lights and tables. Which fields appear, and in what order,
 * is decided by two constant arrays that the table callbacks read. The texts of a field depend on
 * the agreement alone, not on the widgets.
 */
#pragma once
// A page of the earlier agreements screen: one agreement's financial data and current situation, its amount
// and profitability lights (judged only when it ended less than six months ago) and its details button.
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <array>
#include <span>

namespace kit {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace kit

class PDVAAEEDataView : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    explicit PDVAAEEDataView(QObject* parent = nullptr);

    // To be called before the view loads: the title, the lights and the visibility of the details
    // button are set once in viewDidLoad(). A later change would reach the tables at their next
    // reload, but not those three.
    void setCurrentAAEE(std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee) { currentAAEE_ = std::move(aaee); }
    const std::shared_ptr<SUP_MIRVOPDV_AAEE_DW>& currentAAEE() const { return currentAAEE_; }
    // The conditions the details button opens, read with the agreement.
    void setCondiciones(mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> condiciones) {
        condiciones_ = std::move(condiciones);
    }

    // The widget accessors return null until loadView() has run.
    kit::TableView* financialDataTableView() const { return financial_; }
    kit::TableView* currentSituationTableView() const { return situation_; }
    kit::ImageView* semaforoImage() const { return semaforo_; }
    kit::ImageView* semaforoRentabilidadImage() const { return semaforoRentabilidad_; }
    kit::Button* ibDetailsBtn() const { return details_; }
    // Both light values stay 0 until setSemaforo() has run during loading.
    int amountLight() const { return amountLight_; }
    int profitabilityLight() const { return profitabilityLight_; }

    // What the two tables show, each in its order: the financial data, then the current situation.
    enum class Dato {
        Acuerdo,
        FechaInicio,
        FechaFin,
        Meses,
        Tipo,
        Importe,
        CosteTeorico,
        LitrosPactados,
        ClienteEspecifico,
        Marca,
        ConsumoAcumulado,
        ImporteAmortizado,
        DeudaPendiente,
        Provisionado,
        Rentabilidad
    };
    // The order here is the row order on screen, and the array size is the row count; the order of
    // the enum plays no part. The table heights in loadView() are fixed, so a longer list needs a
    // taller table.
    static constexpr std::array kFinancieros{
        Dato::Acuerdo,      Dato::FechaInicio,    Dato::FechaFin,          Dato::Meses, Dato::Tipo, Dato::Importe,
        Dato::CosteTeorico, Dato::LitrosPactados, Dato::ClienteEspecifico, Dato::Marca};
    static constexpr std::array kSituacion{Dato::ConsumoAcumulado, Dato::ImporteAmortizado, Dato::DeudaPendiente,
                                           Dato::Provisionado, Dato::Rentabilidad};
    // Tells the tables apart by comparing with financial_, so it gives useful answers only once
    // loadView() has created them.
    std::span<const Dato> datos(const kit::TableView* table) const;
    static QString titulo(Dato dato);
    QString valueAt(Dato dato) const;
    bool checkOld() const;
    void setStyle();
    void setSemaforo();
    void showDetails();

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> currentAAEE_;
    mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> condiciones_;
    // These pointers do not own their widgets: the Qt parent chain that starts at the controller's
    // root view does.
    QWidget* generalView_ = nullptr;
    kit::Label* title_ = nullptr;
    kit::TableView* financial_ = nullptr;
    kit::TableView* situation_ = nullptr;
    kit::ImageView* semaforo_ = nullptr;
    kit::Label* semaforoLabel_ = nullptr;
    kit::ImageView* semaforoRentabilidad_ = nullptr;
    kit::Label* semaforoRentabilidadLabel_ = nullptr;
    kit::Button* details_ = nullptr;
    int amountLight_ = 0;
    int profitabilityLight_ = 0;
};
