#pragma once
// A point of sale's rappel agreements, one row each with number, description, period and validity; choosing one
// shows its conditions by material (or says there are none). Shown as the root of a sheet; "Aceptar" closes it.
#ifndef Q_MOC_RUN
#include "mobile/values/Date.h"
#endif

#include "app/finance/FinancePdvScreen.h"
#include "kit/table/KeyedDataSource.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class RappelViewController : public FinancePdvScreen, public kit::KeyedDataSource {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Rappeles de ");
    static inline const QString kSinInformacion = QStringLiteral("No hay información sobre este acuerdo");

    // A condition of an agreement by material: the texts of its columns and the stored row it shows.
    struct Condicion {
        QString clave;
        std::vector<QString> textos;
        kit::StoredRow stored;
    };
    // An agreement as the list shows it, with the rows of its conditions by material (read with the list, so that
    // opening it reads nothing).
    struct Acuerdo {
        std::string codigo;
        std::optional<std::string> descripcion, periodo;
        std::optional<mobile::Date> desde, hasta;
        std::vector<Condicion> condiciones;
        kit::StoredRow stored;
    };
    // The agreements of a point of sale with their conditions (only agreement `codigo`'s, when given), read with the
    // calling thread's databases.
    static std::vector<Acuerdo> leerAcuerdos(const std::string& pdvKey, const std::optional<std::string>& codigo = {});
    // "Desde 01/01/2016   Hasta 31/12/2016  ".
    static QString validez(const Acuerdo& acuerdo);

    explicit RappelViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);

    const std::vector<Acuerdo>& rappelData() const { return rows_; }
    kit::TableView* ibRappelTable();

    // Opens the agreement of the row: its conditions, or the message that there are none.
    void abrirAcuerdo(int row);
    void backAction();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;
    Lectura lectura() override;

private:
    std::vector<Acuerdo> rows_;
    QPointer<kit::TableView> table_;
};
