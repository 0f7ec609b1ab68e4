#pragma once
// The installed-base order reasons that apply to a point of sale, as large buttons in a popover: those whose
// validation flag fits whether it has installed base and whose category is offered for its sales front, from what
// the dashboard read. A choice closes the list and hands the reason's category to the dashboard. The reasons are
// computed when the list loads and again each time it is shown.
#ifndef Q_MOC_RUN
#include "app/finance/FinanceRules.h"
#endif
#include "app/finance/LinksNavegacionDelegado.h"

#include "kit/controls/Button.h"
#include "kit/table/TableViewController.h"

#include <vector>

class ZIBLinks : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kSinMotivos = QStringLiteral("No existen motivos");
    static constexpr int kAltoFila = 60;

    ZIBLinks();

    LinksNavegacionDelegado* delegado() const { return delegado_.get(); }
    void setDelegado(LinksNavegacionDelegado* delegado) { delegado_ = delegado; }
    const std::vector<FinanceRules::Motivo>& listadoLinks() const { return listadoLinks_; }

    std::vector<FinanceRules::Motivo> calcularListadoLinks();
    // The reasons computed again from what the dashboard holds now, and the list redrawn.
    void actualizar();
    int calcularAltura() const { return FinanceRules::alturaMotivos(listadoLinks_.size()); }
    // The button of a reason's row (tagged with the row).
    kit::Button* botonDeFila(int row);
    // A reason's button pressed.
    void mostrarWeb(int row);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return kAltoFila; }

private:
    kit::Weak<LinksNavegacionDelegado> delegado_;
    std::vector<FinanceRules::Motivo> listadoLinks_;
};
