#pragma once
// The distributor list's filter form, shown in a popover under its "    Filtros    " button: name, town,
// postal code and a distributor type picked from the type value list; "Buscar" hands the values to the list,
// "Limpiar Filtros" clears them and brings every distributor back. The types are read off the main thread and again
// when a synchronization of the main package ends; the type chosen stays chosen while the list still has it.
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "kit/controls/Label.h"
#include "kit/controls/PickerView.h"
#include "kit/table/TableViewController.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class DSTRBFilterContentDelegate : public kit::WeakAnchor {
public:
    // The form's values under "nombre", "localidad", "codigo", "tipo" and "codTipo"; a missing value has no key.
    virtual void startSearch(const QVariantMap& values) = 0;
    virtual void resetFilters() = 0;
};

class DSTRBFilter : public kit::TableViewController, public kit::PickerViewDataSource, public kit::PickerViewDelegate {
    Q_OBJECT
public:
    static inline const QString kNombre = QStringLiteral("nombre");
    static inline const QString kLocalidad = QStringLiteral("localidad");
    static inline const QString kCodigo = QStringLiteral("codigo");
    static inline const QString kTipo = QStringLiteral("tipo");
    static inline const QString kCodTipo = QStringLiteral("codTipo");
    static inline const QString kBuscar = QStringLiteral("Buscar");
    static inline const QString kLimpiar = QStringLiteral("Limpiar Filtros");
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kSinTipos = QStringLiteral("No existen datos para Tipo");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static constexpr int kPickerTag = 908080;
    static constexpr int kNombreTag = 5;
    static constexpr int kLocalidadTag = 6;
    static constexpr int kCodigoTag = 7;
    // A distributor type of the value list.
    struct Type {
        QString code;
        QString desc;
    };
    enum Row { Nombre, Localidad, Codigo, Tipo, Buscar, Limpiar, kRows };

    explicit DSTRBFilter(kit::TableViewStyle style = kit::TableViewStyle::Plain, QObject* parent = nullptr);

    DSTRBFilterContentDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DSTRBFilterContentDelegate* delegate) { delegate_ = delegate; }
    const std::optional<QString>& nombre() const { return nombre_; }
    void setNombre(const std::optional<QString>& v) { nombre_ = v; }
    const std::optional<QString>& localidad() const { return localidad_; }
    void setLocalidad(const std::optional<QString>& v) { localidad_ = v; }
    const std::optional<QString>& codigo() const { return codigo_; }
    void setCodigo(const std::optional<QString>& v) { codigo_ = v; }
    const std::optional<QString>& tipo() const { return tipo_; }
    void setTipo(const std::optional<QString>& v) { tipo_ = v; }
    const std::optional<QString>& codTipo() const { return codTipo_; }
    bool opened() const { return opened_; }
    kit::PickerView* picker() const { return picker_; }
    kit::Label* lTipo() const { return lTipo_; }
    std::size_t typeCount() const { return types_.model().size(); }
    const std::vector<Type>& types() const { return types_.model(); }
    // The types have been read once.
    bool loaded() const { return typesRead_; }
    // Every type of the value list, in the order the database gives them.
    static std::vector<Type> readTypes();

    // The values as "Buscar" hands them over.
    QVariantMap values() const;
    // A text field's editing change (tags 5, 6, 7).
    void textFieldDidChange(int tag, const QString& text);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    int numberOfComponents(kit::PickerView* picker) override;
    int numberOfRowsInComponent(kit::PickerView* picker, int component) override;
    QString titleForRow(kit::PickerView* picker, int row, int component) override;
    void didSelectRow(kit::PickerView* picker, int row, int component) override;

private:
    void togglePicker();
    void reload();
    // A new read of the types: the choice follows its type, and goes with it.
    void typesShown();
    int rowOfChoice() const;

    kit::Weak<DSTRBFilterContentDelegate> delegate_;
    std::optional<QString> nombre_, localidad_, codigo_, tipo_, codTipo_;
    bool opened_ = false;
    ScreenModel<std::vector<Type>> types_{this, "de los tipos de distribuidor", ReadFailure::shown()};
    bool typesRead_ = false;
    QPointer<kit::PickerView> picker_;
    QPointer<kit::Label> lTipo_;
};
