#pragma once
// The discount thresholds of the policy, one sales front at a time (the point of sale's own first): for each
// manager, container type, brand group and format the largest discount within policy, in percent and in euros per
// litre, and each threshold's comment in a popover. What it shows is read off the main thread, again when a
// synchronization ends: the chosen front stays chosen, a threshold that is gone leaves the table.
#include "app/common/ScreenModel.h"
#include "app/commterms/CTUmbralesModel.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <cstdint>
#include <optional>

#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"

class ZCTUmbrales : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Umbrales de Descuento");
    static constexpr int kFrentesTag = 1100;

    explicit ZCTUmbrales(const QString& pdvKey, QObject* parent = nullptr);
    ~ZCTUmbrales() override;

    const QString& pdvKey() const { return pdvKey_; }
    kit::SegmentedControl* frentes() const { return frentes_; }
    // The fronts and the thresholds of the chosen one, as the latest read gave them.
    const CTUmbralesModel& model() const { return umbrales_.model(); }
    bool loaded() const { return umbrales_.shown(); }
    kit::TableView* tableDatos() const { return tableDatos_; }
    kit::Label* frenteLabel() const { return frenteLbl_; }
    kit::Button* closeButton() const { return close_; }
    kit::PopoverController* popOver() const { return popOver_; }

    void getUmbralesByFrente(const QString& code);
    void segmentedControlIndexChanged();
    void closeModal();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    void initSegmentedControl();
    void umbralesLeidos(const CTUmbralesModel& model);

    QString pdvKey_;
    ScreenModel<CTUmbralesModel> umbrales_;
    // The threshold whose comment the popover shows.
    std::optional<std::int64_t> comentado_;
    QPointer<kit::SegmentedControl> frentes_;
    QPointer<kit::TableView> tableDatos_;
    QPointer<kit::Label> frenteLbl_;
    QPointer<kit::Button> close_;
    QPointer<kit::PopoverController> popOver_;
};
