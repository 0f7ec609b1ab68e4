#include "CustomerNumber.h"

namespace mirvo {

std::string customerNumber(const std::string& bpId) {
    const auto colon = bpId.find(':');
    std::string number = colon == std::string::npos ? bpId : bpId.substr(colon + 1);
    if (number.size() < 10) number.insert(0, 10 - number.size(), '0');
    return number;
}

}  // namespace mirvo
