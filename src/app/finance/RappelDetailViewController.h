#pragma once
// The conditions of one rappel agreement by material, as read when the agreement was opened; read-only.
#ifndef Q_MOC_RUN
#include "app/finance/RappelViewController.h"
#endif

#include "app/shell/ZNavegacionAtras.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class CustomFlatHeader;
namespace kit {
class TableView;
}

class RappelDetailViewController : public kit::ViewController,
                                   public kit::TableViewDataSource,
                                   public kit::TableViewDelegate,
                                   public ZNavegacionAtras {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Condiciones de Rappel: ");

    RappelDetailViewController(std::optional<RappelViewController::Acuerdo> cabecera, std::vector<std::vector<QString>> data,
                               QObject* parent = nullptr);

    const std::optional<RappelViewController::Acuerdo>& cabecera() const { return cabecera_; }
    const std::vector<std::vector<QString>>& rappelDetailData() const { return rows_; }
    kit::TableView* ibRappelDetailTable();
    QString bandTitle() const;

    void backAction();
    void navigateBack() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) override;

protected:
    void loadView() override;

private:
    std::optional<RappelViewController::Acuerdo> cabecera_;
    std::vector<std::vector<QString>> rows_;
    QPointer<kit::TableView> table_;
    QPointer<CustomFlatHeader> band_;
};
