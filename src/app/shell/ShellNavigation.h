#pragma once
// How the shell records the screens it opens in the navigation history: by the screen's class name (its kind,
// with the chain of kinds it derives from registered on the way) and what it shows.
#include "app/settings/NavigationHistory.h"

namespace kit {
class ViewController;
}

class ShellNavigation {
public:
    static ScreenDescriptor descriptorOf(const kit::ViewController* controller, const QString& key = {});
    // Records the screen before it is pushed.
    static void record(const kit::ViewController* controller, const QString& key = {});
    // The home page's entry: the detail column's navigation controller.
    static ScreenDescriptor homeEntry();
};
