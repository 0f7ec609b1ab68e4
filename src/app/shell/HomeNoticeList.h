#pragma once
// The home page's notice list: every notice but the hidden ones, oldest first; the unread ones stand out and
// are what the tab's badge counts.
#include "SUP_MIRVONOTIFICATION.h"
#include "app/shell/HomePaneList.h"
#include "kit/table/TableViewController.h"

class HomeNoticeList : public kit::TableViewController, public HomePaneList {
    Q_OBJECT
public:
    static inline const QString kHidden = QStringLiteral("E0010");

    explicit HomeNoticeList(QObject* parent = nullptr);

    const mobile::ObjectList<SUP_MIRVONOTIFICATION>& avisos() const { return avisos_; }

    kit::ViewController* viewController() override { return this; }
    // The unread notices.
    int contadorElementos() override;
    void refrescarDatos() override;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void load();

    mobile::ObjectList<SUP_MIRVONOTIFICATION> avisos_;
};
