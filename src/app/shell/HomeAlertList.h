#pragma once
// The home page's alert list: the open alerts in four sections by priority (critical, high, medium, low),
// each latest expiry first; closed alerts are left out. A row opens the alert's business partner.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/navigateMainTableProtocol.h"
#include "kit/table/TableViewController.h"

#include <array>

class HomeAlertList : public kit::TableViewController, public HomePaneList {
    Q_OBJECT
public:
    // Priority codes and the texts of their sections.
    static const std::array<const char*, 4> kPriorities;
    static const std::array<const char*, 4> kPriorityTitles;

    // Loads the alerts at once.
    explicit HomeAlertList(navigateMainTableProtocol* delegate, QObject* parent = nullptr);

    navigateMainTableProtocol* delegate() const { return delegate_.get(); }
    void updateAlertList();
    const mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>& alerts(int section) const { return sections_.at(section); }

    // HomePaneList
    kit::ViewController* viewController() override { return this; }
    // Closed alerts are removed again before counting.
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
    void load();
    void removeClosed();

    kit::Weak<navigateMainTableProtocol> delegate_;
    std::array<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>, 4> sections_;
};
