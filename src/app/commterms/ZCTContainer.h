#pragma once
// The list inside the condition editor's popover: the entries of one attribute (container, segment, brand group,
// format, material or discount type) to pick one from.
#include "app/commterms/ZCTContainerProtocol.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <vector>

class ZCTContainer : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kSinDatos = QStringLiteral("No existen datos");
    // The entries' texts, in the list's order.
    using Entradas = std::vector<QString>;

    ZCTContainer(Entradas datos, CTLista tipo, QObject* parent = nullptr);

    const Entradas& datos() const { return datos_; }
    CTLista tipo() const { return tipo_; }
    void setDelegate(ZCTContainerProtocol* delegate) { delegate_ = delegate; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    Entradas datos_;
    CTLista tipo_;
    kit::Weak<ZCTContainerProtocol> delegate_;
};
