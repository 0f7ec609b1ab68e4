#pragma once
// Reading the rows a replayed record carries, as every area's handlers do: a column's text, and a child's
// operation with its parameters.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace backend {

// The text of a column ("" when absent or not a text).
std::string columnText(const nlohmann::json& row, const char* column);

// A child's operation and its parameters: its header's "cvp_name" and "cvp_params", else the default operation
// of its change kind ("_op" C, U or D, with an empty object of parameters). A kind without a default is refused
// (400, naming `entity`).
std::pair<std::string, nlohmann::json> childOperation(const nlohmann::json& child, const char* entity, const char* create,
                                                      const char* update, const char* remove);

}  // namespace backend
