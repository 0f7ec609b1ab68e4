#pragma once
// The left half of an agreement's page: four tab buttons switch the data area between the general
// information, the amounts and the profitability of the agreement, and open its condition details (read with the
// agreement).
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "kit/controller/ViewController.h"
#include "mobile/values/Date.h"

#include <optional>

class AgreementTab;
class PDVAAEEGeneralInformation;
class PDVAAEEImportes;
class PDVAAEERentabilidad;
class ZUIButton;

class PDVAAEEHeaderController : public kit::ViewController {
    Q_OBJECT
public:
    explicit PDVAAEEHeaderController(QObject* parent = nullptr);

    // Before the view is first requested: loading the view builds the general information from it.
    void setCurrentAAEE(std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee) { currentAAEE_ = std::move(aaee); }
    const std::shared_ptr<SUP_MIRVOPDV_AAEE_DW>& currentAAEE() const { return currentAAEE_; }
    // Read with the agreement's page; the profitability tab shows it.
    void setUltimaAmortizacion(std::optional<mobile::Date> ultima) { ultimaAmortizacion_ = ultima; }
    void setCondiciones(mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> condiciones) {
        condiciones_ = std::move(condiciones);
    }

    QWidget* dataView() const { return dataView_; }
    ZUIButton* infButton() const { return buttons_[0]; }
    ZUIButton* impButton() const { return buttons_[1]; }
    ZUIButton* rentButton() const { return buttons_[2]; }
    ZUIButton* detButton() const { return buttons_[3]; }
    AgreementTab* currentView() const { return currentView_; }
    PDVAAEEGeneralInformation* generalInformationController() const { return general_; }
    PDVAAEEImportes* importesController() const { return importes_; }
    PDVAAEERentabilidad* rentabilidadController() const { return rentabilidad_; }

    // The three tabs the data area shows, in their order from left to right.
    enum class Tab { Informacion = 0, Importes = 1, Rentabilidad = 2 };
    Tab shownTab() const { return static_cast<Tab>(currentOrder_); }
    // Shows a tab without its flip: a page made again shows the tab the user had chosen on the one it replaces.
    void setShownTab(Tab which);

    void goInformacionGeneral();
    void goImportes();
    void goRentabilidad();
    void goDetalle();
    void setStyle();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    // Shows `target` in the data area, flipping from the side its place in the tab order says when animated.
    void show(AgreementTab* target, int order, bool animated);
    // The tab's controller, made on its first use.
    AgreementTab* tab(Tab which);

    std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> currentAAEE_;
    mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> condiciones_;
    std::optional<mobile::Date> ultimaAmortizacion_;
    QWidget* dataView_ = nullptr;
    ZUIButton* buttons_[4] = {};
    PDVAAEEGeneralInformation* general_ = nullptr;
    PDVAAEEImportes* importes_ = nullptr;
    PDVAAEERentabilidad* rentabilidad_ = nullptr;
    AgreementTab* currentView_ = nullptr;
    int currentOrder_ = 0;
};
