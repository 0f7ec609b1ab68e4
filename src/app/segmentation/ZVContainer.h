#pragma once
// One value list of the line editor in a popover: the texts of a category level, or "No existes datos" when
// there is none. A tap hands the value and the list's level to the delegate, which closes the popover.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

class ZVContainerProtocol : public kit::WeakAnchor {
public:
    virtual void selectedObject(const QString& value, int tipo) = 0;
};

class ZVContainer : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kSinDatos = QStringLiteral("No existes datos");
    static constexpr int kAlturaFila = 45;
    static constexpr int kAncho = 360;

    ZVContainer(QStringList datos, int tipo, QObject* parent = nullptr);

    const QStringList& datos() const { return datos_; }
    int tipo() const { return tipo_; }
    void setDelegate(ZVContainerProtocol* delegate) { delegate_ = delegate; }
    // 360 wide, 45 points per value; 360 x 40 without values.
    QSize tamano() const;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath);

    QStringList datos_;
    int tipo_;
    kit::Weak<ZVContainerProtocol> delegate_;
};
