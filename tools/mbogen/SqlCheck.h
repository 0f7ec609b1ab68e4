#pragma once
// Prepares every finder statement against the schema the models describe, in an in-memory SQLite
// database, and checks its placeholders and columns.
#include "Diagnostics.h"
#include "Model.h"

namespace mbogen {

class SqlCheck {
public:
    SqlCheck(Model& model, Diagnostics& diag) : model_(model), diag_(diag) {}
    void run();

private:
    Model& model_;
    Diagnostics& diag_;
};

}  // namespace mbogen
