#pragma once
// All open alerts of one priority as a vertical list on a form sheet, opened from a section header of the
// alert summary. A row opens the alert detail; after a closing the closed alerts leave the (shared) array
// and the summary is asked to have the home page rebuilt.
#include "app/alerts/AlertArray.h"
#include "app/alerts/AlertExpandListModel.h"
#include "app/alerts/ZAlertDetailProtocol.h"
#include "app/alerts/ZAlertExpandListDelegate.h"
#include "app/common/ScreenModel.h"
#include "app/shell/navigateMainTableProtocol.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <functional>

class ZAlertExpandList : public kit::ViewController,
                         public kit::TableViewDataSource,
                         public kit::TableViewDelegate,
                         public ZAlertDetailProtocol,
                         public kit::KeyedDataSource {
    Q_OBJECT
public:
    // With a PRIORITY value the list shows every open alert of that priority, `alerts` being the first of them
    // (a summary's strip); without, exactly `alerts`.
    explicit ZAlertExpandList(AlertArray alerts, std::string priority = {}, QObject* parent = nullptr);

    void setDelegate(ZAlertExpandListDelegate* delegate) { delegate_ = delegate; }
    // The home page, reached directly once the summary that opened the list has been rebuilt.
    void setHome(navigateMainTableProtocol* home) { home_ = home; }
    const AlertArray& alerts() const { return alerts_; }
    kit::TableView* containerView() const { return containerView_; }
    QString barTitle() const;
    void backAction();
    // The rows are read (and drawn).
    bool loaded() const { return model_.shown(); }

    void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) override;
    void updateForFinalize() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void createBarButtons();
    // Reads the list's alerts anew with what their rows show.
    void readRows();
    // Drops the alerts the last read found closed from the shared array, in place.
    void dropClosed(const AlertExpandListModel& model);

    AlertArray alerts_;
    std::string priority_;
    kit::Weak<ZAlertExpandListDelegate> delegate_;
    kit::Weak<navigateMainTableProtocol> home_;
    QPointer<kit::TableView> containerView_;
    QPointer<QWidget> barHolder_;
    ScreenModel<AlertExpandListModel> model_;
    // Told once, after the read that follows a closing has dropped the closed alerts.
    std::function<void()> afterRead_;
};
