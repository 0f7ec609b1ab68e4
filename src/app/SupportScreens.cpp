#include "app/SupportScreens.h"

#include "app/shell/DetailViewController.h"
#include "app/shell/ShellScreens.h"
#include "app/support/ZSincronizacion.h"
#include "app/support/ZSoporte.h"

#include <QPointer>

namespace {
namespace FILE_LOCAL {

// The home pane restarts the application; it may be gone by the time the user confirms.
class ReinicioPortada : public ZSoporteDelegado {
public:
    explicit ReinicioPortada(DetailViewController* portada) : portada_(portada) {}
    void reiniciarAplicacion() override {
        if (portada_) portada_->reiniciarAplicacion();
    }

private:
    QPointer<DetailViewController> portada_;
};

// The home pane hears the resynchronization's outcome; it may be gone while the run still ends.
class SincronizacionPortada : public ZSincronizacionDelegado {
public:
    explicit SincronizacionPortada(DetailViewController* portada) : portada_(portada) {}
    void sincronizacionCompletada(bool error) override {
        if (portada_) portada_->sincronizacionCompletada(error);
    }
    void actualizarEstadoBotonSincronizacion() override {
        if (portada_) portada_->actualizarEstadoBotonSincronizacion();
    }
    void actualizarElementosPortada() override {
        if (portada_) portada_->actualizarElementosPortada();
    }

private:
    QPointer<DetailViewController> portada_;
};

}  // namespace FILE_LOCAL
}  // namespace

void SupportScreens::install() {
    ShellScreens::shared().supportScreen = [](DetailViewController* delegate) -> kit::ViewController* {
        auto* screen = new ZSoporte();
        screen->setDelegado(std::make_shared<FILE_LOCAL::ReinicioPortada>(delegate));
        return screen;
    };
    ShellScreens::shared().resyncScreen = [](DetailViewController* delegate) -> kit::ViewController* {
        auto* screen = new ZSincronizacion();
        screen->setDelegado(std::make_shared<FILE_LOCAL::SincronizacionPortada>(delegate));
        return screen;
    };
}
