#pragma once
// The segmentation panel of a point of sale: establishment type, image level, O/P/B and banner, and its
// seasonality, drawn from a model read off the main thread. Rows 0 and 1 show and change the back-end client's
// records when the client-record rule holds (written at the moment of the choice); the main-package values and
// the seasonality are the panel's choices, kept beside the model, and written when the panel is left. Every write
// goes on the point of sale's write lane as plain values; one that fails is told.
#include "app/common/ScreenModel.h"
#include "app/common/ZCustoSelect.h"
#include "app/common/ZPickerViewController.h"
#include "app/segmentation/NivelImagen.h"
#include "app/segmentation/PVSegmSimulation.h"
#include "app/segmentation/SegmentationModel.h"
#include "app/segmentation/SegmentationStore.h"
#include "app/segmentation/TipoEstablecimiento.h"
#include "app/segmentation/ZCustoSelectTemporalidad.h"
#include "app/segmentation/ZSegmentacionRules.h"
#include "app/shell/ZPDVGeneric.h"
#include "foundation/ObserverToken.h"
#include "kit/controls/Button.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZSegmentacion : public ZPDVGeneric,
                      public ZCustoSelectProtocol,
                      public TipoEstablecimientoProtocol,
                      public NivelImagenProtocol,
                      public ZCustoSelectTemporalidadProtocol,
                      public PVSegmSimulationProtocol,
                      public ZPickerViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Segmentación");
    static inline const QString kSegmentador = QStringLiteral("Segmentador");
    static inline const QString kTemporalidad = QStringLiteral("Temporalidad");
    static inline const QString kTipoEstab = QStringLiteral("ZGC_TIPOESTAB");
    static inline const QString kNivelImg = QStringLiteral("ZGC_SGNIVELIMG");
    static inline const QString kOPB = QStringLiteral("ZGC_OPB");
    static inline const QString kTematico = QStringLiteral("ZGC_TIPO_TEMATICO");
    static inline const QString kAviso = QStringLiteral("Aviso");
    static inline const QString kAvisoFechas =
        QStringLiteral("Debe indicar las fechas de inicio y fin de cierre para PdV con temporalidad.");
    static inline const QString kImagenRechazada = QStringLiteral("No se ha podido guardar el nivel de imagen del cliente.");
    static inline const QString kTipoRechazado =
        QStringLiteral("No se ha podido guardar el tipo de establecimiento del cliente.");
    using Field = SegmentationModel::Field;
    // The segmentation fields, then the seasonality.
    enum class Seccion { GruposFijos, Temporalidad };
    static constexpr std::array kSecciones{Seccion::GruposFijos, Seccion::Temporalidad};
    static constexpr std::array kCampos{Field::TipoEstablecimiento, Field::Imagen, Field::OPB, Field::Ensena};
    enum class FilaTemporalidad { Temporalidad, FechaInicio, FechaFin, Tipo };
    static constexpr std::array kFilasTemporalidad{FilaTemporalidad::Temporalidad, FilaTemporalidad::FechaInicio,
                                                   FilaTemporalidad::FechaFin, FilaTemporalidad::Tipo};
    // The row at an index path: a segmentation field, or a row of the seasonality.
    static std::optional<Field> campoEn(const kit::IndexPath& indexPath);
    static std::optional<FilaTemporalidad> filaTemporalidadEn(const kit::IndexPath& indexPath);
    static constexpr int kAltoFila = 40;

    ZSegmentacion(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);
    ~ZSegmentacion() override;

    std::optional<QString> obtenerClavePdv() const;
    QString obtenerFrente() const;
    ZSegmentacionRules::Contexto contexto() const;

    QString obtenerCampoPara(const kit::IndexPath& indexPath) const;
    QString obtenerNombreCampoPara(const kit::IndexPath& indexPath) const;
    QString obtenerValorCampoFijoPara(const kit::IndexPath& indexPath);
    std::vector<ZCustoValue> valoresCampoPara(const kit::IndexPath& indexPath) const;
    bool tieneAutorizacionParaCampo(const QString& campo) const;
    bool debeMostrarSegmentador() const { return ZSegmentacionRules::mostrarSegmentador(contexto()); }

    void customSelectedItem(const ZCustoValue& item) override;
    void setTypeSeg(const std::optional<QString>& tipo, const std::optional<QString>& imagen) override;
    // "Segmentador": the establishment-type simulator, presented over the panel.
    void mostrarSegmentador();
    PVSegmSimulation* segmentador() const { return segmentador_; }
    kit::Button* botonSegmentador() const { return botonSegmentador_; }
    void modificarTipoEstablecimiento(const QString& codigo);
    void modificarImagen(const QString& codigo);
    void actualizarSegmentacion();

    // The seasonality section.
    bool puedeCambiarTemporalidad() const { return ZSegmentacionRules::puedeCambiarTemporalidad(contexto()); }
    void cambioSeleccion(bool on);
    void changeDate(const QDateTime& date) override;
    void cleanFechaIniTemp();
    void cleanFechaFinTemp();
    void showPopOverForIndexPath(const kit::IndexPath& indexPath);
    void tratarOtrosDatos();
    static QDateTime fechaDesdeTexto(const QString& text);
    const std::optional<QString>& temporalidad() const { return temporalidad_; }
    const std::optional<QString>& fechaIniTemp() const { return fechaIniTemp_; }
    const std::optional<QString>& fechaFinTemp() const { return fechaFinTemp_; }
    const std::optional<QString>& tipoTemporalidad() const { return tipoTemporalidad_; }
    // "EXITAPP": the edits are written; the panel has not left, so nothing else of leaving runs.
    void cerrandoAplicacion();
    void changeSuccessNC();
    // A refused client value is taken back by the replay: the table shows it again and the user is told.
    void changeFailureNC(const QVariantMap& info = {});
    // What the user is told of a refused change of a class; nothing for the classes the panel does not write.
    static std::optional<QString> textoRechazo(const QString& className, const QString& error);

    // What the panel draws, read again when it appears and after every client record it writes; the latest read
    // asked for wins, and the choices not yet written are kept beside it.
    void load();
    void showModel(SegmentationModel model);
    bool loaded() const { return loaded_; }
    const SegmentationModel& model() const { return model_; }
    kit::PopoverController* contenedor() const { return contenedor_.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    int heightForFooterInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // `fallo`: what the user is told when the record cannot be written.
    void escribirCliente(std::function<void(const SegmentationStore::Client&)> escribir, const QString& fallo);
    void asignarAtributo(const ZCustoValue& valor);
    kit::TableViewCell* celdaParaGruposFijos(const kit::IndexPath& indexPath);
    kit::TableViewCell* celdaTemporalidad(const kit::IndexPath& indexPath);
    void mostrarSelector(kit::ViewController* picker, int items, const kit::IndexPath& indexPath);
    void cerrarSelector();
    void observar();
    void dejarDeObservar();
    void escribir();
    // The working start or end date of the closing, else the stored one; empty when there is none.
    QString textoFecha(FilaTemporalidad fila);
    QString fechaTrabajo(FilaTemporalidad fila) const;
    void cambiarFecha(FilaTemporalidad fila, const QString& text);
    std::optional<QString>& fechaEditada(FilaTemporalidad fila);

    QString clave_;
    SegmentationModel model_;
    bool loaded_ = false;
    ScreenModel<SegmentationModel> reader_{this, "de la segmentación", ReadFailure::shown()};
    // The segmentation values chosen and not yet written, by field.
    std::map<SegmentationModel::Field, ZCustoValue> atributos_;
    std::unique_ptr<kit::PopoverController> contenedor_;
    std::vector<foundation::ObserverToken> observadores_;
    std::optional<QString> temporalidad_, oldTemporalidad_, fechaIniTemp_, fechaFinTemp_, tipoTemporalidad_;
    bool tipoTempChanged_ = false;
    bool reload_ = false;
    bool showAvisoTemp_ = true;
    std::optional<kit::IndexPath> selectedPath_;
    QPointer<PVSegmSimulation> segmentador_;
    QPointer<kit::Button> botonSegmentador_;
};
