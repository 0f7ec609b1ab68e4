#include "mobile/db/KeptStatement.h"

namespace mobile {

KeptStatement::KeptStatement(const std::string& sql, Statement statement, int parameters)
    : sql_(&sql),
      data_(sql.data()),
      size_(sql.size()),
      parameters_(parameters),
      bound_(parameters),
      rooms_(static_cast<std::size_t>(parameters) + 1),
      statement_(std::move(statement)) {}

void KeptStatement::run() {
    try {
        statement_.runRewound();
    } catch (...) {
        // Rewound for the next run; what stays bound is no longer known.
        statement_.reset();
        bound_ = BindingMemo(parameters_);
        throw;
    }
}

}  // namespace mobile
