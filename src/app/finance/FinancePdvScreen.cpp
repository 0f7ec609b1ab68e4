#include "app/finance/FinancePdvScreen.h"

#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"

#include <QPointer>

FinancePdvScreen::FinancePdvScreen(const QString& pdvKey, const QString& titulo, const QString& tituloConNombre, QObject* parent)
    : kit::ViewController(parent), pdvKey_(pdvKey), titulo_(titulo), tituloConNombre_(tituloConNombre) {}

void FinancePdvScreen::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    setTitle(titulo_);
    const int ticket = ++loadNumber_;
    const std::string key = pdvKey_.toStdString();
    QPointer<FinancePdvScreen> self(this);
    FinanceData::inBackground(this, [self, ticket, key, read = lectura()]() -> std::function<void()> {
        const auto name = FinanceData::nombrePdv(key);
        auto show = read ? read(key) : std::function<void()>();
        return [self, ticket, name, show = std::move(show)] {
            // An older load that ends after a newer one started hands nothing over.
            if (!self || ticket != self->loadNumber_) return;
            if (name) self->setTitle(self->tituloConNombre_ + QString::fromStdString(*name));
            ++self->loadsDone_;
            if (show) show();
        };
    });
}

void FinancePdvScreen::navigateBack() { FinanceChrome::navigateBack(this); }
