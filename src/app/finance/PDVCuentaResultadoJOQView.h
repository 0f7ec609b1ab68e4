#pragma once
// The month table of a point of sale's profit and loss: the period's title, the column headings and one line per
// stored concept (subtotals emphasised), with the tab bar that leaves for the point of sale's other areas and
// the sales jump menu. Each appearance reads its lines off the main thread behind an overlay, and a synchronization
// of the main package that ends reads them again. The year-to-date table is the same table over the year-to-date
// lines, titled with its own month's year.
#ifndef Q_MOC_RUN
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#endif
#include "app/common/ScreenModel.h"
#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "app/finance/PDVCuentaResultadoJOQViewDelegate.h"

#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <vector>

namespace kit {
class Button;
class Label;
class PopoverController;
class TableView;
}  // namespace kit

class LoadingScreenViewController;

class PDVCuentaResultadoJOQView : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public InformacionDeVentasDelegate {
    Q_OBJECT
public:
    PDVCuentaResultadoJOQView(const QString& idPdV, const QString& codigmes, QObject* parent = nullptr);
    ~PDVCuentaResultadoJOQView() override;

    virtual bool yearToDate() const { return false; }
    PDVCuentaResultadoJOQViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PDVCuentaResultadoJOQViewDelegate* delegate) { delegate_ = delegate; }
    QString idPdV() const { return idPdV_; }
    QString codigmes() const { return codigmes_; }

    kit::TableView* tableDistCuentaRes();
    kit::Label* titulo();
    kit::Button* tabButton(int tag);
    const std::vector<DISTCuentaResultadoRules::Row>& rows() const { return load_.model().rows; }
    bool loading() const;
    kit::PopoverController* popoverControl() const { return popoverControl_; }

    // The tab buttons by tag: 0 general information, 2 activities, 3 special agreements, 5 installed base.
    void llamarAlDelegado(int tag);
    // The sales jump menu at the button.
    void metodoDelegadoCondiciones(kit::Button* sender);
    void selectedOption(int option) override;
    void closeModal();

    void viewDidAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override;

protected:
    void loadView() override;

private:
    void getDistCuentaResData();
    void showOverlay(bool shown);

    // What one read gives: the dashboard's title and the period's lines.
    struct Lines {
        QString title;
        std::vector<DISTCuentaResultadoRules::Row> rows;
    };

    QString idPdV_;
    QString codigmes_;
    kit::Weak<PDVCuentaResultadoJOQViewDelegate> delegate_;
    QPointer<kit::TableView> table_;
    QPointer<kit::Label> titulo_;
    QPointer<LoadingScreenViewController> loadingView_;
    QPointer<kit::PopoverController> popoverControl_;
    ScreenModel<Lines> load_;
};

class PDVCuentaResultadoJOQACCUMView : public PDVCuentaResultadoJOQView {
    Q_OBJECT
public:
    using PDVCuentaResultadoJOQView::PDVCuentaResultadoJOQView;
    bool yearToDate() const override { return true; }
};
