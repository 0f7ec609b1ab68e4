#pragma once
// The survey screen: the categories of a survey one below the other, each beside its yes/no questions with a
// "Si"/"No" switch. Opened by the activity detail (with its bar, "Finalizar" and maybe "Atrás") or embedded
// in a questionnaire task (no bar). It collects the answers; its host sends them.
#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/tasks/EncuestaContenido.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "app/tasks/ZEncuestaDelegate.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QHash>
#include <QPointer>

#include <optional>
#include <vector>

class DCRoundSwitch;
namespace kit {
class NavigationItem;
}  // namespace kit

class ZEncuesta : public kit::ViewController,
                  public kit::TableViewDataSource,
                  public kit::KeyedDataSource,
                  public kit::TableViewDelegate {
    Q_OBJECT
public:
    // Activity mode: the survey by its id, for the activity being evaluated.
    ZEncuesta(bool desdeActividad, const std::optional<QString>& survey, const std::optional<QString>& activityID,
              bool desdeBotonEncuesta, QObject* parent = nullptr);
    // By channel: the host sets the survey header before the view loads.
    ZEncuesta(bool desdeActividad, const std::optional<QString>& canal, QObject* parent = nullptr);

    static constexpr int kTagPreguntas = 9000;
    static inline const QString kEncuestaRetirada =
        QStringLiteral("La encuesta ya no está en el dispositivo: la sincronización la ha retirado.");
    static inline const QString kEncuestaIlegible =
        QStringLiteral("No se ha podido leer la encuesta. Vuelva a pulsar \"Finalizar\" en unos segundos.");

    bool desdeActividad() const { return desdeActividad_; }
    bool desdeBotonEncuesta() const { return desdeBotonEncuesta_; }
    bool finalizar() const { return finalizar_; }
    bool salirSinRealizar() const { return salirSinRealizar_; }
    // "Finalizar" was tapped while the survey was read: the sheet shows that it waits and finishes after the read.
    bool esperandoLectura() const { return espera_ && espera_->isAnimating(); }
    std::optional<QString> currentActivityID() const { return currentActivityID_; }
    std::optional<QString> canal() const { return canal_; }
    std::optional<QString> survey() const { return survey_; }

    const std::shared_ptr<SUP_CMKTEVAL_HEAD>& cuestionario() const { return cuestionario_; }
    void setCuestionario(const std::shared_ptr<SUP_CMKTEVAL_HEAD>& head) { cuestionario_ = head; }
    const mobile::ObjectList<SUP_CMKTEVAL_CAT>& categorias() const { return categorias_; }
    const std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>>& preguntas() const { return preguntas_; }
    // Whether the survey has been read since the view loaded.
    bool loaded() const { return modelo_.shown(); }
    // Whether a read of the survey has been shown, and its mandatory questions as the latest one found them (the
    // screen follows the synchronizations): none when they could not be read.
    bool leida() const { return modelo_.held(); }
    const std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>>& obligatorias() const { return modelo_.model().obligatorias; }
    // Nothing until the survey is read; then the answers the user chose, kept whether their rows are drawn or not.
    const std::optional<EncuestaRespuestas::Mapa>& respuestas() const { return respuestas_; }

    ZEncuestaDelegate* delegado() const { return delegado_.get(); }
    void setDelegado(ZEncuestaDelegate* delegado) { delegado_ = delegado; }

    kit::TableView* listadoCategorias() const { return listadoCategorias_; }
    kit::NavigationItem* navigation() const { return navigation_; }
    kit::NavigationBar* barra() const { return barra_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> obtenerPreguntas();
    void configurarVista();
    void crearBarraBotones(const QString& titulo);
    void finalizarActividad();
    void backAction();
    void cerrarPantalla();
    static QHash<QString, QColor> colorParaCategoria(int categoria);
    static void crearGradiente(QWidget* view, int categoria);
    void cambioSeleccion(DCRoundSwitch* interruptor);
    // Scrolls the question's category into view; nothing when the survey shown does not hold it.
    void mostrarPregunta(const SUP_CMKTEVAL_QU& pregunta);
    static QStringList calcularNumeroRespuestas(int n);

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    int heightForFooterInSection(kit::TableView* table, int section) override;
    QWidget* viewForFooterInSection(kit::TableView* table, int section) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void mostrar(const EncuestaContenido& contenido);
    // What a read brought is the survey shown, attribute by attribute.
    bool sameSurvey(const EncuestaContenido& contenido) const;
    void encuestaRetirada();
    void esperarLectura(bool esperar);
    kit::TableViewCell* celdaCategoriaEn(const kit::IndexPath& indexPath);
    kit::TableViewCell* celdaPreguntaEn(const kit::IndexPath& indexPath, kit::TableView* tabla);
    int categoriaDe(kit::TableView* table) const;
    // A category's cell kept across a synchronization takes the category's name and questions as they are now.
    void actualizarCeldaCategoria(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    void responder(const std::string& clave, bool si);

    bool desdeActividad_ = false;
    bool finalizar_ = false;
    bool desdeBotonEncuesta_ = false;
    bool salirSinRealizar_ = false;
    std::optional<QString> currentActivityID_;
    std::optional<QString> canal_;
    std::optional<QString> survey_;
    std::shared_ptr<SUP_CMKTEVAL_HEAD> cuestionario_;
    mobile::ObjectList<SUP_CMKTEVAL_CAT> categorias_;
    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> preguntas_;
    std::optional<EncuestaRespuestas::Mapa> respuestas_;
    kit::Weak<ZEncuestaDelegate> delegado_;
    QPointer<kit::TableView> listadoCategorias_;
    QPointer<kit::NavigationBar> barra_;
    QPointer<kit::ActivityIndicatorView> espera_;
    kit::NavigationItem* navigation_ = nullptr;
    RowOnDevice<> onDevice_;
    ScreenModel<EncuestaContenido> modelo_{this, "de la encuesta", ReadFailure::shown()};
};
