#pragma once
// Owners and dashboards for the contract tests: an owner screen that records what it is asked and opens the
// dashboards the tab strip chains to, with or without the owner notices, and two distributor-style dashboards
// (one with the chain flag and notices, one with neither).
#include "app/dashboards/DISTCuadroMandoViewController.h"
#include "app/shell/CuadroMandoOwner.h"
#include "app/shell/ZNavViewControllerDelegate.h"
#include "kit/controller/ViewController.h"

#include <QStringList>

namespace dashtest {

class ProfitBoard : public DISTCuadroMandoViewController {
    Q_OBJECT
public:
    using DISTCuadroMandoViewController::DISTCuadroMandoViewController;
};

class PurchasesBoard : public DISTCuadroMandoViewController {
    Q_OBJECT
public:
    using DISTCuadroMandoViewController::DISTCuadroMandoViewController;

protected:
    bool sendsOwnerNotice() const override { return false; }
    bool usesChainFlag() const override { return false; }
};

class Owner : public kit::ViewController,
              public CuadroDeMandoDelegate,
              public CuadroDeMandoDISTDelegate,
              public ZNavViewControllerDelegate {
    Q_OBJECT
public:
    QStringList calls;
    bool covered = false;  // the owner's cuadroMando
    bool pushing = false;
    QString key = QStringLiteral("D0001");

    // The owner's opening steps for a dashboard of its distributor.
    template <class Board>
    Board* openBoard() {
        auto* board = new Board;
        board->setDistKey(key);
        const bool profit = !std::is_same_v<Board, PurchasesBoard>;
        CuadroMandoOpening opening;
        opening.owner = this;
        opening.key = key;
        opening.delegate = profit ? this : nullptr;
        opening.delegateDist = this;
        opening.historyDelegate = this;
        opening.markOwner = [this] {
            pushing = true;
            covered = true;
        };
        return CuadroMandoOwner::open(board, opening) ? board : nullptr;
    }

    // The distributor detail clears its flag each time its view is about to appear.
    void viewWillAppear(bool animated) override {
        kit::ViewController::viewWillAppear(animated);
        if (!offersNotices()) covered = false;
    }
    virtual bool offersNotices() const { return false; }

    void record(const char* call) { calls << QString::fromLatin1(call); }

    // CuadroDeMandoDelegate: the distributor detail's answers (clears or nothing).
    void metodoDelegadoAAEE() override { clear("AAEE"); }
    void metodoDelegadoCommTerms() override { record("CommTerms"); }
    void metodoDelegadoCommTermsMain() override { record("CommTermsMain"); }
    void metodoDelegadoActividades() override { clear("Actividades"); }
    void metodoDelegadoInfGeneral() override { clear("InfGeneral"); }
    void metodoDelegadoDistribuidor() override { clear("Distribuidor"); }
    void metodoDelegadoInformacionVentas() override { clear("InformacionVentas"); }
    void metodoDelegadoInstalacionesBarril() override { clear("InstalacionesBarril"); }
    void metodoDelegadoInstalaciones() override { clear("Instalaciones"); }
    void metodoDelegadoCondiciones() override { clear("Condiciones"); }
    void metodoDelegadoDistribuidorMarca() override { record("DistribuidorMarca"); }
    void metodoDelegadoInformacionSalidas() override { record("InformacionSalidas"); }
    void metodoDelegadoInformacionVentasPorCliente() override { record("InformacionVentasPorCliente"); }
    void metodoDelegadoCuentasResultado() override { record("CuentasResultado"); }

    // CuadroDeMandoDISTDelegate.
    void distDatosLogis() override { tab("distDatosLogis"); }
    void distActiv() override { tab("distActiv"); }
    void distCR() override {
        tab("distCR");
        last = openBoard<ProfitBoard>();
    }
    void distIC() override {
        tab("distIC");
        openBoard<PurchasesBoard>();
    }
    void distComment() override { tab("distComment"); }

    // ZNavViewControllerDelegate.
    void navigateToIndex(std::int64_t index) override {
        wasModal = CuadroMandoOwner::closeForHistoryJump(this);
        calls << QStringLiteral("navigateToIndex %1").arg(index);
    }
    void closeView() override {
        CuadroMandoOwner::closeHistoryPopover();
        record("closeView");
    }
    bool wasModal = false;
    QPointer<kit::ViewController> last;  // the dashboard a chained tab opened

private:
    void clear(const char* call) {
        covered = false;
        record(call);
    }
    void tab(const char* call) {
        CuadroMandoOwner::dismissCovering(this, true);
        record(call);
        covered = false;
    }
};

// An owner that offers the notices, as the point-of-sale menu does.
class NoticeOwner : public Owner, public CuadroDeMandoNotices {
    Q_OBJECT
public:
    void activarCuadroMando() override {
        covered = true;
        record("activarCuadroMando");
    }
    void cancelarCuadroMando() override {
        covered = false;
        record("cancelarCuadroMando");
    }
    bool cuadroMando() const override { return covered; }
    bool offersNotices() const override { return true; }
};

}  // namespace dashtest
