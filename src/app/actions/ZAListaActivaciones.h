#pragma once
// The activations of an action, one row per lead with its point of sale's name, standard address and status.
// The first list is read on a worker thread; a placeholder row shows while it loads and when it is empty.
#include "app/actions/ZAListaActivacionesDataSource.h"
#include "app/common/ScreenModel.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include "SUP_MIRVOPDV_ADDRESS.h"

#include <optional>
#include <vector>

class ZAListaActivaciones : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    static constexpr int kAlturaVacia = 500;
    static constexpr int kAlturaActivacion = 100;

    explicit ZAListaActivaciones(kit::TableViewStyle style, QObject* parent = nullptr);

    // Starts loading the list from the data source.
    void setDataSource(ZAListaActivacionesDataSource* dataSource);
    const mobile::ObjectList<SUP_CMKTLEAD>& listadoActivaciones() const { return listadoActivaciones_; }
    bool estaCalculando() const { return estaCalculando_; }
    void setEstaCalculando(bool v) { estaCalculando_ = v; }

    // The last address of the point of sale flagged as standard, in the finder's order.
    static std::shared_ptr<SUP_MIRVOPDV_ADDRESS> obtenerDireccionEstandar(const std::optional<std::string>& bpNumber);
    static std::optional<QString> obtenerValorDireccion(const std::shared_ptr<SUP_MIRVOPDV_ADDRESS>& direccion);
    // What a row shows beside the activation's own columns: its point of sale's name (else the activation's
    // description), its standard address and its status's text; read with the list, never while a row is drawn.
    struct TextosFila {
        QString titulo;
        QString direccion;
        QString estado;
    };
    static std::vector<TextosFila> textosDe(const mobile::ObjectList<SUP_CMKTLEAD>& lista);

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* celdaDefault();
    kit::TableViewCell* celdaActivaciones(const kit::IndexPath& indexPath);
    // Shows `lista` in its order with its rows' texts, both read off the main thread; `enSuSitio`: the table keeps
    // its place by the rows' keys (a synchronization's read again).
    void mostrarListado(const mobile::ObjectList<SUP_CMKTLEAD>& lista, std::vector<TextosFila> textos, bool enSuSitio = false);

private:
    bool estaCalculando_ = false;
    mobile::ObjectList<SUP_CMKTLEAD> listadoActivaciones_;
    std::vector<TextosFila> textos_;  // one a row of the list, in its order
    kit::Weak<ZAListaActivacionesDataSource> dataSource_;
    struct Leidas {
        mobile::ObjectList<SUP_CMKTLEAD> lista;
        std::vector<TextosFila> textos;
    };
    ScreenModel<Leidas> leidas_{this, "de las activaciones", ReadFailure::shown()};
};
