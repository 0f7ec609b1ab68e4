#pragma once
// The small popover form in which the representative creates an activity: the type, for types that concern
// one the point of sale or distributor, then date and time, objectives and texts, and "Crear Actividad".
// Opened from the agenda (any type) or for a given business partner (the types that fit it).
#include "app/activity/ActivityCreationData.h"
#include "app/activity/ZSeleccionObjetivo.h"
#include "app/common/AwaitedTap.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ActivityCreationForm.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/SearchBar.h"
#include "kit/controls/TextField.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/DateTime.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
namespace mobile {
class Database;
}

class ZCreacionActividad : public kit::ViewController,
                           public ActivityCreationForm,
                           public ZSeleccionObjetivo,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public kit::SearchBarDelegate,
                           public kit::TextFieldDelegate,
                           public kit::AlertViewDelegate {
    Q_OBJECT
public:
    using Type = ActivityCreationData::Type;
    using Head = ActivityCreationData::Partner;
    using Objective = ActivityCreationData::Objective;

    // Agenda mode.
    explicit ZCreacionActividad(QObject* parent = nullptr);
    // Partner mode: role "P" a point of sale, "D" a distributor.
    static ZCreacionActividad* initConInterlocutor(const QString& partner, const QString& role, QObject* parent = nullptr);
    static ZCreacionActividad* initVistaIndirecto(const QString& partner, const QString& role, QObject* parent = nullptr);
    ~ZCreacionActividad() override;

    void setDelegado(ZCreacionActividadDelegado* delegado) override { delegado_ = delegado; }

    // --- state, for the opener and tests ---
    bool esDetalle() const { return mode_ != Mode::Agenda; }
    int pInterlocutor() const { return pInterlocutor_; }
    int altoVista() const { return altoVista_; }
    const std::vector<Type>& tiposActividad() const { return tipos_.model().types; }
    const std::vector<Head>& PDV() const { return pdv_; }
    const std::vector<Head>& DIST() const { return dist_; }
    const QStringList& camposOtrosDatos() const { return camposOtrosDatos_; }
    const std::optional<mobile::DateTime>& planificacion() const { return planificacion_; }
    const std::optional<Head>& cabeceraPdV() const { return cabeceraPdV_; }
    // Whether the types (and the partner the form is for) have been read.
    bool cargado() const { return tipos_.held(); }
    std::size_t objetivosElegidos() const { return listadoObjetivos_ ? listadoObjetivos_->size() : 0; }
    // From "Crear Actividad" until the partner's activities are checked and the writing has answered.
    bool creando() const { return creando_ || comprobacion_.awaited(); }
    kit::TableView* contenedorTipo() const { return contenedorTipo_; }
    kit::TableView* contenedorBP() const { return contenedorBP_; }
    // What the partner list says when it is empty; empty while it shows partners or is being read.
    QString avisoInterlocutores() const;
    kit::TableView* contenedor() const { return contenedor_; }
    kit::SearchBar* barraBusqueda() const { return searchBar_; }
    ZUIButton* crearActividad() const { return crearActividad_; }
    kit::DatePicker* tomaFechas() const { return tomaFechas_; }
    kit::TextField* campoTexto(const QString& row) const;

    // --- types and partners ---
    bool necesitaInterlocutor(const std::string& code);
    void buscandoInterlocutoresEnTabla(const QString& text);
    std::optional<std::string> obtenerNombreInterlocutor() const;
    std::optional<std::string> claveInterlocutor() const;

    // --- checks and creation ---
    void accionNuevaActividad();
    bool comprobarCampos() const;
    bool comprobarFinSemana() const;
    void mostrarFormularioObjetivos();
    void addObjetivo(const Objective& objetivo) override;
    void removeObjetivo(const Objective& objetivo) override;
    bool estaSeleccionado(const Objective& objetivo) override;

    // --- screen ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void textDidChange(kit::SearchBar* bar, const QString& text) override;
    bool shouldChangeCharactersInRange(kit::TextField* field, kit::TextRange range, const QString& text) override;
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

private:
    enum class Mode { Agenda, Partner, Indirect };
    ZCreacionActividad(Mode mode, const QString& partner, const QString& role, QObject* parent);

    std::optional<std::string> tipoElegido() const;
    void setSize(int height);
    void crearContenedorTipo();
    void crearContenedorBP();
    void crearContenedor();
    void crearBotonNuevaActividad();
    kit::TextField* crearCampo(const QString& row);
    // Reads what the form offers, then lays it out.
    void cargarTipos();
    void mostrarTipos();
    void cargarCandidatos(const std::string& code);
    void mostrarCandidatos(std::vector<Head> candidatos);
    void seleccionTablaTipo(const kit::IndexPath& indexPath);
    void seleccionTablaBP(const kit::IndexPath& indexPath);
    void seleccionarTablaRestoDatos(const kit::IndexPath& indexPath);
    void seleccionarBPAnimado();
    void reSeleccionarBPAnimado();
    void mostrarContenedorRestoDatosAnimado();
    void ocultarContenedorRestoDatosAnimado();
    void mostrarDatePickerAnimado();
    void ocultarDatePickerAnimado();
    void recolocarBotonCrearActividad();
    void actividadesComprobadas(bool existe);
    void creacionActividad();
    void creacionTerminada(bool ok);
    void presentarObjetivos(std::vector<Objective> entries);
    bool partnerHeld() const;

    Mode mode_ = Mode::Agenda;
    int pInterlocutor_ = -1;
    int pTipoActividad_ = 0;
    int altoVista_ = 0;
    bool tipoSeleccionado_ = false;
    bool mostrandoTomaFechas_ = false;
    bool creando_ = false;
    AwaitedTap comprobacion_;      // the partner's open activities, before creating
    AwaitedTap lecturaObjetivos_;  // the type's objectives, before their sheet
    QStringList camposOtrosDatos_;
    // The full candidate lists with their folded names, and what the search shows of them.
    std::vector<Head> candidatos_;
    std::vector<QString> nombresPlegados_;
    bool candidatosLeidos_ = false;
    QPointer<QLabel> avisoBP_;
    void actualizarAvisoInterlocutores();
    std::vector<Head> pdv_;
    std::vector<Head> dist_;
    std::optional<std::vector<Objective>> listadoObjetivos_;
    // The partner the form was opened for, by key and role.
    std::string clavePedida_;
    QString rolPedido_;
    std::optional<Head> cabeceraPdV_;
    std::optional<Head> cabeceraDistHead_;
    std::optional<Head> cabeceraDist_;
    std::optional<mobile::DateTime> planificacion_;
    // The user picked the start; until then it is the next free step after the moment "Crear" is pressed.
    bool planificacionElegida_ = false;
    QString vDescripcion_, vCodigoPostal_, vDireccion_;
    std::optional<QString> vRazonSocial_;
    std::shared_ptr<mobile::Database> db_;
    kit::Weak<ZCreacionActividadDelegado> delegado_;
    struct TiposLeidos {
        std::optional<Head> partner;
        std::vector<Type> types;
    };
    ScreenModel<TiposLeidos> tipos_{this, "de la creación de actividades", ReadFailure::shown()};

    QPointer<kit::TableView> contenedorTipo_;
    QPointer<kit::TableView> contenedorBP_;
    QPointer<kit::TableView> contenedor_;
    QPointer<QWidget> cabeceraBP_;
    QPointer<kit::SearchBar> searchBar_;
    QPointer<ZUIButton> crearActividad_;
    QPointer<kit::DatePicker> tomaFechas_;
    QPointer<kit::TextField> tfDescripcion_, tfCodPostal_, tfDireccion_, tfRazonSocial_;
};
