#pragma once
// The sheet in which the representative chooses an open activity's objectives ("Objetivos": the type's
// objectives by category, ticked and unticked) or records its results ("Resultados": each tap adds a result
// line to the chosen-results table beside, which can also delete lines). Objective changes and new results
// are kept until the sheet goes and then queued on a background thread under an overlay; result deletions
// are applied at once. It carries the action and activation proposal of the results as well. The type's value list
// is read again at the end of each synchronization of the device's package, in place: ticks and scroll place stay by
// value, and a value the synchronization took away leaves the list with what was ticked on it and not yet written.
#include "app/activity/ActivityFormRules.h"
#include "app/activity/ActivityFormStore.h"
#include "app/activity/ZActivityFormDelegate.h"
#include "app/activity/ZResultContainer.h"
#include "app/common/AskedDeletion.h"
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/Lists.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOA_ACTVT_OBJECTIVES;
class SUP_MIRVOA_ACTVT_RESULTS;
class ZUIButton;
namespace kit {
class ScrollView;
class TableView;
class NavigationItem;
}  // namespace kit

class ZActivityForm : public kit::ViewController,
                      public kit::TableViewDataSource,
                      public kit::TableViewDelegate,
                      public ZResultContainerDelegate,
                      public kit::AlertViewDelegate,
                      public kit::KeyedDataSource {
    Q_OBJECT
public:
    using Objectives = mobile::ObjectList<SUP_MIRVOA_ACTVT_OBJECTIVES>;
    using Results = ZResultContainer::Results;

    static inline const QString kEliminar = QStringLiteral("Eliminar");
    static inline const QString kBorrarSeleccion = QStringLiteral("Borrar Selección");
    static inline const QString& kCancelar = ButtonTexts::kCancelar;
    static inline const QString kNoHayResultados = QStringLiteral("No hay resultados para eliminar");
    static inline const QString kSeEliminara = QStringLiteral("Se eliminará %1 resultado");
    static inline const QString kSeEliminaran = QStringLiteral("Se eliminarán %1 resultados");
    static inline const QString kPendienteServidor = QStringLiteral(
        "El elemento que desea borrar tiene una operación pendiente en el servidor, en estos momentos no puede modificarse");
    static inline const QString kObjetivoRetirado =
        QStringLiteral("El objetivo que había marcado ya no está en el dispositivo: la sincronización lo ha retirado.");
    static inline const QString kObjetivosRetirados =
        QStringLiteral("Los %1 objetivos que había marcado ya no están en el dispositivo: la sincronización los ha retirado.");

    // `values` is the type's objective or result value list; `existing` its current objectives (objectives
    // mode) or results (results mode); `lines` the activity's stored lines as read with them.
    ZActivityForm(const QString& title, std::vector<FormValueRow> values, bool forObj, Objectives objectives, Results results,
                  FormLines lines, std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt, QObject* parent = nullptr);
    ~ZActivityForm() override;

    void setDelegate(ZActivityFormDelegate* d) { delegate_ = d; }
    bool forObj() const { return forObj_; }
    // Where the results' column stands from its sideways place, for the window's orientation now.
    QPoint resultsShift() const;
    int resultsHeight() const;
    const std::vector<FormCategory>& categs() const { return categs_; }
    const QList<QPointer<kit::TableView>>& controllers() const { return controllers_; }
    ZResultContainer* containerTableView() const { return container_; }
    ZUIButton* deleteLine() const { return deleteLine_; }
    ZUIButton* cancelLine() const { return cancelLine_; }
    kit::NavigationItem* barraNavegacion() const { return barra_; }
    const Objectives& created() const { return createdObj_; }
    const Objectives& deleted() const { return deletedObj_; }
    const Results& createdResults() const { return createdRes_; }
    const std::vector<QuotaMovement>& controlCupo() const { return controlCupo_; }

    const std::vector<std::size_t>* getDataForTableView(kit::TableView* table) const;
    void cancelSelection();
    void deleteSelectedPath();
    void cancelDelete();
    void deleteSelected();
    // The write-back (objectives added then removed, or results added), run off the main thread as the form goes.
    static void escribir(bool forObj, const Objectives& created, const Objectives& deleted, const Results& results);

    // Whether a deletion or a take-back is on its way: taps wait for it, so that a new line is numbered after it.
    bool escribiendo() const { return escribiendo_ > 0; }

    // --- proposal ---
    // Reads the actions, their activations and quotas and the device's results off the main thread, then hands
    // `listo` the offer for a result of `code` and `group`, while the form exists.
    void crearListaAccionesParaResultado(const std::string& code, const std::string& group,
                                         std::function<void(const std::vector<FormOffer>&)> listo);
    const std::vector<FormOffer>& listadoAcciones() const { return listadoAcciones_; }
    void setResultadoSeleccionado(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& r) { resultadoSeleccionado_ = r; }
    // The choice of row `row` of the last offer links the waiting result.
    void accionSeleccionada(int row);

    void tipoResultadoSeleccionado(const std::shared_ptr<mobile::LocalEntity>&) override {}
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void createContainerView();
    void createTables();
    // The value list as a synchronization left it.
    void valoresLeidos(const std::vector<FormValueRow>& values);
    // Ticked now: stored on the activity and not unticked, or ticked in the form.
    bool chosen(const FormValueRow& row) const;
    void createEndContainerTableView();
    void createTitleBar();
    void createButtons();
    const FormValueRow* rowAt(kit::TableView* table, int row) const;
    std::string counterFor(const FormValueRow& row);
    // Runs `tap` now, or once the writes on their way have answered.
    void cuandoEscrito(std::function<void()> tap);
    // Writes on the form's lane, then takes the activity's lines it answers.
    void escribirYReleer(std::function<FormLines()> write);
    void lineasLeidas(std::optional<FormLines> lines);
    // The activity's lines as a synchronization left them.
    void lineasSincronizadas(const FormLines& lines);
    // The stored objectives as last read ticked, an untick kept on its objective while it is stored; the user hears
    // once of ticked objectives that went.
    void seguirObjetivos();
    // Every category table's marks as the form holds them.
    void marcarElegidos();
    void takeTexts(FormLines lines);
    // Hands the activity its list of the form's kind as last read, unless it has one: a line linked to the activity
    // joins that list, which is then already loaded.
    void handOverList();
    void addObjective(const FormValueRow& row);
    void deleteObject(const FormValueRow& row);
    void addResult(const FormValueRow& row);
    std::vector<FormLink> links(const Results& results) const;
    void refrescarVistaTablas();

    QString titleView_;
    std::vector<FormValueRow> values_;
    std::vector<FormCategory> categs_;
    bool forObj_ = true;
    Objectives existingObj_;
    std::shared_ptr<Results> existingRes_;
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt_;
    FormLines stored_;
    int escribiendo_ = 0;
    std::vector<std::function<void()>> enEspera_;
    Objectives createdObj_, deletedObj_;
    Results createdRes_;
    bool construct_ = false;
    bool written_ = false;
    kit::Weak<ZActivityFormDelegate> delegate_;
    QList<QPointer<kit::TableView>> controllers_;
    QPointer<ZResultContainer> container_;
    AskedDeletion asked_{QStringLiteral("resultado"), QStringLiteral("resultados")};
    QPointer<ZUIButton> deleteLine_, cancelLine_;
    kit::NavigationItem* barra_ = nullptr;
    QPointer<QWidget> box_;
    QPointer<kit::ScrollView> scroll_;
    std::vector<FormOffer> listadoAcciones_;
    std::vector<FormAction> acciones_;
    std::optional<std::string> codigoResultado_;
    std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS> resultadoSeleccionado_;
    std::vector<QuotaMovement> controlCupo_;
    ScreenModel<std::vector<FormValueRow>> valueList_{this, "de la lista de valores del formulario", ReadFailure::shown()};
    ScreenModel<FormLines> storedLines_{this, "de las líneas del formulario", ReadFailure::shown()};
    // A synchronization's lines that came while a deletion was on its way: read again once it has answered.
    bool releer_ = false;
};
