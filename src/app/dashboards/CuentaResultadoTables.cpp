/*
 * Switches between tables by visibility alone: place() adds each one hidden, and hide() and show()
 * wrap the change in appearance calls.
 */
#include "app/dashboards/CuentaResultadoTables.h"

#include "kit/controller/ViewController.h"

#include <QWidget>

void CuentaResultadoTables::place(kit::ViewController* dashboard, kit::ViewController* table, QWidget* placeHolder) {
    dashboard->addChildViewController(table);
    table->view()->setParent(placeHolder);
    // The placeholder's size is read only here, so it must have its final size before this call.
    table->view()->setGeometry(placeHolder->rect());
    table->view()->hide();
}

void CuentaResultadoTables::hide(kit::ViewController* table) {
    table->beginAppearanceTransition(false, false);
    table->view()->hide();
    table->endAppearanceTransition();
}

void CuentaResultadoTables::show(kit::ViewController* table) {
    table->beginAppearanceTransition(true, false);
    table->view()->show();
    table->view()->raise();
    table->endAppearanceTransition();
}
