#pragma once
// The home page's alert summary: one section per priority with open alerts (critical, high, medium, low),
// each one row holding a strip of alert cards. A card opens the alert detail, a section header the expanded
// list of that priority; both report back through the summary to the home page.
#include "app/alerts/AlertArray.h"
#include "app/alerts/ZAlertDetailProtocol.h"
#include "app/alerts/ZAlertExpandListDelegate.h"
#include "app/alerts/selectionDelegate.h"
#include "app/common/ScreenModel.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/navigateMainTableProtocol.h"
#include "kit/table/TableViewController.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <map>
#include <memory>

class AlertCardFacts;
class MultipleListViewController;

// How many alerts of each priority are open, the first cards of each and what those cards show, read together off
// the main thread: a strip reads its further cards as they come into sight.
struct AlertSummaryModel {
    std::array<AlertArray, 4> arrays;
    std::array<int, 4> counts{};
    // Shared by the strips made from these arrays.
    std::shared_ptr<AlertCardFacts> facts;

    AlertSummaryModel();
    static AlertSummaryModel read();
};

class MainTableViewController : public kit::TableViewController,
                                public HomePaneList,
                                public selectionDelegate,
                                public ZAlertDetailProtocol,
                                public ZAlertExpandListDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderTagBase = 400000;

    explicit MainTableViewController(navigateMainTableProtocol* delegate = nullptr,
                                     kit::TableViewStyle style = kit::TableViewStyle::Plain, QObject* parent = nullptr);

    void setDelegate(navigateMainTableProtocol* delegate) { delegate_ = delegate; }
    // Asks for the alerts again; the summary draws them when they are read.
    void createArrays();
    bool loaded() const { return model_.shown(); }
    void updateAlertList();
    int getCurrentSections();
    const QStringList& existence() const { return existence_; }
    QString titleForSection(int section);
    AlertArray datosParaSeccion(int section) const;
    const AlertArray& alerts(int priorityNumber) const { return arrays().at(static_cast<std::size_t>(priorityNumber)); }
    MultipleListViewController* stripOfSection(int section) const;
    void tapInSection(int section);
    static void cleanArrayFromClosed(mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>& array);

    // HomePaneList
    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override;
    void refrescarDatos() override { updateAlertList(); }

    // selectionDelegate
    void showDetailForPath(const kit::IndexPath& path) override;
    // ZAlertDetailProtocol and ZAlertExpandListDelegate
    void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) override;
    void updateForFinalize() override;
    void updateList() override { updateForFinalize(); }

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    MultipleListViewController* createTableForIndexPath(const kit::IndexPath& path, const QRect& frame);
    const std::array<AlertArray, 4>& arrays() const { return model_.model().arrays; }

    kit::Weak<navigateMainTableProtocol> delegate_;
    ScreenModel<AlertSummaryModel> model_;
    QStringList existence_;
    std::map<int, QPointer<MultipleListViewController>> controllers_;
};
