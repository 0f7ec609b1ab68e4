#pragma once
// The special-agreements dashboard of one point of sale: its live or historical agreements, one page per
// agreement (header card and data panel), judged by traffic lights with a summary light in the bar, and four
// buttons that close it and ask the owner to open another area of the point of sale.
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "app/agreements/AgreementReading.h"
#include "app/agreements/PDVAAEEDataController.h"
#include "app/agreements/PDVAAEEHeaderController.h"
#include "app/agreements/PDVAAEEHeaderDelegate.h"
#include "app/dashboardbase/CuadroMandoViewController.h"

#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "kit/controller/PopoverController.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kit {
class Button;
class ImageView;
class NavigationBar;
class ScrollView;
class SegmentedControl;
}  // namespace kit

// It opens, records, leaves and chains as every dashboard does (CuadroMandoViewController): a jump sets the
// chain flag, so the owner hears "activarCuadroMando"; "Atrás" or a pinch leave without it.
class PDVAAEEController : public CuadroMandoViewController, public PDVAAEEHeaderDelegate, public InformacionDeVentasDelegate {
    Q_OBJECT
public:
    static constexpr int kPageStride = 927;
    static constexpr int kSegmentedTag = 1100;

    explicit PDVAAEEController(const QString& pdvKey, QObject* parent = nullptr);
    ~PDVAAEEController() override;

    QString pdvKey() const { return pdvKey_; }

    kit::ScrollView* scrollview() const { return scrollview_; }
    kit::SegmentedControl* segmentedControl() const { return segmented_; }
    kit::Button* jumpButton(int tag) const;
    const mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW>& acciones() const { return acciones_; }
    // The pages on screen, in list order.
    const std::vector<QPointer<PDVAAEEHeaderController>>& headers() const { return headers_; }
    const std::vector<QPointer<PDVAAEEDataController>>& panels() const { return panels_; }
    int summaryLight() const { return summary_; }
    kit::ImageView* summaryImage() const { return summaryImage_; }
    bool isLoading() const { return load_.loading(); }

    void segmentedControlIndexChanged();
    void searchFinished();

    // PDVAAEEHeaderDelegate.
    // Loads the selected segment behind the overlay; the latest load's list is the one shown.
    void metodoDelegadoAAEE() override;
    void metodoDelegadoActividades() override;
    void metodoDelegadoInfGeneral() override;
    void metodoDelegadoDistribuidor() override;
    void metodoDelegadoInformacionVentas() override;
    void metodoDelegadoInstalacionesBarril() override;
    void setNavigationBarTitle(const QString& title) override;
    // The sales jump menu from the tapped button, and its choice (0 sales, 1 outflows, 2 profit and loss).
    void metodoDelegadoCondiciones(kit::Button* sender);
    void selectedOption(std::int64_t row);
    void selectedOption(int option) override { selectedOption(static_cast<std::int64_t>(option)); }
    kit::PopoverController* salesMenuPopover() const { return salesMenu_; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // One load's agreements: those of the segment chosen, each with its page's lists, with the summary light for
    // "Vivos".
    struct Loaded {
        int segment = 0;
        mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW> list;
        std::vector<agreements::AgreementPage> pages;  // one per agreement of `list`
        std::optional<int> summary;                    // computed for "Vivos" only
    };
    void publish(const Loaded& result);
    // What the user chose on a page: the card's tab and the panel's segment, by agreement.
    struct PageChoice {
        PDVAAEEHeaderController::Tab tab = PDVAAEEHeaderController::Tab::Informacion;
        PDVAAEEDataController::Segment segment = PDVAAEEDataController::kGarantias;
    };
    std::map<std::string, PageChoice> pageChoices() const;
    void restore(const std::map<std::string, PageChoice>& chosen);
    void showSummary(int level);
    // Dismisses the dashboard (chain flag set) and then calls the owner.
    void leaveTo(void (CuadroDeMandoDelegate::*jump)());

    QString pdvKey_;
    kit::ScrollView* scrollview_ = nullptr;
    kit::SegmentedControl* segmented_ = nullptr;
    kit::ImageView* summaryImage_ = nullptr;
    std::vector<QPointer<kit::Button>> jumps_;
    mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW> acciones_;
    std::vector<agreements::AgreementPage> pages_;
    QPointer<kit::PopoverController> salesMenu_;
    std::vector<QPointer<PDVAAEEHeaderController>> headers_;
    std::vector<QPointer<PDVAAEEDataController>> panels_;
    int summary_ = 0;
    int shownSegment_ = -1;  // the segment of the pages shown
    ScreenModel<Loaded> load_;
};
