#pragma once
// The condition editor panel: composes one new line of a point of sale (container, segment, brand group, format,
// material, discount type with its dates, discount, units, comment), looks up the threshold that applies and tests
// the discount against it; or shows a stored line. It writes nothing: a composed line goes to its list. What it
// picks from is its model, read off the main thread when it opens and again after each synchronization of the main
// package: a stored line shows as it is stored now, a line being composed keeps its choices (under their names as now
// stored; one whose row is gone is dropped) and what is typed.
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "app/common/ZPickerViewController.h"
#include "app/commterms/CTEdicion.h"
#include "app/commterms/CTItemModel.h"
#include "app/commterms/ZCTContainerProtocol.h"
#include "app/commterms/ZCTItemProtocol.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QDateTime>
#include <QPointer>

#include <array>
#include <optional>

#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"

class ZCTItem : public kit::ViewController,
                public kit::TableViewDataSource,
                public kit::TableViewDelegate,
                public kit::TextFieldDelegate,
                public kit::TextViewDelegate,
                public ZCTContainerProtocol,
                public ZPickerViewDelegate {
    Q_OBJECT
public:
    static inline const QString kNuevo = QStringLiteral("Nuevo registro");
    static inline const QString kCondicion = QStringLiteral("Condición Comercial");
    static inline const QString kCrear = QStringLiteral("Crear");
    static inline const QString& kCancelar = ButtonTexts::kCancelar;
    static inline const QString kCerrar = QStringLiteral("Cerrar");
    static inline const QString kLimpiar = QStringLiteral("Limpiar");
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kFaltanCampos = QStringLiteral("Debe informar todos los campos");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    // The button bar's title while the lists are read, and after a read that failed (a tap on a list reads again).
    static inline const QString kCargando = QStringLiteral("Cargando...");
    static inline const QString kErrorLectura = QStringLiteral("Error de lectura");
    // The form's rows, in their order: the cascade of lists first, then the discount type's dates and the line's
    // figures.
    enum class Row {
        Envase,
        Segmento,
        Marca,
        Formato,
        Material,
        Tipo,
        FechaInicio,
        FechaFin,
        Descuento,
        Umbral,
        Politica,
        Unidades,
        Comentario
    };
    static constexpr std::array kRowOrder{Row::Envase,   Row::Segmento,    Row::Marca,     Row::Formato,   Row::Material,
                                          Row::Tipo,     Row::FechaInicio, Row::FechaFin,  Row::Descuento, Row::Umbral,
                                          Row::Politica, Row::Unidades,    Row::Comentario};
    static constexpr int kRows = static_cast<int>(kRowOrder.size());
    static std::optional<Row> rowAt(const kit::IndexPath& indexPath);
    static kit::IndexPath indexPathOf(Row row);
    // The list a row opens; none for the rows that take no pick.
    static std::optional<CTLista> listaDe(Row row);
    static Row filaDe(CTLista lista);
    // The panel's width: it fits the window's right edge after the list's "Política" column, which stays in view.
    static constexpr int kWidth = 394;
    static constexpr int kDescuentoTag = 100;
    static constexpr int kUnidadesTag = 101;

    // New-line mode.
    explicit ZCTItem(const QString& pdvKey, CTEdicion edicion = CTEdicion::build(), QObject* parent = nullptr);
    // View mode on the stored line `clave`, shown as `item` until the first read answers.
    ZCTItem(CTLinea item, std::int64_t clave, const QString& pdvKey, CTEdicion edicion = CTEdicion::build(),
            QObject* parent = nullptr);
    ~ZCTItem() override;

    void setDelegate(ZCTItemProtocol* delegate) { delegate_ = delegate; }
    bool historica() const { return item_.has_value(); }
    // The stored line looked at, as last read.
    const std::optional<CTLinea>& linea() const { return item_; }
    // A read has answered: the lists open at once.
    bool loaded() const { return leido_; }
    const CTItemModel& model() const { return model_.model(); }
    bool isReadOnly() const { return edicion_.soloLectura() || historica(); }
    bool mostrarFechaIni() const;
    bool mostrarFechaFin() const;

    // State, for the list and for tests.
    const QString& tEnvase() const { return tEnvase_; }
    const QString& segmento() const { return segmento_; }
    const QString& aMarca() const { return aMarca_; }
    const QString& formato() const { return formato_; }
    const QString& material() const { return material_; }
    const QString& tipo() const { return tipo_; }
    const std::optional<QDateTime>& fechaInicio() const { return fechaInicio_; }
    const std::optional<QDateTime>& fechaFin() const { return fechaFin_; }
    const std::optional<QString>& umbral() const { return umbral_; }
    const std::optional<QString>& estado() const { return estado_; }
    const std::optional<CTUmbral>& umbralObj() const { return umbralObj_; }
    kit::TextField* descuento() const { return descuento_; }
    kit::SegmentedControl* descuentoSc() const { return descuentoSc_; }
    kit::TextField* unidades() const { return unidades_; }
    kit::TextView* comentario() const { return comentario_; }
    kit::TableView* container() const { return container_; }
    kit::PopoverController* popOver() const { return popOver_; }
    kit::BarButtonItem* crearButton() const { return crear_; }
    kit::BarButtonItem* cancelarButton() const { return cancelar_; }
    kit::BarButtonItem* limpiarButton() const { return limpiar_; }
    // The button bar's item, whose title says while the model is read and when its read failed.
    kit::NavigationItem* bottomItem() const { return bottomItem_; }
    // The detail text a form row shows now, and whether its label is grey.
    QString detalle(Row row) const;
    bool etiquetaGris(Row row) const;

    // Buttons.
    void createItem();
    void cancel();
    void clearItem();

    void selectedObject(int entrada, CTLista tipo) override;
    void changeDate(const QDateTime& date) override;
    void segmentedControlIndexChanged();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    bool shouldChangeCharactersInRange(kit::TextField* field, kit::TextRange range, const QString& text) override;
    void textFieldDidEndEditing(kit::TextField* field) override;
    bool shouldChangeTextInRange(kit::TextView* view, kit::TextRange range, const QString& text) override;

protected:
    void loadView() override;

private:
    void read();
    void modelShown();
    // After a new read: each choice takes its row as it is stored now, or goes with it.
    void retomarElecciones();
    QString& nivelElegido(CTLista nivel);
    void soltarMaterial();
    void showReadState();
    int formHeight() const;
    void layoutPanel();
    // A list opens once the level above it is chosen.
    bool abre(CTLista tipo) const;
    QString etiqueta(Row row) const;
    void showPopOverForIndexPath(CTLista tipo);
    void showPopOverDateForIndexPath(Row row);
    void getUmbral();
    void calculaUmbral();
    void calculaEstado();
    std::optional<mobile::Decimal> umbralValor() const;
    // The threshold the line is judged against, as shown; nothing where none applies.
    std::optional<QString> umbralTexto() const;
    bool enEuros() const;
    void dropDescuento();
    void reload();

    QString pdvKey_;
    CTEdicion edicion_;
    std::optional<CTLinea> item_;
    std::optional<std::int64_t> clave_;
    kit::Weak<ZCTItemProtocol> delegate_;
    QString tEnvase_, segmento_, aMarca_, formato_, material_, tipo_;
    std::optional<CTCategoria> formatoObj_;
    std::optional<CTMaterial> materialObj_;
    std::optional<CTTipoDescuento> tipoObj_;
    std::optional<QDateTime> fechaInicio_, fechaFin_;
    std::optional<CTUmbral> umbralObj_;
    std::optional<QString> umbral_;
    std::optional<QString> estado_;
    QPointer<kit::TextField> descuento_;
    QPointer<kit::SegmentedControl> descuentoSc_;
    QPointer<kit::TextField> unidades_;
    QPointer<kit::TextView> comentario_;
    QPointer<kit::TableView> container_;
    QPointer<kit::NavigationBar> nb_;
    QPointer<kit::NavigationBar> bottomBar_;
    QPointer<kit::PopoverController> popOver_;
    QPointer<kit::BarButtonItem> crear_, cancelar_, limpiar_;
    QPointer<kit::NavigationItem> bottomItem_;
    Row selectedPathItem_ = Row::FechaInicio;
    ScreenModel<CTItemModel> model_;
    // The list the popover shows, entry by entry; a list tapped while the model is read opens when it answers.
    std::optional<CTLista> listaAbierta_;
    std::vector<CTEntrada> entradas_;
    std::optional<CTLista> listaPedida_;
    bool leido_ = false;
};
