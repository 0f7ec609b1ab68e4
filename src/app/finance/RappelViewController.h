#pragma once
// A point of sale's rappel agreements, one row each with number, description, period and validity; choosing one
// shows its conditions by material (or says there are none). Shown as the root of a sheet; "Aceptar" closes it.
#ifndef Q_MOC_RUN
#include "mobile/values/Date.h"
#endif

#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kit {
class TableView;
}

class RappelViewController : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Rappeles de ");
    static inline const QString kSinInformacion = QStringLiteral("No hay información sobre este acuerdo");

    // An agreement as the list shows it.
    struct Acuerdo {
        std::string codigo;
        std::optional<std::string> descripcion, periodo;
        std::optional<mobile::Date> desde, hasta;
    };
    // "Desde 01/01/2016   Hasta 31/12/2016  ".
    static QString validez(const Acuerdo& acuerdo);

    explicit RappelViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);

    QString pdvKey() const { return pdvKey_; }
    const std::vector<Acuerdo>& rappelData() const { return rows_; }
    kit::TableView* ibRappelTable();
    int loadsDone() const { return loadsDone_; }

    // Opens the agreement of the row: its conditions, or the message that there are none.
    void abrirAcuerdo(int row);
    void backAction();
    void navigateBack();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    QString pdvKey_;
    std::vector<Acuerdo> rows_;
    QPointer<kit::TableView> table_;
    int loadNumber_ = 0;
    int loadsDone_ = 0;
};
