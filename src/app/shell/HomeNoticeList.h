#pragma once
// The home page's notice list: every notice but the hidden ones, oldest first; the unread ones stand out and
// are what the tab's badge counts.
#include "app/common/ScreenModel.h"
#include "app/shell/HomeListCells.h"
#include "app/shell/HomePaneList.h"
#include "kit/table/TableViewController.h"

#include <vector>

class HomeNoticeList : public kit::TableViewController, public HomePaneList {
    Q_OBJECT
public:
    static inline const QString kHidden = QStringLiteral("E0010");

    explicit HomeNoticeList(QObject* parent = nullptr);

    const std::vector<HomeListRow>& avisos() const { return model_.model(); }

    kit::ViewController* viewController() override { return this; }
    // The unread notices.
    int contadorElementos() override;
    void refrescarDatos() override { model_.load(&HomeNoticeList::read); }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    static std::vector<HomeListRow> read();

    ScreenModel<std::vector<HomeListRow>> model_{this, "de los avisos", ReadFailure::shown()};
};
