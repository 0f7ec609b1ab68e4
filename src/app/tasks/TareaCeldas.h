#pragma once
// The task screens' title and value row: a dark title on the left and a smaller value on the right.
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QString>

namespace TareaCeldas {

// A reused cell of `table` under `id`, else a new one styled as a title and value row.
kit::TableViewCell* tituloYValor(kit::TableView* table, const QString& id);

}  // namespace TareaCeldas
