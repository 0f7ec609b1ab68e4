#pragma once
// The menu of a distributor under its header: logistic data, activities (and, in a menu copy opened from them,
// the visit history), profit and loss, purchases, comment and contact persons. A choice goes to the shell.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

#include <array>
#include <optional>

class DSTRBDAgrupSelectionProtocol : public kit::WeakAnchor {
public:
    virtual void navigateSelectedPath(const kit::IndexPath& indexPath) = 0;
};

class DSTRBDAgrup : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 30;
    // One section per entry; a section's number is its place in the menu.
    enum Section { DatosLogisticos, Actividades, CuentaResultados, InformeCompras, Comentario, Contactos };
    static constexpr std::array kSections{DatosLogisticos, Actividades, CuentaResultados, InformeCompras, Comentario, Contactos};
    static std::optional<Section> sectionAt(const kit::IndexPath& indexPath);
    static kit::IndexPath pathOf(Section section);
    // An entry's own row, and the visit history a menu copy shows under "Actividades".
    enum class Fila { Entrada, Historial };
    static constexpr std::array kFilasActividades{Fila::Entrada, Fila::Historial};
    static std::optional<Fila> filaAt(const kit::IndexPath& indexPath);

    // The text of a menu row; empty outside the menu.
    static QString titleFor(const kit::IndexPath& indexPath);

    explicit DSTRBDAgrup(kit::TableViewStyle style = kit::TableViewStyle::Grouped, QObject* parent = nullptr);

    DSTRBDAgrupSelectionProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(DSTRBDAgrupSelectionProtocol* delegate) { delegate_ = delegate; }
    bool isRoot() const { return isRoot_; }
    void setIsRoot(bool v) { isRoot_ = v; }
    const std::optional<kit::IndexPath>& selectedPath() const { return selectedPath_; }
    void setSelectedPath(const std::optional<kit::IndexPath>& path) { selectedPath_ = path; }

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    kit::Weak<DSTRBDAgrupSelectionProtocol> delegate_;
    bool isRoot_ = false;
    std::optional<kit::IndexPath> selectedPath_;
};
