#pragma once
// The groupings of an action: "Marca / Formato", "Estatus Activaciones" and "Comentario". The grouping whose
// screen is open is marked and a tap on it does nothing.
#include "app/actions/ZAgrupAccionDelegate.h"
#include "kit/table/TableViewController.h"

#include <array>
#include <optional>

class ZAgrupAccion : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 30;

    explicit ZAgrupAccion(kit::TableViewStyle style, QObject* parent = nullptr);

    void setDelegate(ZAgrupAccionDelegate* delegate) { delegate_ = delegate; }
    void seleccionada(const kit::IndexPath& indexPath) { seleccionado_ = indexPath; }
    const std::optional<kit::IndexPath>& seleccionado() const { return seleccionado_; }
    // One section per grouping, in this order; each opens its own screen.
    enum class Agrupacion { MarcaFormato, Estatus, Comentario };
    static constexpr std::array kAgrupaciones{Agrupacion::MarcaFormato, Agrupacion::Estatus, Agrupacion::Comentario};
    static std::optional<Agrupacion> agrupacionEn(const kit::IndexPath& indexPath);
    static kit::IndexPath indexPathOf(Agrupacion agrupacion);
    static QString titulo(Agrupacion agrupacion);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    kit::Weak<ZAgrupAccionDelegate> delegate_;
    std::optional<kit::IndexPath> seleccionado_;
};
