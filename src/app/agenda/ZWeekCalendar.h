#pragma once
// "Mi Agenda": one working week at a time with its header (week number, dates, day strip, pending count,
// accompaniment marks) over a planner built anew for every week. The week and the pending list are read off
// the main thread as plain data, the latest read asked for winning, and again when a synchronization ends, which
// brings the week's planner up to date in place; the pending list reaches the planner on the main thread once it
// exists.
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>

#include "app/agenda/AgendaLayout.h"
#include "app/agenda/PlannerStore.h"
#include "app/agenda/ZAccionesActividad.h"
#include "app/agenda/ZDropCalendarDelegate.h"
#include "app/common/AwaitedTap.h"
#include "app/common/ScreenModel.h"
#include "app/shell/ZActivityRef.h"
#include "app/shell/ZCreacionActividadDelegado.h"
#include "app/shell/ZWeekProtocol.h"
#include "foundation/ObserverToken.h"
#include "kit/controller/ViewController.h"

#include <QPointer>

#include <optional>
#include <vector>

class ZDropCalendar;
class ZPopOverPendientes;
class QLabel;
namespace kit {
class Button;
class PopoverController;
class SplitViewController;
class SwipeGestureRecognizer;
}  // namespace kit

class ZWeekCalendar : public kit::ViewController,
                      public ZDropCalendarDelegate,
                      public ZAccionesActividadDelegado,
                      public ZCreacionActividadDelegado {
    Q_OBJECT
public:
    static constexpr int kPlannerTag = 1015;
    static inline const QString kSavedDate = QStringLiteral("savedDate");
    static inline const QString kNoDate = QStringLiteral("NODATE");
    static inline const QString kNuevaActividad = QStringLiteral("Nueva Actividad");
    static inline const QString kDescargarPdV = QStringLiteral("Debes descargar el detalle del PdV");
    static inline const QString kPdvNoDisponible = QStringLiteral("El PdV seleccionado no está disponible");
    static inline const QString kDistribuidorAusente =
        QStringLiteral("No se puede mostrar el detalle del distribuidor. El Distribuidor no se encuentra en el dispositivo");

    ZWeekCalendar(kit::SplitViewController* tempController, ZWeekProtocol* delegate, QObject* parent = nullptr);
    ~ZWeekCalendar() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Laid out for the way the tablet was held when the agenda was made; a later turn shows that layout.
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation o) const override {
        return kit::isPortrait(o) == upright_;
    }

    void nextWeekAction();
    void backWeekAction();
    void dismissView();
    void addLockersToViews();
    void removeLockersFromViews();
    // "Nueva Actividad": the creation form in a popover over the button; the week is read again after a creation.
    void showPopForNewActivity();
    kit::Button* newActivityButton() const { return newActivity_; }
    void createActivity() { createActInBackground(); }
    // Hands the pending changes of activities and marketing objects to the back end and starts the
    // synchronizations they need, off the main thread. Nothing calls it while the agenda closes.
    void sendInBackground();
    // The same work on the calling thread.
    static void enviarPendientes();
    static void lanzarSincronizacion();
    static void lanzarSincronizacionCMKT();

    // State, for the screen's own use and tests.
    ZDropCalendar* dropTable() const { return dropTable_.data(); }
    bool estaCargando() const { return estaCargando_; }
    // No read of the week, of the pending list or of the planner's locks is on its way.
    bool settled() const;
    const mobile::Date& lwDay() const { return lwDay_; }
    int currentWeek() const { return currentWeek_; }
    QString titleText() const;
    QStringList dayTexts() const;
    QString pendientesText() const;
    int markCount() const;

    // ZDropCalendarDelegate
    void setPendientesText(const QString& text) override;
    void showPopOverControllerInPoint(const QPoint& point, const WeekEntry& entry, int tag) override;
    void showPopOverPendientesInPoint(const QPoint& point, const PendingItem& item, int tag) override;
    bool isNextAction() const override { return nextAction_; }
    void createCountLabels(long pending, long closed) override;
    void updateSrcData(const std::vector<PendingItem>& items) override;
    QWidget* getDelegateView() override { return view(); }

    // ZAccionesActividadDelegado: the block popover's actions.
    void navigateToActivity(const WeekEntry& entry, bool fromActivities) override;
    void deletePlanification(const WeekEntry& entry) override;
    void navigateToPDV(const WeekEntry& entry) override;
    void navigateToDIST(const WeekEntry& entry) override;
    void changeEnd(const WeekEntry& entry, const mobile::DateTime& end) override;

    // ZCreacionActividadDelegado: a new activity was written.
    void refrescoDatosActividad() override { createActInBackground(); }
    kit::PopoverController* pvc() const { return pvc_.get(); }
    ZAccionesActividad* blockPopover() const;
    ZPopOverPendientes* pendingPopover() const;

