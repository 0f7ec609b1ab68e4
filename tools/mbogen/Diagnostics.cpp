/*
 * Stores each input error as finished text, in the order reported, without throwing.
 */
#include "Diagnostics.h"

namespace mbogen {

void Diagnostics::error(const Loc& loc, const std::string& message) {
    errors_.push_back(loc.file + ":" + std::to_string(loc.line) + ": error: " + message);
}

}  // namespace mbogen
