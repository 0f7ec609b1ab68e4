#pragma once
// The month table of the distributor profit-and-loss dashboard: the title of its month, the column headers and
// one row per stored concept line with nine figures, the subtotals emphasised. It loads its lines behind the
// dashboard's overlay each time it is shown, and gives the dashboard its title. The year-to-date table is the
// same table over the year-to-date lines.
// The meta-object compiler cannot read the standard library headers the exact decimals bring in.
#ifndef Q_MOC_RUN
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#endif
#include "app/common/ScreenModel.h"
#include "kit/controller/ViewController.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <vector>

namespace kit {
class Label;
class TableView;
}  // namespace kit

class CuadroMandoViewController;

class DISTCuentaResultadoView : public kit::ViewController,
                                public kit::TableViewDataSource,
                                public kit::KeyedDataSource,
                                public kit::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;

    DISTCuentaResultadoView(const QString& coddistrib, const QString& codigmes, QObject* parent = nullptr);
    ~DISTCuentaResultadoView() override;

    QString coddistrib() const { return coddistrib_; }
    QString codigmes() const { return codigmes_; }
    // The dashboard that owns the table: its overlay, its title and its "closeModal".
    void setDashboard(CuadroMandoViewController* dashboard) { dashboard_ = dashboard; }
    virtual bool yearToDate() const { return false; }

    QString titleText() const;
    const std::vector<DISTCuentaResultadoRules::Row>& rows() const { return load_.model().rows; }
    kit::TableView* table() const { return table_; }
    // Starts a load: the distributor's name for the dashboard's title and the lines of the month.
    void load();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return kRowHeight; }

protected:
    void loadView() override;

private:
    // What one read gives: the dashboard's title and the month's lines.
    struct Lines {
        QString title;
        std::vector<DISTCuentaResultadoRules::Row> rows;
    };

    QString coddistrib_;
    QString codigmes_;
    QPointer<CuadroMandoViewController> dashboard_;
    QPointer<kit::Label> titulo_;
    QPointer<kit::TableView> table_;
    ScreenModel<Lines> load_;
};

// The year-to-date table: the lines accumulated up to its month, titled with that month's year.
class DISTCuentaResultadoACCUMView : public DISTCuentaResultadoView {
    Q_OBJECT
public:
    using DISTCuentaResultadoView::DISTCuentaResultadoView;
    bool yearToDate() const override { return true; }
};
