#pragma once
// The responsibles of an alert in a popover: commercial managers, then activation managers.
#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"
#include "kit/table/TableViewController.h"

class ZAlertRespon : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const std::string kGAGES = "ZGEACT";

    ZAlertRespon(kit::TableViewStyle style, const mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE>& list,
                 QObject* parent = nullptr);

    const mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE>& gcList() const { return gcList_; }
    const mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE>& gaList() const { return gaList_; }
    QString titleForSection(int section) const;

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // The commercial managers first, then the activation managers; a group without anyone has no section.
    enum class Group { Comerciales, Activacion };
    std::vector<Group> groups() const;
    const mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE>& listOf(int section) const;

    mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE> gcList_;
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESPONSIBLE> gaList_;
};
