#pragma once
// One open alert on a form sheet: its header on the left, its recorded results (action plans for an expiry
// alert) on the right, a title bar with the way to its business partner and to a new visit, and, for a
// representative allowed to work it, the buttons to record results, delete them and close the alert. Every
// change is recorded at once and submitted in the background when the sheet has gone. What it shows is read off
// the main thread, an open alert's again when a synchronization ends; an alert the run took away is said to be
// gone and the sheet closes.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/alerts/AlertDetailModel.h"
#include "app/alerts/ZAResultContainerDelegate.h"
#include "app/alerts/ZAlertDetailProtocol.h"
#include "app/alerts/ZHDetailProtocol.h"
#include "app/common/AskedDeletion.h"
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"

#include "app/alerts/ZAResultContainer.h"
#include "app/alerts/ZHDetail.h"
#include "app/alerts/ZHResultContainer.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/PopoverController.h"

#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class ZAlertDetail : public kit::ViewController,
                     public ZHDetailProtocol,
                     public ZAResultContainerDelegate,
                     public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kAALERT = QStringLiteral("activa");
    static inline const QString kCALERT = QStringLiteral("cerrada");
    // Told when a synchronization took the open alert off the device while its sheet was open.
    static inline const QString kAlertaRetirada =
        QStringLiteral("La alerta ya no está en el dispositivo: la sincronización la ha retirado.");

    ZAlertDetail(const std::string& aid, const QString& type, QObject* parent = nullptr);
    ~ZAlertDetail() override;

    void setDelegate(ZAlertDetailProtocol* delegate) { delegate_ = delegate; }
    const std::shared_ptr<SUP_MIRVOALERT_ACTIVE>& alert() const { return alert_; }
    bool permiso() const { return permiso_; }
    // What the sheet shows has been read.
    bool loaded() const { return stored_.shown(); }
    bool hideButton() const { return hideButton_; }
    void setHideButton(bool hide) { hideButton_ = hide; }
    ZHDetail* headerContainer() const { return headerContainer_; }
    ZHResultContainer* resultContainer() const { return resultContainer_; }
    ZAResultContainer* container() const { return container_; }
    ZUIButton* createLine() const { return createLine_; }
    ZUIButton* deleteLine() const { return deleteLine_; }
    ZUIButton* cancelLine() const { return cancelLine_; }
    ZUIButton* closeButton() const { return closeButton_; }
    kit::NavigationBar* navigationBar() const { return bar_; }
    QString barTitle() const { return title_; }
    QStringList toolbarTitles() const;

    // Title bar actions.
    void navigateToPdv();
    void agendarVisita(kit::BarButtonItem* item);
    void backAction();
    // Editing.
    void showViewForResult();
    void deleteItem();
    void cancelDelete();
    void deleteSelected();
    void finalizeAlert();

    // ZHDetailProtocol
    bool puedeEditar() override { return permiso_; }
    void createComment(const QString& text) override;
    void updateFechaCompromiso() override;
    bool esAlertaVencimiento() override { return esAlertaVencimiento_; }
    // ZAResultContainerDelegate
    void insertResult(const std::shared_ptr<SUP_MIRVOALERT_RESULT_CUST>& row) override;
    void deleteResult(const std::shared_ptr<SUP_MIRVOALERT_RESULT_CUST>& row) override;
    std::optional<std::string> obtenerTipoAlerta() override;
    // The delete confirmation.
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void show(const AlertDetailModel& model);
    void alertGone();

    void createResultTable();
    void createBarButtons();
    void createButtons();
    void closePicker();
    void sendInBackground();
    void resultsDeleted(const std::vector<std::int64_t>& gone);
    ZUIButton* flatButton(const QRect& frame, const QString& title, int border);

    std::string aid_;
    // The alert as stored with what the sheet shows of it, an open one's read again after each synchronization.
    ScreenModel<AlertDetailModel> stored_;
    bool found_ = false;
    RowOnDevice<std::string> onDevice_;
    QString type_;
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert_;
    mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS> commentLines_;
    std::shared_ptr<QStringList> picked_ = std::make_shared<QStringList>();
    // The codes of the results on their way to the store, and whether a close is.
    std::set<std::string> adding_;
    bool closing_ = false;
    // "Finalizar" was tapped while a picked result was still being written: the close follows that write.
    bool finalizeAfterAdding_ = false;
    bool hasResults_ = false;
    bool permiso_ = false;
    bool esAlertaVencimiento_ = false;
    bool navPdv_ = false;
    bool hideButton_ = false;
    bool built_ = false;
    QString title_;
    kit::Weak<ZAlertDetailProtocol> delegate_;
    QPointer<ZHDetail> headerContainer_;
    QPointer<ZHResultContainer> resultContainer_;
    QPointer<ZAResultContainer> container_;
    QPointer<ZUIButton> createLine_;
    QPointer<ZUIButton> deleteLine_;
    QPointer<ZUIButton> cancelLine_;
    QPointer<ZUIButton> closeButton_;
    QPointer<kit::NavigationBar> bar_;
    QPointer<QWidget> barHolder_;
    QList<QPointer<kit::BarButtonItem>> toolbarItems_;
    QPointer<kit::PopoverController> popoverController_;
    kit::AlertView confirmation_;
    AskedDeletion asked_{QStringLiteral("resultado"), QStringLiteral("resultados")};
};
