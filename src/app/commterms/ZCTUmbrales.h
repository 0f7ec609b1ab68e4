#pragma once
// The discount thresholds of the policy, one sales front at a time (the point of sale's own first): for each
// manager, container type, brand group and format the largest discount within policy, in percent and in euros per
// litre, and each threshold's comment in a popover.
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"
#include "app/commterms/CTLookup.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QStringList>

#include <optional>
#include <vector>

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
    const QStringList& frentesCod() const { return frentesCod_; }
    const std::optional<mobile::ObjectList<SUP_MIRVOTHRSH_COMM_TERMS_CUST>>& arrayDatos() const { return arrayDatos_; }
    kit::TableView* tableDatos() const { return tableDatos_; }
    kit::Label* frenteLabel() const { return frenteLbl_; }
    kit::Button* closeButton() const { return close_; }
    kit::PopoverController* popOver() const { return popOver_; }

    void getUmbralesByFrente(const QString& code);
    void segmentedControlIndexChanged();
    void closeModal();
    // The texts of a row's six columns.
    static QStringList columnas(const SUP_MIRVOTHRSH_COMM_TERMS_CUST& row);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    void initSegmentedControl();

    QString pdvKey_;
    std::optional<CTLookup::Cabecera> pdvHead_;
    QStringList frentesCod_;
    std::optional<mobile::ObjectList<SUP_MIRVOTHRSH_COMM_TERMS_CUST>> arrayDatos_;
    std::vector<QStringList> textos_;  // each row's columns, read with the rows
    QPointer<kit::SegmentedControl> frentes_;
    QPointer<kit::TableView> tableDatos_;
    QPointer<kit::Label> frenteLbl_;
    QPointer<kit::Button> close_;
    QPointer<kit::PopoverController> popOver_;
};
