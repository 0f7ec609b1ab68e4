#pragma once
// The screen of one activity in the detail column: its data, objectives, results and next visit as a grouped
// table, the three comments, and in its editable mode the next-visit date, the objective and result form,
// the evaluation survey and the closing. An open activity reads the device's A_ rows, a closed one its C_ rows.
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityCommentWriter.h"
#include "app/activity/ActivityFields.h"
#include "app/activity/ActivityHeader.h"
#include "app/activity/ZActivityFormDelegate.h"
#include "app/common/AppNotifications.h"
#include "app/common/ZPickerViewController.h"
#include "app/shell/ZActivityRef.h"
#include "app/shell/ZNavegacionAtras.h"
#include "foundation/ObserverToken.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewController.h"
#include "mobile/values/DateTime.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RootViewController;
class SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;
class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;
class SUP_MIRVOA_ACTVT_OBJECTIVES;
class SUP_MIRVOA_ACTVT_RESULTS;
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
    struct Row {
        std::string code;
        std::string group;
        std::optional<std::string> objType, objId;
    };

    static inline const QString& kExitApp = AppNotifications::kExitApp;
    static inline const QString kNotificationVerUltima = QStringLiteral("NotificationDetailFromVerUltimaActividad");
    static inline const QString kUltimaEvaluacion = QStringLiteral("Última evaluación");
    static inline const QString kEvaluar = QStringLiteral("Evaluar");
    static inline const QString kFinalizar = QStringLiteral("Finalizar");
    static inline const QString kDescargarDetalle = QStringLiteral("Debe descargar el detalle del PdV");
    static inline const QString kSeleccionarObjetivos = QStringLiteral("Seleccionar Objetivos");
    static inline const QString kSeleccionarResultados = QStringLiteral("Seleccionar Resultados");
    static inline const QString kAcciones = QStringLiteral("Acciones");

    // `type` 1 asks for the editable mode, granted when the activity may still be changed.
    ZActivityDetail(const ZActivityRef& activity, int type, QObject* parent = nullptr);
    ~ZActivityDetail() override;

    int type() const { return type_; }
    const ActivityFields& campos() const { return fields_; }
    bool tieneActividad() const { return open_ || closed_; }
    const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& actividadAbierta() const { return open_; }
    const std::vector<Row>& objetivos() const { return objetivos_; }
    const std::vector<Row>& resultados() const { return resultados_; }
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
    int cuantasFilas() const;
    // Hands over to the partner's detail; false (with an alert) when the partner is not on the device.
    bool navigateToPDV();
    void navigateBack() override;
    void cerrandoAplicacion();

    QString obtenerTituloDetalle() const;
    // The header's rows; reads the responsibles the values need.
    const std::vector<ActivityHeader::Field>& crearCamposCabecera();
    QString valorCabecera(int row);
    void crearListaObjetivos();
    void crearListaResultados();
    std::string getCommentForType(const std::string& tipo);
    void chequearComentarios();
    // "Finalizar": the closing test, its alerts, the survey when one is due, then the closing writes.
    void finalizarDesdeDetalle();
    bool isPendingCreated() const;
    // The closing test; the quota message when the quota check failed.
    struct Finalize {
        bool ok = false;
        std::optional<QString> cuotaError;
    };
    Finalize canFinalize();
    QString errorFinalize(const std::optional<QString>& given);
    // The guarded closing; its failure is shown.
    void finalizeActivityInBackGround();
    bool tieneCuota();

    // --- survey and the back end's pages ---
    std::optional<std::string> hayEncuesta(const std::string& pdvKey) const;
    // The closing's survey: the one to answer before closing, or none.
    std::optional<std::string> encuestaAntesDeCerrar();
    void realizarEncuesta();
    // Opens the survey screen; `controller` is told to finish once a closing's survey is sent.
    kit::ViewController* mostrarEvaluacion(ZActivityRoot* controller, const std::string& survey, const std::string& activityID,
                                           bool desdeBotonEncuesta);
    using SurveyLines = std::vector<std::shared_ptr<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>>;
    void enviarEncuesta(const std::string& surveyId, const SurveyLines& answers);
    void enviarEncuestaSinFinalizarActividad(const std::string& surveyId, const SurveyLines& answers);
    // Queues and submits the answers; false (reported, the done mark taken off) when that failed.
    bool crearRespuestasEncuesta(const std::string& surveyId, const SurveyLines& answers);
    kit::ViewController* verUltimaEvaluacion();
    kit::ViewController* mostrarAccionesOnline();

    // --- objective and result form ---
    bool tieneObjetivos() const;
    bool tieneResultados() const;
    bool mostrarAcciones() const;
    bool checkIfNeedPopUp(int index) const;
    ZActivityForm* actionInsertObj();
    ZActivityForm* actionInsertResu();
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
    bool esVisitaAM() const;
    QString textoCodigo(const Row& row, bool objective) const;
    kit::TextView* crearTexto(const std::string& tipo, const std::string& text);
    void colocarBotones();
    ZActivityForm* abrirFormulario(bool forObj);
    kit::ViewController* abrirPagina(int tipo);
    void alerta(const QString& title, const QString& message) const;

    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> open_;
    std::shared_ptr<SUP_MIRVOACTVT_CLOSED> closed_;
    int type_ = 0;
    bool fromHistory_ = false;
    bool finalizarPropio_ = false;
    bool toPdV_ = false;
    bool fromVerUltimaEvaluacion_ = false;
    bool showingForm_ = false;
    QPointer<RootViewController> navigateDelegate_;
    QPointer<ZActivityRoot> rootDelegate_;
    QPointer<ZActivityRoot> controlNavegacion_;
    foundation::ObserverToken exitApp_;
    std::vector<std::shared_ptr<SUP_MIRVOA_ACTVT_OBJECTIVES>> objetivosA_;
    std::vector<std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>> resultadosA_;
    std::vector<Row> objetivos_;
    std::vector<Row> resultados_;
    ActivityFields fields_;
    std::vector<ActivityHeader::Field> camposCabecera_;
    std::vector<ResponsibleName> responsables_;
    std::string commentObjec_, commentResult_, commentNext_;
    std::optional<mobile::DateTime> nextVisitDate_;
    std::unique_ptr<ActivityCommentWriter> writer_;
    QPointer<kit::TextView> coTextView_, crTextView_, nvTextView_;
    QPointer<kit::PopoverController> popover_;
};
