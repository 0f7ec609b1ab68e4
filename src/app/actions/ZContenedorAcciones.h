#pragma once
// A chooser of marketing actions and activations with their validity period or status; it tells its delegate
// which row was tapped. Its rows are read off the main thread and again at the end of each synchronization of CMKT, by
// their keys: one that went leaves the list, and the place and the tapped row stay on their rows.
#include "app/actions/ZContenedorAccionesDelegate.h"
#include "app/common/ScreenModel.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <optional>
#include <vector>

class ZContenedorAcciones : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 65;
    static inline const QString kAccionRetirada =
        QStringLiteral("La acción que había elegido ya no está en el dispositivo: la sincronización la ha retirado.");
    static inline const QString kActivacionRetirada =
        QStringLiteral("La activación que había elegido ya no está en el dispositivo: la sincronización la ha retirado.");
    using Elemento = ZContenedorAccionesDelegate::Elemento;

    explicit ZContenedorAcciones(kit::TableViewStyle style, QObject* parent = nullptr);

    const std::vector<Elemento>& listadoAcciones() const { return listadoAcciones_; }
    void setListadoAcciones(const std::vector<Elemento>& lista);
    void setDelegado(ZContenedorAccionesDelegate* delegado) { delegado_ = delegado; }

    // The status text of an activation status code; nothing when the list has no such code or cannot be read.
    static std::optional<QString> cadenaParaEstado(const std::optional<std::string>& codigo);
    static QString cadenaParaIntervalo(const std::optional<mobile::Date>& inicio, const std::optional<mobile::Date>& fin);
    kit::TableViewCell* celdaParaAcciones(const kit::IndexPath& indexPath);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    // A row as drawn, its texts read off the main thread with it.
    struct Fila {
        Elemento elemento;
        QString titulo, detalle;
    };
    // The rows given that are still on the device, read again by their keys; without operator== so that a refresh
    // is always handed over (the same object may hold new values).
    struct Leido {
        std::vector<Fila> filas;
    };
    static kit::RowKey claveDe(const Elemento& e);
    static Leido leer(const std::vector<Elemento>& lista);
    void mostrarLeido(const Leido& leido);

    std::vector<Elemento> listadoAcciones_;
    std::vector<Fila> filas_;
    kit::Weak<ZContenedorAccionesDelegate> delegado_;
    std::optional<Elemento> elegido_;  // the row the user tapped last
    ScreenModel<Leido> leido_{this, "de las acciones del selector", ReadFailure::shown()};
};
