#pragma once
// Input errors, reported as "file:line: message". The generator reports all it finds, then fails.
#include "Model.h"

#include <string>
#include <vector>

namespace mbogen {

class Diagnostics {
public:
    void error(const Loc& loc, const std::string& message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

}  // namespace mbogen
