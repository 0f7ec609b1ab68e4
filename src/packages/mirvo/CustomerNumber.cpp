#include "CustomerNumber.h"

namespace mirvo {

std::string customerNumber(const std::string& bpId) {
    const auto colon = bpId.find(':');
    std::string number = bpId;
    if (colon != std::string::npos) {
        // The second field only: "prefix:number:suffix" names the number.
        const auto next = bpId.find(':', colon + 1);
        number = bpId.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    }
    if (number.size() < 10) number.insert(0, 10 - number.size(), '0');
    return number;
}

}  // namespace mirvo
