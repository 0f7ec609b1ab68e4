#pragma once
// The home page's alert list: the open alerts in four sections by priority (critical, high, medium, low),
// each latest expiry first; closed alerts are left out. A row opens the alert's business partner.
#include "app/common/ScreenModel.h"
#include "app/shell/HomeListCells.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/navigateMainTableProtocol.h"
#include "kit/table/TableViewController.h"

#include <array>
#include <vector>

class HomeAlertList : public kit::TableViewController, public HomePaneList {
    Q_OBJECT
public:
    // Priority codes and the texts of their sections.
    static const std::array<const char*, 4> kPriorities;
    static const std::array<const char*, 4> kPriorityTitles;
    using Sections = std::array<std::vector<HomeListRow>, 4>;

    // Asks for the alerts at once; they show when the read lands.
    explicit HomeAlertList(navigateMainTableProtocol* delegate, QObject* parent = nullptr);

    navigateMainTableProtocol* delegate() const { return delegate_.get(); }
    void updateAlertList();
    const std::vector<HomeListRow>& alerts(int section) const { return model_.model().at(section); }

    // HomePaneList
    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override;
    void refrescarDatos() override { updateAlertList(); }

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    QString titleForHeaderInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    static Sections read();

    kit::Weak<navigateMainTableProtocol> delegate_;
    ScreenModel<Sections> model_{this, "de las alertas", ReadFailure::shown()};
};
