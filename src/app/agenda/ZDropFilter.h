#pragma once
// The pending list's filter form, shown in a popover from "Filtros": town, postal code, distributor and
// point-of-sale names (and the manager's names for "GA"), the time window, "Buscar" and "Limpiar Filtros".
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>

#include "app/agenda/PendingFilter.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"

#include <map>

namespace kit {
class SegmentedControl;
class TextField;
}  // namespace kit

class ZDropFilterDelegate : public kit::WeakAnchor {
public:
    virtual void startSearch(const FilterCriteria& criteria) = 0;
    virtual void resetFilters() = 0;
};

class ZDropFilter : public kit::TableViewController {
    Q_OBJECT
public:
    // Tags of the text fields, in row order.
    static constexpr int kLocalidad = 5, kCp = 6, kDistrib = 7, kNomPdv = 8, kNomGC = 9, kAppGC = 10;

    // `managerType` is the edition's manager type ("GA" shows the manager's names).
    explicit ZDropFilter(QString managerType, QObject* parent = nullptr);

    void setDelegate(ZDropFilterDelegate* delegate) { delegate_ = delegate; }
    FilterCriteria criteria;  // the form's values; fecha -1 none

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    kit::TextField* textField(int tag) const;
    kit::SegmentedControl* dateControl() const { return dateControl_; }
    int buscarRow() const { return gap() + 5; }
    int limpiarRow() const { return gap() + 6; }

private:
    int gap() const { return managerType_ == QStringLiteral("GA") ? 2 : 0; }
    std::optional<QString>* field(int tag);

    QString managerType_;
    kit::Weak<ZDropFilterDelegate> delegate_;
    std::map<int, kit::TextField*> fields_;
    kit::SegmentedControl* dateControl_ = nullptr;
};
