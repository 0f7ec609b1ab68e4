/*
 * Fills three entries of the shell's registry with factories, each building a new controller per
 * call.
 */
#include "app/actions/ActionScreens.h"

#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionPrincipal.h"
#include "app/shell/ShellScreens.h"

void ActionScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    screens.actionDetail = []() -> kit::ViewController* { return new ZAccionDetalle(); };
    // The cast gives null for a controller that is not a ZAccionDetalle, and the list is built all
    // the same.
    screens.actionList = [](kit::ViewController* detalle) -> kit::ViewController* {
        return new ZAccionPrincipal(qobject_cast<ZAccionDetalle*>(detalle));
    };
    screens.actionFromActivation = [](const QString& actionId) -> kit::ViewController* {
        auto* detalle = new ZAccionDetalle();
        detalle->navegacionDesdeActivacion(actionId);
        return detalle;
    };
}
