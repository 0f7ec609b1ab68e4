#pragma once
// The tables a screen's view holds, its own view first where the screen is a table.
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"

#include <QList>

namespace testsupport {

inline QList<kit::TableView*> tablesOf(kit::ViewController& screen) {
    QList<kit::TableView*> tables = screen.view()->findChildren<kit::TableView*>();
    if (auto* own = qobject_cast<kit::TableView*>(screen.view())) tables.prepend(own);
    return tables;
}

}  // namespace testsupport
