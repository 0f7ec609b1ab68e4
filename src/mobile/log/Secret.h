#pragma once
// A value that must never reach a log or a console line: it prints as a mask.
#include <ostream>
#include <string>

namespace mobile {

struct Secret {
    std::string value;
};

inline std::ostream& operator<<(std::ostream& out, const Secret&) { return out << "********"; }

}  // namespace mobile
