#pragma once
// The header table of the notice detail: title, date, time, creator, status and, unless the decision is the
// empty text, the decision. It draws the notice in hand until its owner hands it what was read.
#include "SUP_MIRVONOTIFICATION.h"
#include "app/alerts/NoticeDetailModel.h"
#include "app/alerts/NoticeRules.h"
#include "kit/table/TableViewController.h"

#include <QString>

class ZHAviso : public kit::TableViewController {
    Q_OBJECT
public:
    ZHAviso(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVONOTIFICATION> aviso, QObject* parent = nullptr);

    QString labelOfRow(NoticeRules::HeaderRow row) const;
    QString valueOfRow(NoticeRules::HeaderRow row) const;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    // The notice as read, with the texts beyond its own columns; a model without a notice changes nothing.
    void show(const NoticeDetailModel& model);

private:
    std::shared_ptr<SUP_MIRVONOTIFICATION> aviso_;
    QString creadoPor_;
    QString estado_;
};
