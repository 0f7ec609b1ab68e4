#pragma once
// The screen of one activity in the detail column: its data, objectives, results and next visit as a grouped
// table, the three comments, and in its editable mode the next-visit date, the objective and result form,
// the evaluation survey and the closing. It draws its model, read off the main thread when it loads and again
// after each change and each synchronization of its packages: an open activity's A_ rows, a closed one's C_ rows,
// with the survey its "Evaluar" offers. An activity a synchronization took off the device says so and goes back.
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityCommentWriter.h"
#include "app/activity/ActivityDetailModel.h"
#include "app/activity/ActivityDetailStore.h"
#include "app/activity/ActivityFormStore.h"
#include "app/activity/ZActivityFormDelegate.h"
#include "app/common/AppNotifications.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZPickerViewController.h"
#include "app/shell/ZActivityRef.h"
#include "app/shell/ZNavegacionAtras.h"
#include "foundation/ObserverToken.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewController.h"
#include "mobile/values/DateTime.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RootViewController;
class SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;
class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;
class ZActivityForm;
class ZActivityRoot;
namespace kit {
class PopoverController;
}

class ZActivityDetail : public kit::TableViewController,
                        public ZPickerViewDelegate,
                        public ZActivityFormDelegate,
                        public ZNavegacionAtras {
    Q_OBJECT
public:
    using Row = ActivityDetailModel::Line;
    // What the screen lets the user do: look, or also set the next visit, choose objectives and results, comment
    // and close.
    enum class Mode { ReadOnly, Editable };
    // The table's sections, in order; the activity manager's visit has no next visit.
    enum class Section { Information, Objectives, Results, NextVisit };
    // The rows of the next visit's section.
    enum class NextVisitRow { Date, Comment };

    static inline const QString& kExitApp = AppNotifications::kExitApp;
    static inline const QString kNotificationVerUltima = QStringLiteral("NotificationDetailFromVerUltimaActividad");
    static inline const QString kUltimaEvaluacion = QStringLiteral("Última evaluación");
    static inline const QString kEvaluar = QStringLiteral("Evaluar");
    static inline const QString kFinalizar = QStringLiteral("Finalizar");
    static inline const QString kMenu = QStringLiteral("Menú");
    static inline const QString kDescargarDetalle = QStringLiteral("Debe descargar el detalle del PdV");
    static inline const QString kSeleccionarObjetivos = QStringLiteral("Seleccionar Objetivos");
    static inline const QString kSeleccionarResultados = QStringLiteral("Seleccionar Resultados");
    static inline const QString kAcciones = QStringLiteral("Acciones");
    static inline const QString kActividadRetirada =
        QStringLiteral("La actividad ya no está en el dispositivo: la sincronización la ha retirado.");

    // `type` 1 asks for the editable mode, granted when the activity may still be changed.
    ZActivityDetail(const ZActivityRef& activity, int type, QObject* parent = nullptr);
    ~ZActivityDetail() override;

    Mode mode() const { return mode_; }
    const ActivityDetailModel::Fields& campos() const { return model_.fields; }
    bool tieneActividad() const { return open_ || closed_; }
    const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& actividadAbierta() const { return open_; }
    const std::vector<Row>& objetivos() const { return model_.objectives; }
    const std::vector<Row>& resultados() const { return model_.results; }
    // Whether the model has been read since the screen was made.
    bool loaded() const { return loaded_; }
    const std::optional<mobile::DateTime>& nextVisitDate() const { return nextVisitDate_; }
    kit::TextView* textoComentario(const std::string& tipo) const;
    ActivityCommentWriter* escritor() const { return writer_.get(); }
    void setFromHistory(bool on);
    bool fromHistory() const { return fromHistory_; }
    bool showingForm() const { return showingForm_; }
    // Without a master column beside it the screen offers "Finalizar" itself.
    void setFinalizarPropio(bool on) { finalizarPropio_ = on; }
    void setNavigateDelegate(RootViewController* d);
    void setRootDelegate(ZActivityRoot* d);
    // How much of the activity menu applies: the way out alone, the partner's detail and the way out, or also
    // finishing the activity.
    enum class Menu { Salida, Partner, Completo };
    Menu menu() const;
    // Hands over to the partner's detail; false (with an alert) when the partner is not on the device, and false
    // without one before the detail's first read has answered. Both as the last read found them.
    bool navigateToPDV();
    // The activity as the last read found it, open or closed, for the shell to come back to.
    ZActivityRef shownRef() const;
    // The partner's point-of-sale head is marked deleted, as the last read found it.
    bool partnerHeadGone() const { return read_.model().partnerHeadGone; }
    void navigateBack() override;
    void cerrandoAplicacion();

    QString obtenerTituloDetalle() const { return model_.title; }
    // Reads the model again off the main thread and draws it when it comes.
    void load();
    void chequearComentarios();
    // "Finalizar": the closing test, its alerts, the survey when one is due, then the closing writes.
    void finalizarDesdeDetalle();
    // What the closing test finds of the stored activity as "Finalizar" is tapped.
    using Cierre = ClosingTest;
    // Reads the closing test off the main thread; `then` runs with it on the main thread while the detail lives.
    // From the tap until the closing ends (or an alert or the survey stops it) a second "Finalizar" does nothing.
    void leerCierre(std::function<void(const Cierre&)> then);
    // The guarded closing, written off the main thread; its failure is shown, whatever became of the screen, and
    // `after` runs on the main thread once it has ended, failed or not (at once without an open activity).
    void finalizeActivityInBackGround(std::function<void()> after = {});

    // --- survey and the back end's pages ---
    // The closing's survey: the one to answer before closing, or none. The survey comes with the detail's read.
    std::optional<std::string> encuestaAntesDeCerrar() const;
    void realizarEncuesta();
    // Opens the survey screen; `controller` is told to finish once a closing's survey is sent.
    kit::ViewController* mostrarEvaluacion(ZActivityRoot* controller, const std::string& survey, const std::string& activityID,
                                           bool desdeBotonEncuesta);
    using SurveyLines = std::vector<std::shared_ptr<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>>;
    void enviarEncuesta(const std::string& surveyId, const SurveyLines& answers);
    void enviarEncuestaSinFinalizarActividad(const std::string& surveyId, const SurveyLines& answers);
    // Queues and submits the answers off the main thread, then runs `written` while the screen exists; a failure
    // is reported and takes the done mark off, and `written` does not run.
    void crearRespuestasEncuesta(const std::string& surveyId, const SurveyLines& answers, std::function<void()> written);
    kit::ViewController* verUltimaEvaluacion();
    kit::ViewController* mostrarAccionesOnline();

    // --- objective and result form ---
    bool tieneObjetivos() const;
    bool tieneResultados() const;
    bool mostrarAcciones() const;
    bool checkIfNeedPopUp(int index) const;
    // The form opens once its value list and the activity's rows are read.
    void actionInsertObj();
    void actionInsertResu();
    void updateView() override;
    QWidget* getView() override;
    void changeDate(const QDateTime& date) override;
    void showPopOverForDate();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // What one read of the detail finds: the stored rows, what it draws, the survey "Evaluar" would open, whether
    // the user may still change the activity, and the partner's context the screen re-targets to when it shows.
    struct Read {
        ActivityDetailStore::Rows rows;
        ActivityDetailModel model;
        std::optional<std::string> survey;
        bool modifiable = false;
        PdVItemSeleccionado partner;
        // Whether "Detalle del PdV" may open the partner: it is on the device, its head is not being deleted.
        bool partnerOnDevice = false;
        bool partnerHeadGone = false;
    };
    // The partner's context of the last read becomes the point of sale in hand, and the bar follows it.
    void showPartner();
    void showRead(const Read& read);
    void activityGone();
    // The closing has been written (or failed): the screen shows the activity as it now is.
    void cierreTerminado(bool failed);
    // The open activity's stored row, as the read found it.
    void adoptStoredRow(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& stored);
    bool esVisitaAM() const;
    std::vector<Section> sections() const;
    std::optional<Section> sectionAt(int index) const;
    void showModel(ActivityDetailModel model);
    std::string& comment(ActivityDetailModel::Comment c) { return comments_[static_cast<int>(c)]; }
    kit::TextView* crearTexto(ActivityDetailModel::Comment c);
    void colocarBotones();
    void abrirFormulario(bool forObj);
    void presentarFormulario(bool forObj, std::vector<FormValueRow> values, ActivityDetailModel::EditableRows rows,
                             FormLines lines);
    kit::ViewController* abrirPagina(int tipo);
    void alerta(const QString& title, const QString& message) const;

    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> open_;
    std::shared_ptr<SUP_MIRVOACTVT_CLOSED> closed_;
    Mode mode_ = Mode::ReadOnly;
    bool editableAsked_ = false;  // granted by the first read that finds the activity may still be changed
    bool modifiable_ = false;     // as the last read found it
    bool fromHistory_ = false;
    bool finalizarPropio_ = false;
    bool toPdV_ = false;
    bool fromVerUltimaEvaluacion_ = false;
    bool showingForm_ = false;
    bool finalizando_ = false;  // a tap of "Finalizar" is answered: its test is read or its closing written
    QPointer<RootViewController> navigateDelegate_;
    QPointer<ZActivityRoot> rootDelegate_;
    QPointer<ZActivityRoot> controlNavegacion_;
    foundation::ObserverToken exitApp_;
    ActivityDetailModel model_;
    bool loaded_ = false;
    std::optional<std::string> survey_;
    bool stored_ = false;  // a read has found the activity's row
    RowOnDevice<> onDevice_;
    ScreenModel<Read> read_{this, "del detalle de la actividad", ReadFailure::shown()};
    // The comments as typed; read from the model once, then the user's.
    std::string comments_[3];
    std::optional<mobile::DateTime> nextVisitDate_;
    std::unique_ptr<ActivityCommentWriter> writer_;
    QPointer<kit::TextView> coTextView_, crTextView_, nvTextView_;
    QPointer<kit::PopoverController> popover_;
};
