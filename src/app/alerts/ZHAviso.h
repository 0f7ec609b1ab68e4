#pragma once
// The header table of the notice detail: title, date, time, creator, status and, unless the decision is the
// empty text, the decision.
#include "SUP_MIRVONOTIFICATION.h"
#include "app/alerts/NoticeRules.h"
#include "app/common/ScreenModel.h"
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

    // What the rows show beyond the notice's own columns, read off the main thread.
    struct Texts {
        QString creadoPor;  // the main responsible's name
        QString estado;     // the status's text
    };
    // Reads them for the notice `notifId` in status `status`, on the worker.
    static Texts readTexts(const std::string& notifId, const std::string& status);

private:
    std::shared_ptr<SUP_MIRVONOTIFICATION> aviso_;
    ScreenModel<Texts> texts_;
};
