/*
 * Turns a screen into a navigation history entry named after its class, registers that class's
 * chain of kinds, and hands the entry to ZSettingController. A null controller gives an empty
 * descriptor and is not recorded.
 */
#include "app/shell/ShellNavigation.h"

#include "app/settings/ZSettingController.h"
#include "kit/controller/ViewController.h"

#include <QMetaObject>

ScreenDescriptor ShellNavigation::descriptorOf(const kit::ViewController* controller, const QString& key) {
    if (!controller) return {};
    const QMetaObject* meta = controller->metaObject();
    ScreenKindRegistry::shared().registerChain(*meta);
    // className() names the most derived class that declares Q_OBJECT; a screen without the macro
    // would be stored under its base's name.
    return ScreenDescriptor{QString::fromLatin1(meta->className()), key, {}};
}

void ShellNavigation::record(const kit::ViewController* controller, const QString& key) {
    if (!controller) return;
    ZSettingController::addController(descriptorOf(controller, key));
}

ScreenDescriptor ShellNavigation::homeEntry() { return ScreenDescriptor{ScreenKindRegistry::kNavigationController, {}, {}}; }
