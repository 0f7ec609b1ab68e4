/*
 * Reads a point of sale's data on a worker each time the screen appears, then sets the title and
 * lets the subclass's closure show the data.
 */
#include "app/finance/FinancePdvScreen.h"

#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"

FinancePdvScreen::FinancePdvScreen(const QString& pdvKey, const QString& titulo, const QString& tituloConNombre, QObject* parent)
    : kit::ViewController(parent),
      pdvKey_(pdvKey),
      titulo_(titulo),
      tituloConNombre_(tituloConNombre),
      load_(this, "del punto de venta", ReadFailure::shown()) {
    load_.onShown([this](const Leido& leido) {
        if (leido.nombre) setTitle(tituloConNombre_ + QString::fromStdString(*leido.nombre));
        // Counted before the subclass shows its data, so that code already sees the new count.
        ++loadsDone_;
        if (leido.mostrar) leido.mostrar();
    });
    load_.followSynchronizations({"MIRVO"});
}

void FinancePdvScreen::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    setTitle(titulo_);
    const std::string key = pdvKey_.toStdString();
    // The initializer calls lectura() here, before the worker starts; the worker gets only copies
    // of the key and the reader, not the screen.
    load_.load([key, read = lectura()] {
        return Leido{FinanceData::nombrePdv(key), read ? read(key) : std::function<void()>()};
    });
}

void FinancePdvScreen::navigateBack() { FinanceChrome::navigateBack(this); }