private:
    // The point of sale of `entry` opens in the menu column when its detail is on the device; otherwise the agenda says
    // it must be downloaded.
    void abrirPDV(const WeekEntry& entry, bool onDevice);
    void abrirDIST(const QString& number, bool onDevice);
    void abrirActividad(const WeekEntry& entry, const std::optional<ZActivityRef>& ref, bool fromActivities);
    // Runs what a jump from the block popover reads on the worker; its answer makes the jump.
    void leerAntesDeSaltar(const std::string& whose, std::function<std::function<void()>()> work);
    // One week as read: its blocks with the lookups they are drawn with.
    struct ReadWeek {
        PlannerWeek week;
        std::shared_ptr<const PlannerLookups> lookups = std::make_shared<PlannerLookups>();
    };

    void setInitialValues();
    void customizeHourTable(const mobile::Date& first, const mobile::Date& last);
    void tablaCargada(PlannerWeek week, std::shared_ptr<const PlannerLookups> lookups, const mobile::Date& first,
                      const mobile::Date& last);
    void weekShown();
    void createHeaderViewWithFirstDay(const mobile::Date& first);
    void pintarAcompa(const std::array<QString, 5>& dias);
    void srcDataArrived(std::vector<PendingItem> items);
    void loadPending();
    void createActInBackground();
    void reloadWeek();
    void dismissAgenda();

    QPointer<kit::SplitViewController> tempController_;
    kit::Weak<ZWeekProtocol> delegate_;
    QPointer<ZDropCalendar> dropTable_;
    QLabel* month_ = nullptr;
    QLabel* pendientes_ = nullptr;
    QWidget* strip_ = nullptr;
    QList<QLabel*> dayLabels_;
    QList<QWidget*> marks_;
    QWidget* cargando_ = nullptr;
    kit::Button* newActivity_ = nullptr;
    kit::SwipeGestureRecognizer* leftSwipe_ = nullptr;
    kit::SwipeGestureRecognizer* rightSwipe_ = nullptr;
    bool upright_ = false;
    AgendaLayout layout_ = AgendaLayout::forScreen(false);
    mobile::Date lwDay_;
    int currentWeek_ = 0;
    bool nextAction_ = false;
    bool estaCargando_ = false;
    AwaitedTap salto_;
    std::optional<std::vector<PendingItem>> srcData_;
    // The week asked for last, which the planner shows once read.
    mobile::Date weekFirst_;
    mobile::Date weekLast_;
    ScreenModel<ReadWeek> weekModel_;
    ScreenModel<std::vector<PendingItem>> pendingModel_;
    // Whether the creation form has a type to plan: "Nueva Actividad" shows only then.
    ScreenModel<bool> offersModel_;
    std::unique_ptr<kit::PopoverController> pvc_;
    int selectedTag_ = -1;
    foundation::ObserverToken startToken_;
    foundation::ObserverToken endToken_;
    foundation::ObserverToken refusedToken_;
    QStringList refusedPlans_;  // the back end's refusals of this synchronization, shown at its end
};
