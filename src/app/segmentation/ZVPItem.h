#pragma once
// The editor of one volume line. Create mode: the kind, then the four category levels one after the other from
// value lists in popovers, and the yearly litres; the line goes to the delegate once it is complete and not
// already there. Update mode: only the volume of an existing line, handed over as typed.
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "app/segmentation/ZVContainer.h"
#include "app/segmentation/ZVPItemRules.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/TextField.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace kit {
class NavigationBar;
class PopoverController;
class TableView;
}  // namespace kit

// A new line as the editor hands it over: the kind's name, the volume with a point as decimal separator, and the
// categories (the own one, or the competitor format and material ones); a category is empty when none matched.
struct ZVPItemResultado {
    QString tipo;
    QString volumen;
    std::optional<std::string> data;
    std::optional<std::string> dataF;
    std::optional<std::string> dataM;
};

class ZVPItemProtocol : public kit::WeakAnchor {
public:
    virtual void cancel() = 0;
    // Stores the line, or answers why it is refused.
    virtual std::optional<QString> createItem(const ZVPItemResultado& result) = 0;
    virtual void updateItem(const QString& volume) = 0;
    virtual void cancelSelectedPath() = 0;
    virtual bool compExiste(const ZVPItemResultado& result) const = 0;
    virtual bool propExiste(const ZVPItemResultado& result) const = 0;
};

class ZVPItem : public kit::ViewController,
                public kit::TableViewDataSource,
                public kit::TableViewDelegate,
                public kit::TextFieldDelegate,
                public ZVContainerProtocol {
    Q_OBJECT
public:
    static inline const QString kNuevoRegistro = QStringLiteral("Nuevo registro");
    static inline const QString kModificarVolumen = QStringLiteral("Modificar Volumen");
    static inline const QString kCrear = QStringLiteral("Crear");
    static inline const QString kModificar = QStringLiteral("Modificar");
    static inline const QString kLimpiar = QStringLiteral("Limpiar");
    static inline const QString& kCancelar = ButtonTexts::kCancelar;
    static inline const QString kVolumen = QStringLiteral("Volumen Litros/Año");
    static constexpr int kAncho = 400;
    static constexpr int kAlturaFila = 50;

    // A new line, or the volume of a line.
    enum class Modo { Crear, Volumen };

    // A new line, its kind chosen beforehand (none: kNinguno).
    explicit ZVPItem(int tipo, QObject* parent = nullptr);
    // A line's volume, as the screen shows it (decimal comma).
    ZVPItem(Modo modo, const QString& volume, QObject* parent = nullptr);
    ~ZVPItem() override;

    void setDelegate(ZVPItemProtocol* delegate) { delegate_ = delegate; }
    Modo modo() const { return modo_; }
    bool isUpdate() const { return modo_ == Modo::Volumen; }
    const ZVPItemRules::Seleccion& seleccion() const { return sel_; }
    kit::TextField* volumen() const { return volumen_; }
    kit::TableView* container() const { return container_; }
    kit::NavigationBar* nb() const { return nb_; }
    kit::NavigationBar* bottomBar() const { return bottomBar_; }
    kit::PopoverController* popOver() const { return popOver_.get(); }
    // Title and detail of a row as drawn; the detail is empty on an inactive row.
    std::pair<QString, QString> fila(int row) const;

    // The row's value list for the choices made so far, read off the main thread and shown beside the row; none
    // for the container row while no kind is chosen.
    void showPopOverForIndexPath(const kit::IndexPath& indexPath);
    void selectedObject(const QString& value, int tipo) override;
    bool shouldChangeCharactersInRange(kit::TextField* field, kit::TextRange range, const QString& replacement) override;

    // "Crear" / "Modificar", "Limpiar", "Cancelar".
    void createItem();
    void clearItem();
    void cancel();

    void loadView() override;
    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void mostrarLista(const kit::IndexPath& indexPath, const QStringList& datos);
    void entregar(ZVPItemResultado r);
    void avisar(const QString& message);

    ZVPItemRules::Seleccion sel_;
    Modo modo_ = Modo::Crear;
    QString updVolume_;
    QPointer<kit::TextField> volumen_;
    kit::TableView* container_ = nullptr;
    kit::NavigationBar* nb_ = nullptr;
    kit::NavigationBar* bottomBar_ = nullptr;
    std::unique_ptr<kit::PopoverController> popOver_;
    kit::Weak<ZVPItemProtocol> delegate_;
    // The latest list read asked for: an earlier one answering late is not shown.
    ScreenModel<QStringList> listas_{this, "de las categorías del volumen potencial", ReadFailure::shown()};
};
