#pragma once
// Form sheets of the alert and notice screens, presented over the whole application by the window's root
// screen, so that a sheet outlives the list that opened it when the home page rebuilds that list.
#include <QSize>

namespace kit {
class ViewController;
}

class FormSheets {
public:
    static void present(kit::ViewController* from, kit::ViewController* sheet, QSize size);
};
