#pragma once
// How a user's leads count against the quota of their action: an assigned lead ("E0002") counts in
// QUOTA_ASIG, an implemented one ("E0003") in QUOTA_IMPL; open and discarded leads count in neither.
#include <string>

namespace backend {

struct LeadQuota {
    int assigned = 0;
    int implemented = 0;

    static bool takesAUnit(const std::string& status) { return status == "E0002" || status == "E0003"; }

    void count(const std::string& status) {
        if (status == "E0002")
            ++assigned;
        else if (status == "E0003")
            ++implemented;
    }
};

}  // namespace backend
