#pragma once
// The payment forms, payment condition and blocks the back end holds for a point of sale, read-only; the forms'
// codes shown as their texts. Pushed from the point of sale's menu or shown as a sheet over the financial
// situation ("Atrás" closes the sheet).
#include "app/finance/FinancePdvScreen.h"
#include "kit/controller/NavigationBar.h"

#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <string>

class pagosBloqueosViewController : public FinancePdvScreen {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Condición de Pago y Bloqueo: ");
    static inline const QString kTituloBarra = QStringLiteral("Condiciones de Pagos y Bloqueos de %1");
    static inline const QString kFormaPago = QStringLiteral("Forma de Pago");
    static inline const QString kCondicionPago = QStringLiteral("Condición de Pago");
    static inline const QString kBloqueo = QStringLiteral("Bloqueo");
    // The payment table's rows; the block table has one.
    enum class FilaPago { Forma, Condicion };
    static constexpr std::array kFilasPago{FilaPago::Forma, FilaPago::Condicion};

    explicit pagosBloqueosViewController(const QString& pdvKey = QString(), QObject* parent = nullptr);

    QString formaPago() const { return formaPago_; }
    QString condPago() const { return condPago_; }
    QString bloqueos() const { return bloqueos_; }
    kit::TableView* ibTablePago();
    kit::TableView* ibTableBloq();
    kit::NavigationBar* bar() const { return bar_; }
    // "Condiciones de Pagos y Bloqueos de" the point of sale's name once read; its key until then and when the
    // point of sale is not on the device.
    static QString tituloBarra(const QString& pdvKey, const std::optional<std::string>& nombre);

    void backAction();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;
    Lectura lectura() override;

private:
    QString formaPago_;
    QString condPago_;
    QString bloqueos_;
    QPointer<kit::NavigationBar> bar_;
    QPointer<kit::NavigationItem> item_;
    QPointer<kit::TableView> pago_;
    QPointer<kit::TableView> bloq_;
};
