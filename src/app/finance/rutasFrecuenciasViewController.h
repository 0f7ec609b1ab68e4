/*
 * One object serves as data source and delegate of both tables and tells them apart by pointer.
 * The reader that lectura() gives the base screen ends up in three value fields, which the getters
 * and the table callbacks share. A master has to be set before the view loads, because
 * viewDidLoad() looks at it once to decide on the back button.
 */
#pragma once
// The routes a point of sale belongs to and its pre-sale and tele-sale visit frequencies, read-only, as the back
// end stores them. Loaded on a worker each time it is shown.
#include "app/finance/FinancePdvScreen.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

class rutasFrecuenciasViewController : public FinancePdvScreen {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Rutas y Frecuencias: ");
    static inline const QString kPreVenta = QStringLiteral("Visita de Pre-Venta");
    static inline const QString kTeleVenta = QStringLiteral("Visita de Tele-Venta");
    enum class Frecuencia { PreVenta, TeleVenta };
    // The order here is the row order on screen, and its length the number of rows.
    static constexpr std::array kFrecuencias{Frecuencia::PreVenta, Frecuencia::TeleVenta};

    explicit rutasFrecuenciasViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);

    const QStringList& lstRutas() const { return lstRutas_; }
    QString preVentaValue() const { return preVentaValue_; }
    QString teleVentaValue() const { return teleVentaValue_; }
    kit::ViewController* master() const { return master_; }
    void setMaster(kit::ViewController* master) { master_ = master; }
    kit::TableView* ibTableFrecuencias();
    kit::TableView* ibTableRutas();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;
    Lectura lectura() override;

private:
    QStringList lstRutas_;
    QString preVentaValue_;
    QString teleVentaValue_;
    // Not owned; reads as null once the master is destroyed.
    QPointer<kit::ViewController> master_;
    QPointer<kit::TableView> frecuencias_;
    QPointer<kit::TableView> rutas_;
};
