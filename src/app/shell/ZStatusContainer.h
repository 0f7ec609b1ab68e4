#pragma once
// The list of business-object types with pending operations, one row per type with the number of its pending
// objects, sized for a popover. With nothing to show it has one row that says so.
#include "kit/table/TableViewController.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Type name -> number of its objects with pending operations, in the order given.
using ZPendingObjects = QList<QPair<QString, qsizetype>>;

class ZStatusContainer : public kit::TableViewController {
    Q_OBJECT
public:
    static inline const QString kSinPendientes = QStringLiteral("No existen MBOs con operaciones pendientes");

    explicit ZStatusContainer(const ZPendingObjects& datos, QObject* parent = nullptr);
    explicit ZStatusContainer(kit::TableViewStyle style = kit::TableViewStyle::Plain, QObject* parent = nullptr);

    const ZPendingObjects& datos() const { return datos_; }
    const QStringList& atitles() const { return atitles_; }
    void createTitles();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override { return true; }

private:
    ZPendingObjects datos_;
    QStringList atitles_;
};
