#pragma once
// A chooser of marketing actions and activations with their validity period or status; it tells its delegate
// which row was tapped.
#include "app/actions/ZContenedorAccionesDelegate.h"
#include "kit/table/TableViewController.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTLEAD.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class ZContenedorAcciones : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 65;
    using Elemento = std::variant<std::shared_ptr<SUP_CMKTACTION>, std::shared_ptr<SUP_CMKTLEAD>>;

    explicit ZContenedorAcciones(kit::TableViewStyle style, QObject* parent = nullptr);

    const std::vector<Elemento>& listadoAcciones() const { return listadoAcciones_; }
    void setListadoAcciones(const std::vector<Elemento>& lista) { listadoAcciones_ = lista; }
    void setDelegado(ZContenedorAccionesDelegate* delegado) { delegado_ = delegado; }

    // The status text of an activation status code; nothing when the list has no such code or cannot be read.
    static std::optional<QString> cadenaParaEstado(const std::optional<std::string>& codigo);
    static QString cadenaParaIntervalo(const std::optional<mobile::Date>& inicio, const std::optional<mobile::Date>& fin);
    kit::TableViewCell* celdaParaAcciones(const kit::IndexPath& indexPath);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    std::vector<Elemento> listadoAcciones_;
    kit::Weak<ZContenedorAccionesDelegate> delegado_;
};
